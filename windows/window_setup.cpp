#include "window_setup.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "program_icon.h"

namespace windows {
namespace {

constexpr const char* windowMarker = "kronthalWindow";
constexpr const char* dialogMarker = "kronthalDialog";

// Screen readers present the program's windows as windows (frames), not as
// the anonymous panes that plain top-level widgets would be.
QAccessibleInterface* accessibleWindow(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow() || !widget->property(windowMarker).toBool()) {
        return nullptr;
    }
    const bool dialog = widget->property(dialogMarker).toBool();
    return new QAccessibleWidget(widget, dialog ? QAccessible::Dialog : QAccessible::Window);
}

void presentAsWindows() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWindow);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

qreal setUpWindow(QWidget& window, const WindowSpec& spec) {
    presentAsWindows();
    window.setProperty(windowMarker, true);
    window.setProperty(dialogMarker, spec.dialogFrame);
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
