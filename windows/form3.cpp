#include "form3.h"

#include "control_factory.h"
#include "program_icon.h"

namespace windows {
namespace {

constexpr auto title = "Черновик для вычислений";
constexpr TwipsRect clientArea{9705, 6315, 5415, 1695};
constexpr FontSpec windowFont{14.25, false};

// The text box keeps its place and size when the window is resized.
constexpr ControlSpec scratchText{"Text1",
                                  ControlKind::MultiLineEdit,
                                  {120, 120, 5175, 1455},
                                  windowFont,
                                  {},
                                  {},
                                  TextAlignment::Left,
                                  true,
                                  0,
                                  {}};

} // namespace

Form3::Form3() {
    setObjectName(QStringLiteral("Form3"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(title));
    setWindowIcon(programIcon());
    setFont(designFont(windowFont));
    const qreal dpi = logicalDpiY();
    setGeometry(toPixels(clientArea, dpi));
    QWidget* text = createControl(scratchText, this, dpi);
    text->setFocus();
}

} // namespace windows
