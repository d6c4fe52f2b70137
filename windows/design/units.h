#pragma once

#include <QColor>
#include <QRect>
#include <QtGlobal>

// The designs give geometry in twips (1/1440 inch) and colours as 0x00BBGGRR.
namespace windows {

// 96 dots per inch: 15 twips a pixel.
inline constexpr qreal standardDpi = 96.0;

// Twips to pixels at the given logical dpi. Qt converts point sizes with the
// same dpi, so text and geometry keep their proportions together.
constexpr int twipsToPixels(int twips, qreal dpi = standardDpi) {
    const qreal pixels = twips * dpi / 1440.0;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

inline QRect toPixels(const TwipsRect& r, qreal dpi = standardDpi) {
    return {twipsToPixels(r.left, dpi), twipsToPixels(r.top, dpi), twipsToPixels(r.width, dpi),
            twipsToPixels(r.height, dpi)};
}

// 0x00BBGGRR: red in the low byte, blue in the high one.
inline QColor colourFromBgr(quint32 bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace windows
