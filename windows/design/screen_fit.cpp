#include "design/screen_fit.h"

#include <algorithm>

namespace windows {
namespace {

// The start of a span moved the least into [low, high), or to low where the
// span is longer.
int fitSpan(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

} // namespace

QPoint placeInside(const QRect& client, const QMargins& frame, const QRect& area) {
    const QRect framed = client.marginsAdded(frame);
    const int left =
        fitSpan(framed.left(), framed.width(), area.left(), area.left() + area.width());
    const int top = fitSpan(framed.top(), framed.height(), area.top(), area.top() + area.height());
    return {left + frame.left(), top + frame.top()};
}

} // namespace windows
