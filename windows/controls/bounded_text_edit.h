#pragma once

#include <QPlainTextEdit>

namespace windows {

// A multi-line plain text box that holds at most a given number of
// characters. A paste or drop is cut to the room left and a typed character
// that finds none is refused, so no input can make the box lay out more text
// than it can keep up with.
class BoundedTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    BoundedTextEdit(int capacity, QWidget* parent);

    int capacity() const { return capacity_; }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // How many characters may still go in place of the selection.
    int room() const;
    QString cutToRoom(const QString& text) const;

    int capacity_;
};

} // namespace windows
