#include "window_setup.h"

#include <QWidget>

#include "program_icon.h"

namespace windows {

qreal setUpWindow(QWidget& window, const WindowSpec& spec) {
    window.setObjectName(fromUtf8(spec.name));
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setWindowTitle(fromUtf8(spec.title));
    window.setWindowIcon(programIcon());
    const qreal dpi = window.logicalDpiY();
    // On a top-level widget the geometry is that of the client area.
    const QRect client = toPixels(spec.clientArea, dpi);
    window.setGeometry(client);
    if (spec.fixedSize) {
        window.setFixedSize(client.size());
    }
    return dpi;
}

} // namespace windows
