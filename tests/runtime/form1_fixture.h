// The real Form1 for widget tests: built by the runtime from the stream the
// build writes, with handlers that only note their calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/form_window.h"
#include "runtime/forms.h"

namespace testing_support {

// Sets the application up as the program does (fonts, language, title).
void prepareTestApplication();

// The window description stream of Form1.
const std::vector<std::uint8_t>& form1Stream();

// Form1 built from the stream, hidden, no handler bound yet.
std::unique_ptr<forms::FormWindow> buildForm1();

// Calls of the recording handlers, as "control.Event", in order.
std::vector<std::string>& calls();

// A handler that notes "control.event" in calls().
forms::HandlerBinding recording(std::string_view control, std::string_view event);

// The control of the form by name, as the class asked for (nullptr if not).
template <class T>
T* control(forms::FormWindow& form, std::string_view name) {
    return dynamic_cast<T*>(form.control(name));
}

}  // namespace testing_support
