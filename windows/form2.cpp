#include "form2.h"

#include <QPainter>

#include "skip_taskbar.h"
#include "window_setup.h"

namespace windows {
namespace {

constexpr WindowSpec design{"Form2",
                            "Перевод чисел из 2-ой системы счисления в 8-ую, 16-ую и обратно",
                            {45, 6300, 9735, 4815},
                            true,
                            true};

// The picture in words, for a screen reader.
constexpr auto pictureInWords =
    "Перевод из двоичной системы в восьмеричную (шестнадцатеричную): разбейте число на "
    "триады (тетрады) влево и вправо от запятой, в дробной части при нехватке цифр допишите "
    "справа нули, затем замените каждую триаду (тетраду) восьмеричной (шестнадцатеричной) "
    "цифрой. Пример: 1 001 101,110 010 в двоичной системе равно 115,62 в восьмеричной; "
    "100 1101,1100 1000 в двоичной равно 4D,C8 в шестнадцатеричной. Обратный перевод: "
    "замените каждую цифру числа двоичной триадой (тетрадой): 115,62 в восьмеричной равно "
    "1 001 101,110 010 в двоичной, 4D,C8 в шестнадцатеричной равно 100 1101,1100 1000.";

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
    setUpWindow(*this, design);
    setAccessibleDescription(QString::fromUtf8(pictureInWords));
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
