#pragma once

#include <QPixmap>
#include <QWidget>

namespace windows {

// The rules window: the reference picture on the conversion method, nothing
// else. It has no owner and no task-bar button.
class Form2 final : public QWidget {
    Q_OBJECT
public:
    Form2();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace windows
