// The platform routines a program may declare by library and name, with
// their counterparts here.
#pragma once

#include <cstdint>

#include "runtime/forms.h"

namespace forms {

// Flashes the window's title bar once. Under X11 this asks the window
// manager for attention for about a second; elsewhere Qt's alert stands in.
// Returns whether the window was active.
std::int32_t FlashWindow(WindowHandle window, std::int32_t invert);

}  // namespace forms
