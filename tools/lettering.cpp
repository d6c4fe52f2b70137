#include "lettering.h"

#include <QFont>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <vector>

namespace lettering {
namespace {

constexpr qreal cellPadding = 3;

// Qt would shrink bases and powers to two thirds of the text, too small to read at 100%,
// so they get three quarters and a shift of their own (in percent of their height).
constexpr qreal subscriptShift = -20;
constexpr qreal superscriptShift = 40;

QFont letteringFont(int pixelSize) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

// Turns the <sub> and <sup> runs into plain text of the script size, shifted off the baseline.
void resizeScripts(QTextDocument& document, int textPixelSize) {
    struct Run {
        int start;
        int end;
        bool raised;
    };
    std::vector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const auto alignment = fragment.charFormat().verticalAlignment();
            if (alignment == QTextCharFormat::AlignSubScript ||
                alignment == QTextCharFormat::AlignSuperScript)
                runs.push_back({fragment.position(), fragment.position() + fragment.length(),
                                alignment == QTextCharFormat::AlignSuperScript});
        }
    }
    for (const Run& run : runs) {
        QTextCursor cursor(&document);
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setVerticalAlignment(QTextCharFormat::AlignNormal);
        format.setFont(letteringFont(textPixelSize * 3 / 4),
                       QTextCharFormat::FontPropertiesSpecifiedOnly);
        format.setBaselineOffset(run.raised ? superscriptShift : subscriptShift);
        cursor.mergeCharFormat(format);
    }
}

// Every cell is a small rich-text document: that mixes colours, subscripts and centring.
void setUpDocument(QTextDocument& document, const QString& html, qreal width, int pixelSize) {
    document.setDefaultFont(letteringFont(pixelSize));
    document.setDocumentMargin(0);
    document.setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    document.setHtml(QStringLiteral("<p align=\"center\">") + html + QStringLiteral("</p>"));
    resizeScripts(document, pixelSize);
    document.setTextWidth(width);
}

} // namespace

qreal heightInCell(const QString& html, qreal cellWidth, int pixelSize) {
    QTextDocument document;
    setUpDocument(document, html, cellWidth - 2 * cellPadding, pixelSize);
    return document.size().height();
}

void drawInCell(QPainter& painter, const QString& html, const QRectF& cell, int pixelSize) {
    QTextDocument document;
    setUpDocument(document, html, cell.width() - 2 * cellPadding, pixelSize);
    const qreal top = cell.top() + (cell.height() - document.size().height()) / 2;
    painter.save();
    painter.translate(cell.left() + cellPadding, top);
    document.drawContents(&painter);
    painter.restore();
}

} // namespace lettering
