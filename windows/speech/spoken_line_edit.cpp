#include "speech/spoken_line_edit.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QFocusEvent>

#include "speech/accessible_factory.h"

namespace windows {
namespace {

class AccessibleLineEdit final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(SpokenLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return edit()->text();
        }
        if (kind == QAccessible::Description) {
            const QString current = edit()->currentDescription();
            if (!current.isEmpty()) {
                return current;
            }
        }
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value) {
            replaceText(0, characterCount(), text);
        } else {
            QAccessibleWidget::setText(kind, text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit()->isReadOnly();
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = *start + edit()->selectionLength();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int start, int end) override {
        edit()->setSelection(clamped(start), clamped(end) - clamped(start));
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(clamped(position)); }

    QString text(int start, int end) const override {
        return edit()->text().mid(clamped(start), clamped(end) - clamped(start));
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QRect characterRect(int offset) const override {
        const QRect local = edit()->characterRect(clamped(offset));
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}

    // The box has no attributes: one run over the whole text.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // As typing over a selection: the range selected and replaced by the
    // box's own editing, so that the validator, the length limit and the undo
    // history apply and the caret ends after the new text. (Qt's own
    // accessible line edit, up to Qt 6.4 at least, sets the whole text,
    // which clears the undo history.)
    void replaceText(int start, int end, const QString& text) override {
        if (edit()->isReadOnly()) {
            return;
        }
        const int from = clamped(std::min(start, end));
        const int to = clamped(std::max(start, end));
        if (from == to) {
            edit()->deselect();
            edit()->setCursorPosition(from);
        } else {
            edit()->setSelection(from, to - from);
        }
        edit()->insert(text);
    }

private:
    SpokenLineEdit* edit() const { return static_cast<SpokenLineEdit*>(widget()); }
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

} // namespace

SpokenLineEdit::SpokenLineEdit(QWidget* parent)
    : QLineEdit(parent) {
    presentAccessibleAs<SpokenLineEdit, AccessibleLineEdit>();
}

void SpokenLineEdit::setDescriptionSource(std::function<QString()> source) {
    descriptionSource_ = std::move(source);
}

QString SpokenLineEdit::currentDescription() const {
    return descriptionSource_ ? descriptionSource_() : QString();
}

void SpokenLineEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    const bool selectsAll = (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::ShortcutFocusReason) &&
                            inputMask().isEmpty() && !hasSelectedText();
    if (!selectsAll) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // The focus taken as by any other reason, and all selected as Qt's line
    // edit does for these, once the focus has been told of (QWidget::setFocus
    // tells of it after this event).
    QFocusEvent unselected(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&unselected);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus() && !hasSelectedText()) {
                selectAll();
            }
        },
        Qt::QueuedConnection);
}

// Measured from the caret, which the line edit places itself (its text
// layout is its own): the text scrolled or aligned anywhere, the distance
// from the caret to a character is the width of the text between them.
QRect SpokenLineEdit::characterRect(int offset) const {
    const QRect caret = cursorRect();
    const QString shown = displayText();
    const QFontMetrics metrics = fontMetrics();
    const int fromCaret = metrics.horizontalAdvance(shown.left(offset)) -
                          metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
    return QRect(caret.center().x() + fromCaret, caret.top(), width, caret.height());
}

} // namespace windows
