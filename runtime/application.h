// The forms runtime's entry: reads the window description, builds the
// start-up form, binds its handlers, raises Load, shows the form and runs the
// event loop until the form closes.
#pragma once

#include <span>
#include <string_view>

#include "runtime/forms.h"
#include "runtime/format/description.h"

namespace forms {

// The program's settings, held apart from the window description.
struct ProgramSettings {
    std::string_view startUpForm;  // the form built and shown at start-up
    std::string_view title;        // where the runtime names the program
    int locale = 0;                // Windows locale identifier, e.g. 2052
    std::string_view productName;
    std::string_view version;      // e.g. "2.1.0.7"
    // A TrueType face that stands first for the stored fonts' Windows face,
    // ahead of the installed stand-in; it must outlive the application.
    format::Bytes songFace = {};
};

// Sets up the running application for the program: its name and version,
// the stand-in for the Windows font face, the declared language and the
// program title. run() does this first.
void prepareApplication(const ProgramSettings& settings);

// Returns the process's exit status.
int run(int& argc, char** argv, const ProgramSettings& settings, format::Bytes description,
        std::span<const HandlerBinding> handlers);

}  // namespace forms
