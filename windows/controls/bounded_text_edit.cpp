#include "controls/bounded_text_edit.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace windows {

BoundedTextEdit::BoundedTextEdit(int capacity, QWidget* parent)
    : QPlainTextEdit(parent)
    , capacity_(capacity) {
    // Words wrap whole; a word wider than the box breaks where the edge falls.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

int BoundedTextEdit::room() const {
    const QTextCursor cursor = textCursor();
    // The count includes the separator after the last paragraph.
    const int length = document()->characterCount() - 1;
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    return std::max(0, capacity_ - length + selected);
}

QString BoundedTextEdit::cutToRoom(const QString& text) const {
    qsizetype keep = std::min<qsizetype>(text.size(), room());
    // Never half of a character that takes two UTF-16 units.
    if (keep > 0 && keep < text.size() && text.at(keep - 1).isHighSurrogate()) {
        --keep;
    }
    return text.left(keep);
}

bool BoundedTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source != nullptr && source->hasText();
}

// Only the plain text counts: the box holds nothing else.
void BoundedTextEdit::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) {
        return;
    }
    QMimeData fitting;
    fitting.setText(cutToRoom(source->text()));
    QPlainTextEdit::insertFromMimeData(&fitting);
}

void BoundedTextEdit::keyPressEvent(QKeyEvent* event) {
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = event->text();
    const bool insertsText =
        newLine || (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t')));
    if (insertsText && room() == 0) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void BoundedTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString fitting = cutToRoom(event->commitString());
    if (fitting.size() == event->commitString().size()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fitting, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
}

} // namespace windows
