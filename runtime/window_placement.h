// Where a window opens on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace forms {

// The top-left corner for a window whose frame, title bar included, measures
// `frame`: centred on `screen`, moved as little as needed to lie inside
// `workArea` (the screen less its panels). Where the frame is wider or taller
// than the work area, its left or top edge goes to the work area's, so that
// the title bar and its buttons stay on the screen.
QPoint centredFramePosition(QSize frame, const QRect& screen, const QRect& workArea);

}  // namespace forms
