// Whether the X display opens, asked before QApplication is built: without
// one, Qt's X11 platform aborts the process with a message about reinstalling
// the application and leaves a core dump.
#pragma once

#include <optional>
#include <string>

namespace forms {

// Where the application will run on X11 (the platform that Qt picks by
// default, or "xcb" named by QT_QPA_PLATFORM or a -platform option) and the
// display (from DISPLAY or a -display option) cannot be opened: a one-line
// message saying so that names the display. nullopt where the display opens
// or another platform, such as offscreen, is in use.
std::optional<std::string> unopenedDisplay(int argc, const char* const* argv);

}  // namespace forms
