#include "form3.h"

#include "control_factory.h"
#include "window_setup.h"

namespace windows {
namespace {

constexpr WindowSpec design{
    "Form3", "Черновик для вычислений", {9705, 6315, 5415, 1695}, false, false};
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
                                  {},
                                  {"Черновик", "Поле для записей и вычислений"}};

} // namespace

Form3::Form3() {
    setFont(designFont(windowFont));
    const qreal dpi = setUpWindow(*this, design);
    QWidget* text = createControl(scratchText, this, dpi);
    text->setFocus();
}

} // namespace windows
