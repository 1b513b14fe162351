#include "runtime/display_check.h"

#include <cstdlib>
#include <string_view>

#include <xcb/xcb.h>

namespace forms {

namespace {

// The value of an option that QApplication takes from the command line,
// written "-name value" or "--name value"; where it is given more than once
// the last counts, as for Qt. nullptr where it is not given.
const char* optionValue(int argc, const char* const* argv, std::string_view name) {
    const char* value = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--")) argument.remove_prefix(1);
        if (argument.starts_with('-') && argument.substr(1) == name) value = argv[++i];
    }
    return value;
}

const char* environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Whether Qt will use its X11 platform and nothing else: the platform is
// named by a -platform option, else by QT_QPA_PLATFORM, else it is Qt's
// default, which is X11 unless the session says it is Wayland. A list such
// as "wayland;xcb" may do without X, so it is left to Qt.
bool onlyX11(int argc, const char* const* argv) {
    const char* platform = optionValue(argc, argv, "platform");
    if (platform == nullptr) platform = environmentValue("QT_QPA_PLATFORM");
    if (platform == nullptr) {
        const char* session = environmentValue("XDG_SESSION_TYPE");
        return session == nullptr || std::string_view(session) != "wayland";
    }
    const std::string_view named = platform;
    // Options for the platform follow its name after a colon.
    return named.substr(0, named.find(':')) == "xcb";
}

}  // namespace

std::optional<std::string> unopenedDisplay(int argc, const char* const* argv) {
    if (!onlyX11(argc, argv)) return std::nullopt;
    const char* display = optionValue(argc, argv, "display");
    if (display == nullptr) display = std::getenv("DISPLAY");
    // A connection of our own, closed at once: Qt opens its own after this.
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (opened) return std::nullopt;
    if (display == nullptr) return "Cannot open the display: DISPLAY is not set";
    return "Cannot open the display \"" + std::string(display) + '"';
}

}  // namespace forms
