#include "runtime/window_placement.h"

#include <algorithm>

namespace forms {

namespace {

// One axis: the centred start, kept from passing the work area's end, and
// then, which wins where the two conflict, from coming before its start.
int placeOnAxis(int length, int screenStart, int screenLength, int areaStart, int areaLength) {
    const int centred = screenStart + (screenLength - length) / 2;
    return std::max(std::min(centred, areaStart + areaLength - length), areaStart);
}

}  // namespace

QPoint centredFramePosition(QSize frame, const QRect& screen, const QRect& workArea) {
    return {placeOnAxis(frame.width(), screen.x(), screen.width(), workArea.x(), workArea.width()),
            placeOnAxis(frame.height(), screen.y(), screen.height(), workArea.y(), workArea.height())};
}

}  // namespace forms
