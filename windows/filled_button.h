#pragma once

#include <QColor>
#include <QPushButton>

namespace windows {

// A flat push button filled with one colour, drawn the same under every Qt
// style (Fusion would paint a palette button as a gradient).
class FilledButton final : public QPushButton {
    Q_OBJECT
public:
    FilledButton(const QColor& fill, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};

} // namespace windows
