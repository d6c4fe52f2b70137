#pragma once

#include <QColor>
#include <QPushButton>

namespace windows {

// A flat push button filled with one colour, drawn the same under every Qt
// style (Fusion would paint a palette button as a gradient). Its text keeps
// its own colour too: a desktop theme's button text, chosen for the theme's
// own buttons, may be unreadable on the fill.
class FilledButton final : public QPushButton {
    Q_OBJECT
public:
    FilledButton(const QColor& fill, const QColor& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor text_;
};

} // namespace windows
