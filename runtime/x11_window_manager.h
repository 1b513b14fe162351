// Requests to the window manager under X11, sent straight to the X server.
// Elsewhere (offscreen, other platforms) they do nothing.
#pragma once

#include <chrono>
#include <optional>

#include <QMargins>
#include <QWidget>

namespace forms::x11 {

// Whether the application runs on X11.
bool isAvailable();

// The frame the window manager will put around the window (left, top, right,
// bottom), asked for before the window is mapped; nullopt where the window
// manager cannot tell within `wait`.
std::optional<QMargins> frameExtents(WId window, std::chrono::milliseconds wait);

// Adds or removes the demands-attention state of a mapped window. The request
// is flushed at once: it must not wait for the next X traffic.
void setDemandsAttention(WId window, bool demands);

}  // namespace forms::x11
