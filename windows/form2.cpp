#include "form2.h"

#include <QPainter>

#include "program_icon.h"
#include "skip_taskbar.h"
#include "units.h"

namespace windows {
namespace {

constexpr auto title = "Перевод чисел из 2-ой системы счисления в 8-ую, 16-ую и обратно";
constexpr TwipsRect clientArea{45, 6300, 9735, 4815};

// The picture at the screen's resolution; drawn at its own logical size.
QPixmap rulesPicture(qreal devicePixelRatio) {
    const bool sharp = devicePixelRatio > 1.0;
    QPixmap picture(sharp ? QStringLiteral(":/assets/rules@2x.jpg")
                          : QStringLiteral(":/assets/rules.jpg"));
    picture.setDevicePixelRatio(sharp ? 2.0 : 1.0);
    return picture;
}

} // namespace

Form2::Form2() {
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(title));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const QRect client = toPixels(clientArea, logicalDpiY());
    setGeometry(client);
    setFixedSize(client.size());
    picture_ = rulesPicture(devicePixelRatioF());
}

void Form2::showEvent(QShowEvent* event) {
    // The window manager forgets the hint whenever the window is hidden.
    skipTaskbar(this);
    QWidget::showEvent(event);
}

// Unscaled from the top-left corner: what does not fit is cut off, and where
// the picture ends the dialog colour shows.
void Form2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

} // namespace windows
