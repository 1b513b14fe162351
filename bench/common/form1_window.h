// The program's main window as a benchmark drives it from outside: where its
// controls are, and the click that starts a countdown.
#pragma once

#include "bench/common/x_connection.h"

namespace bench {

// Client-area pixels of the window.
inline constexpr Point StartButton{320, 344};
inline constexpr PaintedArea SecondsField{0, 448, 216, 113, 73};

bool overlaps(const PaintedArea& a, const PaintedArea& b);

// Clicks the start button as a user would and returns when the release was
// made. Paints of the window are watched from then on (every rectangle);
// those of the watch's start and of the press are drained first.
Clock::time_point clickStart(XConnection& x, xcb_window_t window);

}  // namespace bench
