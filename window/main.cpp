// Hands the embedded window description and Form1's handlers to the forms
// runtime and runs it.
#include "runtime/application.h"
#include "window/embedded_description.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    const forms::ProgramSettings settings{
        .startUpForm = "Form1",
        .title = "Vantrel",
        .locale = 2052,  // Chinese (PRC)
        .productName = "Zorvatel",
        .version = ZORVATEL_VERSION,
        .songFace = window::embeddedSongFace(),
    };
    return forms::run(argc, argv, settings, window::embeddedDescription(), window::Form1Handlers);
}
