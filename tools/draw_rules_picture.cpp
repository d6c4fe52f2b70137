// Draws the picture shown in the rules window: a worked example of converting a binary
// number to octal and hexadecimal and back, lettered on light paper.
//
// Usage: draw_rules_picture <output.jpg> [scale]
// Scale 1 gives 650 x 319 pixels; scale 2 gives the same drawing at double resolution for
// high-density screens, because everything is drawn in 650 x 319 logical units.

#include "lettering.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int pictureWidth = 650;
constexpr int pictureHeight = 319;
constexpr int jpegQuality = 92;
constexpr qreal margin = 6;
// Least room above and below the text of a row, and around the two lines of a heading.
constexpr qreal rowPadding = 3;
constexpr qreal headingPadding = 4;

constexpr int headingPx = 15;
constexpr int numberPx = 14;
constexpr int textPx = 12;

const QColor paperColour(247, 241, 224);
const QColor firstTableLines(0, 128, 0);
const QColor secondTableLines(0, 0, 139);

// Colours as HTML names for the lettering inside the cells.
constexpr auto headingInk = "#1a1a1a";
constexpr auto octalInk = "#5f6f00";
constexpr auto hexInk = "#00008b";
constexpr auto textInk = "#00008b";
constexpr auto redInk = "#c80000";
constexpr auto greenInk = "#008000";

QString inked(const QString& html, const char* color) {
    return QStringLiteral("<font color=\"%1\">%2</font>").arg(QLatin1String(color), html);
}

QString withBase(const QString& digits, const QString& base) {
    return digits + QStringLiteral("<sub>") + base + QStringLiteral("</sub>");
}

QString power(const QString& base, const QString& exponent) {
    return base + QStringLiteral("<sup>") + exponent + QStringLiteral("</sup>");
}

QString octal(const QString& html) {
    return inked(html, octalInk);
}
QString hex(const QString& html) {
    return inked(html, hexInk);
}
QString red(const QString& word) {
    return inked(word, redInk);
}
QString green(const QString& word) {
    return inked(word, greenInk);
}
QString explanation(const QString& html) {
    return inked(html, textInk);
}

// A row either spans both columns (across) or holds cells for the octal column on the left
// and the hexadecimal column on the right; a column may be split into several small cells.
struct Row {
    QStringList left;
    QStringList right;
    QString across;
    qreal height = 0;

    bool spansBothColumns() const { return !across.isEmpty(); }
};

struct Table {
    QString heading;
    QColor lines;
    std::vector<Row> rows;
    qreal headingHeight = 0;
};

Row splitRow(const QStringList& left, const QStringList& right) {
    return Row{left, right, {}};
}
Row acrossRow(const QString& html) {
    return Row{{}, {}, explanation(html)};
}

Table binaryToOctalAndHex() {
    const QString binary = QStringLiteral("1001101,11001");
    return Table{
        inked(QStringLiteral("Перевод чисел из двоичной системы счисления<br>"
                             "в восьмеричную и шестнадцатеричную системы"),
              headingInk),
        firstTableLines,
        {
            splitRow({octal(withBase(binary, "2") + " = " + withBase("?", "8"))},
                     {hex(withBase(binary, "2") + " = " + withBase("?", "16"))}),
            acrossRow("Разбейте число на " + red("триады") +
                      " (тетрады) влево и вправо от запятой, так как 8 = " + power("2", "3") +
                      " (16 = " + power("2", "4") +
                      "); в дробной части при нехватке цифр допишите справа нули"),
            splitRow({octal("[1]"), octal("[001]"), octal("[101,110]"), octal("[010]")},
                     {hex("[100]"), hex("[1101,1100]"), hex("[1000]")}),
            acrossRow("Замените каждую " + red("триаду") + " (тетраду) двоичных цифр " +
                      green("восьмеричной") + " (шестнадцатеричной) цифрой"),
            splitRow({octal(withBase("1 001 101,110 010", "2") + " = " + withBase("115,62", "8"))},
                     {hex(withBase("100 1101,1100 1000", "2") + " = " + withBase("4D,C8", "16"))}),
        },
    };
}

Table octalAndHexToBinary() {
    return Table{
        inked(QStringLiteral("Перевод чисел из восьмеричной и шестнадцатеричной<br>"
                             "систем счисления в двоичную систему"),
              headingInk),
        secondTableLines,
        {
            splitRow({octal(withBase("115,62", "8") + " = " + withBase("?", "2"))},
                     {hex(withBase("4D,C8", "16") + " = " + withBase("?", "2"))}),
            acrossRow("Замените каждую цифру числа двоичной " + red("триадой") + " (тетрадой)"),
            splitRow({octal(withBase("115,62", "8") + " = " + withBase("1 001 101,110 010", "2"))},
                     {hex(withBase("4D,C8", "16") + " = " + withBase("100 1101,1100 1000", "2"))}),
        },
    };
}

constexpr qreal tableWidth = pictureWidth - 2 * margin;
constexpr qreal columnWidth = tableWidth / 2;

qreal contentHeight(const Row& row) {
    if (row.spansBothColumns())
        return lettering::heightInCell(row.across, tableWidth, textPx);
    qreal tallest = 0;
    for (const QStringList* column : {&row.left, &row.right})
        for (const QString& cell : *column)
            tallest = qMax(tallest,
                           lettering::heightInCell(cell, columnWidth / column->size(), numberPx));
    return tallest;
}

// Rows get their natural height first; the space left over is shared out among them so the
// two tables fill the picture without crowding the lettering.
void layOut(std::vector<Table>& tables, qreal gapAboveHeading) {
    qreal used = 2 * margin + gapAboveHeading * (tables.size() - 1);
    int rowCount = 0;
    for (Table& table : tables) {
        table.headingHeight =
            lettering::heightInCell(table.heading, tableWidth, headingPx) + 2 * headingPadding;
        used += table.headingHeight;
        for (Row& row : table.rows) {
            row.height = contentHeight(row) + 2 * rowPadding;
            used += row.height;
            ++rowCount;
        }
    }
    const qreal extra = (pictureHeight - used) / rowCount;
    for (Table& table : tables)
        for (Row& row : table.rows)
            row.height += extra;
}

void drawCells(QPainter& painter, const QStringList& cells, const QRectF& area) {
    const qreal cellWidth = area.width() / cells.size();
    for (int i = 0; i < cells.size(); ++i) {
        const QRectF cell(area.left() + i * cellWidth, area.top(), cellWidth, area.height());
        lettering::drawInCell(painter, cells[i], cell, numberPx);
        if (i > 0)
            painter.drawLine(cell.topLeft(), cell.bottomLeft());
    }
}

void drawRow(QPainter& painter, const Row& row, const QRectF& area) {
    if (row.spansBothColumns()) {
        lettering::drawInCell(painter, row.across, area, textPx);
        return;
    }
    const QRectF leftHalf(area.left(), area.top(), columnWidth, area.height());
    const QRectF rightHalf(leftHalf.right(), area.top(), columnWidth, area.height());
    drawCells(painter, row.left, leftHalf);
    drawCells(painter, row.right, rightHalf);
    painter.drawLine(rightHalf.topLeft(), rightHalf.bottomLeft());
}

// Returns the height the table took up.
qreal drawTable(QPainter& painter, const Table& table, qreal top) {
    lettering::drawInCell(painter, table.heading,
                          QRectF(margin, top, tableWidth, table.headingHeight), headingPx);
    qreal y = top + table.headingHeight;
    painter.setPen(QPen(table.lines, 1.5));
    for (const Row& row : table.rows) {
        const QRectF area(margin, y, tableWidth, row.height);
        drawRow(painter, row, area);
        painter.drawLine(area.topLeft(), area.topRight());
        y += row.height;
    }
    painter.drawLine(QPointF(margin, y), QPointF(margin + tableWidth, y));
    const qreal tableTop = top + table.headingHeight;
    painter.drawLine(QPointF(margin, tableTop), QPointF(margin, y));
    painter.drawLine(QPointF(margin + tableWidth, tableTop), QPointF(margin + tableWidth, y));
    return y - top;
}

// Faint specks of lighter and darker fibre make the background read as paper. A fixed seed
// keeps the picture identical from one run to the next, so regenerating it changes nothing.
void drawPaper(QPainter& painter) {
    painter.fillRect(QRectF(0, 0, pictureWidth, pictureHeight), paperColour);
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<qreal> x(0, pictureWidth);
    std::uniform_real_distribution<qreal> y(0, pictureHeight);
    std::uniform_real_distribution<qreal> radius(0.4, 1.8);
    std::bernoulli_distribution darker(0.6);
    std::uniform_int_distribution<int> strength(8, 22);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 9000; ++i) {
        const QColor speck = darker(random) ? QColor(120, 100, 60) : QColor(255, 255, 250);
        painter.setBrush(QColor(speck.red(), speck.green(), speck.blue(), strength(random)));
        const qreal r = radius(random);
        painter.drawEllipse(QPointF(x(random), y(random)), r, r * 0.7);
    }
}

QImage drawPicture(int scale) {
    QImage image(pictureWidth * scale, pictureHeight * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    drawPaper(painter);

    constexpr qreal headingGap = 4;
    std::vector<Table> tables{binaryToOctalAndHex(), octalAndHexToBinary()};
    layOut(tables, headingGap);
    qreal y = margin;
    for (const Table& table : tables)
        y += drawTable(painter, table, y) + headingGap;
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    // The tool never opens a window, so it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const QStringList arguments = QGuiApplication::arguments();
    const int scale = arguments.size() > 2 ? arguments[2].toInt() : 1;
    if (arguments.size() < 2 || arguments.size() > 3 || scale < 1 || scale > 4) {
        std::fprintf(stderr, "usage: draw_rules_picture <output.jpg> [scale 1..4]\n");
        return 2;
    }
    if (!drawPicture(scale).save(arguments[1], "JPEG", jpegQuality)) {
        std::fprintf(stderr, "draw_rules_picture: cannot write %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
