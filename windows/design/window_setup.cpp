#include "design/window_setup.h"

#include <QWidget>

#include "design/screen_refit.h"
#include "design/window_placement.h"
#include "resources/program_icon.h"
#include "speech/accessible_windows.h"

namespace windows {
namespace {

constexpr const char* windowMarker = "kronthalWindow";
constexpr const char* dialogMarker = "kronthalDialog";

} // namespace

bool isProgramWindow(const QWidget& widget) {
    return widget.property(windowMarker).toBool();
}

bool hasDialogFrame(const QWidget& widget) {
    return widget.property(dialogMarker).toBool();
}

qreal setUpWindow(QWidget& window, const WindowSpec& spec) {
    presentAsWindows();
    refitWhenScreensChange();
    window.setProperty(windowMarker, true);
    window.setProperty(dialogMarker, spec.dialogFrame);
    window.setObjectName(fromUtf8(spec.name));
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setWindowTitle(fromUtf8(spec.title));
    window.setWindowIcon(programIcon());
    // A fixed frame on Windows (elsewhere the fixed size alone tells the
    // window manager). Set before the window is placed: a change of window
    // flags after it moves the window back to where it was, and that place
    // is taken as the frame's, not the client area's.
    window.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, spec.fixedSize);
    const qreal dpi = window.logicalDpiY();
    // On a top-level widget the geometry is that of the client area.
    const QRect client = toPixels(spec.clientArea, dpi);
    window.setGeometry(placedOnScreen(client));
    if (spec.fixedSize) {
        window.setFixedSize(client.size());
    }
    return dpi;
}

} // namespace windows
