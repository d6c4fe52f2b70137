#include "resources/program_icon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

namespace windows {

// The icon's 48 x 48 pixels are kept raw: decoding a PNG would make Qt scan and
// load its image-format plugins at start, a millisecond and some 400 KiB.
QIcon programIcon() {
    static const QIcon icon = [] {
        constexpr int side = 48;
        const QResource pixels(QStringLiteral(":/assets/icon.rgba"));
        if (pixels.size() != side * side * 4) {
            return QIcon();
        }
        const QImage image(pixels.data(), side, side, QImage::Format_RGBA8888);
        return QIcon(QPixmap::fromImage(image));
    }();
    return icon;
}

} // namespace windows
