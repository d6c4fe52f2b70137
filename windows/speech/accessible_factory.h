#pragma once

#include <QAccessible>

namespace windows {

// Has assistive technology see every widget of the class through the given
// accessible interface, made from the widget; installed once, however many
// widgets ask.
template <typename Widget, typename Interface> void presentAccessibleAs() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* widget = qobject_cast<Widget*>(object);
            return widget != nullptr ? new Interface(widget) : nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace windows
