#include "forms/form2.h"

#include <QPainter>

#include "forms/form2_design.h"
#include "platform/skip_taskbar.h"
#include "speech/spoken_numerals.h"

namespace windows {
namespace {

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
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setUpWindow(*this, form2_design::window);
    setAccessibleDescription(spokenNumerals(QString::fromUtf8(form2_design::pictureInWords)));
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
