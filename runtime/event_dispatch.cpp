#include "runtime/event_dispatch.h"

#include <exception>

#include "runtime/run_time_error.h"

namespace forms {

namespace {

// The number the runtime gives an error that is not one of its own.
constexpr int internalErrorNumber = 51;

// Set once an error has been reported: while its box is open the process is
// ending, and the ticks and clicks that the box's event loop still delivers
// must not run more handlers.
bool ending = false;

}  // namespace

void raiseEvent(Handler handler, Form& form) {
    if (handler == nullptr || ending) return;
    try {
        handler(form);
        return;
    } catch (const RunTimeError& error) {
        ending = true;
        reportRunTimeError(error);
    } catch (const std::exception& error) {
        ending = true;
        reportRunTimeError(RunTimeError(internalErrorNumber, error.what()));
    }
    ending = false;  // only reached where a test's action replaced the ending
}

}  // namespace forms
