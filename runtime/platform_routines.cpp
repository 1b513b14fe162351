#include "runtime/platform_routines.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "runtime/x11_window_manager.h"

namespace forms {

namespace {

constexpr int flashMilliseconds = 1000;

struct PlatformRoutine {
    std::string_view library;
    std::string_view routine;
    void* address;
};

const std::array<PlatformRoutine, 1> platformRoutines{{
    {"user32", "FlashWindow", reinterpret_cast<void*>(&FlashWindow)},
}};

// Library names are matched as the platform matches them: in any case.
bool sameLibrary(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::int32_t FlashWindow(WindowHandle window, std::int32_t invert) {
    QWidget* widget = QWidget::find(static_cast<WId>(window));
    if (widget == nullptr) return 0;
    const std::int32_t wasActive = widget->isActiveWindow() ? 1 : 0;
    if (invert == 0) return wasActive;
    if (x11::isAvailable()) {
        const WId id = widget->winId();
        x11::setDemandsAttention(id, true);
        // A flash, not a lasting state: take it back after a moment (unless
        // the window is gone by then).
        QTimer::singleShot(flashMilliseconds, widget, [id] { x11::setDemandsAttention(id, false); });
    } else {
        QApplication::alert(widget, flashMilliseconds);
    }
    return wasActive;
}

void* BindRoutine(std::string_view library, std::string_view routine) {
    bool libraryFound = false;
    for (const PlatformRoutine& known : platformRoutines) {
        if (!sameLibrary(known.library, library)) continue;
        libraryFound = true;
        if (known.routine == routine) return known.address;
    }
    if (!libraryFound) {
        throw RunTimeError(errors::LibraryNotFound, "Error in loading DLL " + std::string(library));
    }
    // The runtime words this one in the program's language: it names the routine.
    throw RunTimeError(errors::EntryPointNotFound, "找不到 DLL 入口点 " + std::string(routine) +
                                                       " 于 " + std::string(library));
}

}  // namespace forms
