// What the window's handlers see of the forms runtime: controls reached by
// name through their form, properties by their platform names, the message
// box, run-time errors and routines of the platform declared by library and
// name. Nothing here depends on Qt, so handlers can be tested without it.
#pragma once

#include <cfenv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace forms {

// Numbers of the run-time errors the runtime reports.
namespace errors {
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int LibraryNotFound = 48;
inline constexpr int PropertyNotSupported = 438;
inline constexpr int EntryPointNotFound = 453;
inline constexpr int ControlNotFound = 730;
}  // namespace errors

// Raised by a handler, a conversion or the runtime; no handler traps it. The
// runtime reports it in its run-time error box and the process ends.
class RunTimeError : public std::runtime_error {
public:
    RunTimeError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

class TextBox {
public:
    virtual ~TextBox() = default;
    virtual std::string Text() const = 0;  // UTF-8
    virtual void setText(const std::string& text) = 0;
    virtual bool Locked() const = 0;
    virtual void setLocked(bool locked) = 0;
    virtual bool Enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

class Timer {
public:
    virtual ~Timer() = default;
    virtual bool Enabled() const = 0;
    // False stops the ticks at once, dropping the interval under way; True
    // starts a full Interval from the write.
    virtual void setEnabled(bool enabled) = 0;
    virtual std::uint32_t Interval() const = 0;  // milliseconds
};

// The native handle of a top-level window (an X11 window id here).
using WindowHandle = std::uintptr_t;

class Form {
public:
    virtual ~Form() = default;
    // Raise ControlNotFound where no control has the name, and
    // PropertyNotSupported where it is of another class.
    virtual TextBox& textBox(std::string_view name) = 0;
    virtual Timer& timer(std::string_view name) = 0;
    virtual WindowHandle hWnd() const = 0;
};

// A handler of one event of one control, e.g. {"Command1", "Click", ...}.
// Events: Load (the form), Click (a button), LostFocus and Change (a text
// box), Timer (a timer).
using Handler = void (*)(Form& form);
struct HandlerBinding {
    std::string_view control;
    std::string_view event;
    Handler handler;
};

// Message box styles: the buttons in the low bits, the icon in the next.
namespace style {
inline constexpr int OkOnly = 0;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
}  // namespace style

// Shows a modal message box with the prompt as plain text and returns the
// number of the button that dismissed it (1 for OK).
int MsgBox(const std::string& prompt, int buttonsAndIcon, const std::string& title);

// Looks up a routine of the platform by library and name; raises
// LibraryNotFound or EntryPointNotFound where there is none.
void* BindRoutine(std::string_view library, std::string_view routine);

// A routine of the platform declared by library and name, bound on its first
// call and kept for the rest of the process.
template <class Signature>
class DeclaredRoutine;

template <class Result, class... Args>
class DeclaredRoutine<Result(Args...)> {
public:
    constexpr DeclaredRoutine(std::string_view library, std::string_view routine)
        : library_(library), routine_(routine) {}

    Result operator()(Args... args) {
        if (bound_ == nullptr) {
            bound_ = reinterpret_cast<Result (*)(Args...)>(BindRoutine(library_, routine_));
        }
        return bound_(args...);
    }

    bool isBound() const { return bound_ != nullptr; }

private:
    std::string_view library_;
    std::string_view routine_;
    Result (*bound_)(Args...) = nullptr;
};

// Floating-point status around an arithmetic step: clear it before, and
// raise the matching run-time error after, where the step set a flag.
inline void ClearFloatingPointStatus() { std::feclearexcept(FE_ALL_EXCEPT); }
inline void RaiseFloatingPointErrors() {
    if (std::fetestexcept(FE_DIVBYZERO)) throw RunTimeError(errors::DivisionByZero, "Division by zero");
    if (std::fetestexcept(FE_OVERFLOW)) throw RunTimeError(errors::Overflow, "Overflow");
    if (std::fetestexcept(FE_INVALID)) throw RunTimeError(errors::InvalidCall, "Invalid procedure call or argument");
}

}  // namespace forms
