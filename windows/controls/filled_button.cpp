#include "controls/filled_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace windows {

FilledButton::FilledButton(const QColor& fill, const QColor& text, QWidget* parent)
    : QPushButton(parent)
    , fill_(fill)
    , text_(text) {}

void FilledButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool sunken = isDown() || isChecked();

    // A classic raised edge in shades of the fill, sunken while pressed.
    QPalette edges = palette();
    edges.setColor(QPalette::Button, fill_);
    edges.setColor(QPalette::Light, fill_.lighter(160));
    edges.setColor(QPalette::Midlight, fill_.lighter(125));
    edges.setColor(QPalette::Dark, fill_.darker(160));
    edges.setColor(QPalette::Shadow, fill_.darker(300));
    const QBrush fillBrush(fill_);
    qDrawWinButton(&painter, rect(), edges, sunken, &fillBrush);

    const QRect textArea = rect().adjusted(4, 4, -4, -4).translated(sunken ? 1 : 0, sunken ? 1 : 0);
    painter.setPen(text_);
    painter.setFont(font());
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textArea;
        focus.backgroundColor = fill_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace windows
