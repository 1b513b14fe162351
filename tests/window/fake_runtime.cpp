/*
 * Defines the journal and the lookup flags shared by the window tests, and gives the text boxes,
 * the timer and the form accessors that each append one entry to the journal before returning or
 * storing a plain member. FakeForm builds its boxes in the constructor, with h, m and s at "0";
 * box throws ControlNotFound for any other name, and textBox reaches the handlers through it.
 * forms::MsgBox and forms::BindRoutine also log here, so a handler's message box and flash call
 * land in the same ordered journal. BindRoutine counts successful lookups in routinesBound, which
 * tests read to learn whether this process has bound the routine already.
 */
#include "tests/window/fake_runtime.h"

#include <cstdint>

namespace fake {

std::vector<std::string> journal;
bool routinesMissing = false;
int routinesBound = 0;

namespace {

// Gives "true" or "false", so entries read as "set Timer1.Enabled=false", the form the tests
// compare against.
std::string Flag(bool value) { return value ? "true" : "false"; }

// Returned by BindRoutine as the flash routine. It logs the window and invert arguments in
// decimal, e.g. "FlashWindow(4660,1)" for Handle 0x1234 and invert 1, and reports 1.
std::int32_t FlashWindowStandIn(forms::WindowHandle window, std::int32_t invert) {
    journal.push_back("FlashWindow(" + std::to_string(window) + "," + std::to_string(invert) + ")");
    return 1;
}

}  // namespace

std::string FakeTextBox::Text() const {
    journal.push_back("get " + name + ".Text");
    return text;
}

void FakeTextBox::setText(const std::string& value) {
    journal.push_back("set " + name + ".Text=" + value);
    text = value;
}

bool FakeTextBox::Locked() const {
    journal.push_back("get " + name + ".Locked");
    return locked;
}

void FakeTextBox::setLocked(bool value) {
    journal.push_back("set " + name + ".Locked=" + Flag(value));
    locked = value;
}

bool FakeTextBox::Enabled() const {
    journal.push_back("get " + name + ".Enabled");
    return enabled;
}

void FakeTextBox::setEnabled(bool value) {
    journal.push_back("set " + name + ".Enabled=" + Flag(value));
    enabled = value;
}

bool FakeTimer::Enabled() const {
    journal.push_back("get Timer1.Enabled");
    return enabled;
}

void FakeTimer::setEnabled(bool value) {
    journal.push_back("set Timer1.Enabled=" + Flag(value));
    enabled = value;
}

FakeForm::FakeForm() {
    for (const char* name : {"h", "m", "s"}) boxes_.emplace(name, FakeTextBox(name, "0"));
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) boxes_.emplace(name, FakeTextBox(name));
}

// The std::less<> comparator lets find take the string_view without building a std::string. An
// unknown name throws instead of adding a box.
FakeTextBox& FakeForm::box(std::string_view name) {
    const auto found = boxes_.find(name);
    if (found == boxes_.end()) throw forms::RunTimeError(forms::errors::ControlNotFound, "Control not found");
    return found->second;
}

forms::TextBox& FakeForm::textBox(std::string_view name) { return box(name); }

forms::Timer& FakeForm::timer(std::string_view name) {
    if (name != "Timer1") throw forms::RunTimeError(forms::errors::ControlNotFound, "Control not found");
    return Timer1;
}

forms::WindowHandle FakeForm::hWnd() const {
    journal.push_back("get Form1.hWnd");
    return Handle;
}

// Reads the members directly, so time() and showTime() leave no journal entries for a test to
// account for.
FakeForm::Time FakeForm::time() { return {box("h").text, box("m").text, box("s").text}; }

void FakeForm::showTime(const Time& texts) {
    box("h").text = texts[0];
    box("m").text = texts[1];
    box("s").text = texts[2];
}

}  // namespace fake

// The runtime's own definitions are not linked into the test executable.
namespace forms {

int MsgBox(const std::string& prompt, int buttonsAndIcon, const std::string& title) {
    fake::journal.push_back("MsgBox(" + prompt + "," + std::to_string(buttonsAndIcon) + "," + title + ")");
    return 1;
}

void* BindRoutine(std::string_view library, std::string_view routine) {
    // Fails for every lookup while routinesMissing is set, and for any name but user32's
    // FlashWindow. Only a successful lookup raises the count.
    if (fake::routinesMissing || library != "user32" || routine != "FlashWindow") {
        throw RunTimeError(errors::EntryPointNotFound, "Can't find DLL entry point");
    }
    ++fake::routinesBound;
    return reinterpret_cast<void*>(&fake::FlashWindowStandIn);
}

}  // namespace forms
