#pragma once

#include <QAccessible>
#include <QString>

namespace windows::testing {

// A control as assistive technology sees it, and its name there.
inline QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

inline QString spokenName(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

} // namespace windows::testing
