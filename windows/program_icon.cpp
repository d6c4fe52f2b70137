#include "program_icon.h"

namespace windows {

QIcon programIcon() {
    static const QIcon icon(QStringLiteral(":/assets/icon.png"));
    return icon;
}

} // namespace windows
