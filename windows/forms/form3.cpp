#include "forms/form3.h"

#include "design/control_factory.h"
#include "forms/form3_design.h"

namespace windows {

Form3::Form3() {
    setFont(designFont(form3_design::font));
    const qreal dpi = setUpWindow(*this, form3_design::window);
    QWidget* text = createControl(form3_design::text, this, dpi);
    text->setFocus();
}

} // namespace windows
