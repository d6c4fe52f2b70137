#include "design/control_factory.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/bounded_text_edit.h"
#include "controls/filled_button.h"
#include "controls/live_label.h"
#include "controls/one_line_validator.h"
#include "design/scoped_default_font.h"
#include "design/window_setup.h"
#include "speech/spoken_line_edit.h"

namespace windows {
namespace {

Qt::Alignment horizontal(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Left:
        return Qt::AlignLeft;
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Centre:
        break;
    }
    return Qt::AlignHCenter;
}

void applyColours(QWidget* widget, const ControlSpec& spec, QPalette::ColorRole textRole,
                  QPalette::ColorRole backgroundRole) {
    QPalette palette = widget->palette();
    if (spec.textColour) {
        palette.setColor(textRole, colourFromBgr(*spec.textColour));
    }
    if (spec.background) {
        palette.setColor(backgroundRole, colourFromBgr(*spec.background));
    }
    widget->setPalette(palette);
}

// Labels keep their text at the top, wrap it at word boundaries and cut it
// off at their bottom edge; their opaque background matches the design.
QWidget* createLabel(const ControlSpec& spec, QWidget* window) {
    QLabel* label =
        spec.kind == ControlKind::LiveLabel ? new LiveLabel(window) : new QLabel(window);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(horizontal(spec.alignment) | Qt::AlignTop);
    label->setText(fromUtf8(spec.text));
    label->setAutoFillBackground(true);
    label->setFocusPolicy(Qt::NoFocus);
    applyColours(label, spec, QPalette::WindowText, QPalette::Window);
    return label;
}

QWidget* createButton(const ControlSpec& spec, QWidget* window) {
    QPushButton* button =
        spec.kind == ControlKind::FilledButton
            ? new FilledButton(colourFromBgr(spec.background.value_or(0)),
                               colourFromBgr(spec.textColour.value_or(systemTextOnFill)), window)
            : new QPushButton(window);
    button->setText(fromUtf8(spec.text));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// Qt 6.4's line control lays its text out once in the default font as it is
// made, and once more in the widget's font before the box gets its own: a font
// engine that nothing shows (still so in Qt 6.4.2). Made apart from the window
// with its own font as the default, the box is laid out in its own font alone.
SpokenLineEdit* lineEditInItsFont(const QFont& font, QWidget* window) {
    SpokenLineEdit* edit = nullptr;
    {
        const ScopedDefaultFont ownFont(font);
        edit = new SpokenLineEdit(nullptr);
        edit->setFont(font);
    }
    edit->setParent(window);
    return edit;
}

QWidget* createLineEdit(const ControlSpec& spec, QWidget* window) {
    auto* edit = lineEditInItsFont(designFont(spec.font), window);
    edit->setMaxLength(textBoxCapacity);
    edit->setValidator(new OneLineValidator(edit));
    edit->setAlignment(horizontal(spec.alignment) | Qt::AlignVCenter);
    edit->setText(fromUtf8(spec.text));
    applyColours(edit, spec, QPalette::Text, QPalette::Base);
    return edit;
}

QWidget* createMultiLineEdit(const ControlSpec& spec, QWidget* window) {
    auto* edit = new BoundedTextEdit(textBoxCapacity, window);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setPlainText(fromUtf8(spec.text));
    applyColours(edit, spec, QPalette::Text, QPalette::Base);
    return edit;
}

QWidget* createWidget(const ControlSpec& spec, QWidget* window) {
    switch (spec.kind) {
    case ControlKind::Label:
    case ControlKind::LiveLabel:
        return createLabel(spec, window);
    case ControlKind::StandardButton:
    case ControlKind::FilledButton:
        return createButton(spec, window);
    case ControlKind::LineEdit:
        return createLineEdit(spec, window);
    case ControlKind::MultiLineEdit:
        return createMultiLineEdit(spec, window);
    }
    return new QWidget(window);
}

void applySpoken(QWidget* widget, const Spoken& spoken) {
    if (!spoken.description.empty()) {
        widget->setAccessibleDescription(fromUtf8(spoken.description));
    }
    if (auto* live = qobject_cast<LiveLabel*>(widget)) {
        live->setSpoken(fromUtf8(spoken.name), spoken.prefixed);
    } else if (!spoken.name.empty()) {
        widget->setAccessibleName(fromUtf8(spoken.name));
    }
}

} // namespace

QFont designFont(const FontSpec& spec) {
    QFont font(fromUtf8(controlTypeface));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(spec.points);
    font.setBold(spec.bold);
    return font;
}

QWidget* createControl(const ControlSpec& spec, QWidget* window, qreal dpi) {
    QWidget* widget = createWidget(spec, window);
    widget->setObjectName(fromUtf8(spec.name));
    widget->setFont(designFont(spec.font));
    widget->setGeometry(toPixels(spec.geometry, dpi));
    widget->setVisible(spec.visibleAtStart);
    applySpoken(widget, spec.spoken);
    return widget;
}

} // namespace windows
