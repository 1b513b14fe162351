// How events reach the handlers: every control that raises events takes its
// handlers by event name, and every handler call goes through raiseEvent.
#pragma once

#include <string_view>

#include "runtime/forms.h"

namespace forms {

class EventSource {
public:
    virtual ~EventSource() = default;
    // Binds the handler to the event; false where this control's class raises
    // no event of that name.
    virtual bool bindEvent(std::string_view event, Handler handler) = 0;
};

// Calls the handler, if any. A run-time error it raises (or any other
// exception that escapes it) is reported, and the process ends; once an error
// has been reported no further handler runs.
void raiseEvent(Handler handler, Form& form);

}  // namespace forms
