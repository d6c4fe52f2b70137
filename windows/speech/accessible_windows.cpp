#include "speech/accessible_windows.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "design/window_setup.h"

namespace windows {
namespace {

QAccessibleInterface* accessibleWindow(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow() || !isProgramWindow(*widget)) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, hasDialogFrame(*widget) ? QAccessible::Dialog
                                                                 : QAccessible::Window);
}

} // namespace

void presentAsWindows() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWindow);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace windows
