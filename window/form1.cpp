#include "window/form1.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "window/conversions.h"

// The texts of h, m and s are the countdown's whole state: every handler
// reads them afresh for each test and each step, and keeps nothing.
namespace window {
namespace {

constexpr std::int16_t HoursBound = 23;
constexpr std::int16_t MinutesAndSecondsBound = 59;
constexpr std::int16_t BorrowedValue = 59;

bool ReadsZero(forms::Form& Form1, std::string_view field) {
    return ReadStrict(Form1.textBox(field).Text()) == 0.0;
}

void LockTimeFields(forms::Form& Form1, bool locked) {
    Form1.textBox("h").setLocked(locked);
    Form1.textBox("m").setLocked(locked);
    Form1.textBox("s").setLocked(locked);
}

// Rewrites a time field as a whole number from 0 to its bound.
void NormaliseTimeField(forms::Form& Form1, std::string_view field, std::int16_t bound) {
    // The floor of the number the text starts with, written back even where
    // that leaves the text as it was.
    const double value = std::floor(ReadLenient(Form1.textBox(field).Text()));
    Form1.textBox(field).setText(NumberText(value));
    // A negative value becomes 0.
    if (!(ReadStrict(Form1.textBox(field).Text()) >= 0.0)) {
        Form1.textBox(field).setText(NumberText(std::int16_t{0}));
    }
    // A value above the bound becomes the bound.
    if (ReadStrict(Form1.textBox(field).Text()) > bound) {
        Form1.textBox(field).setText(NumberText(bound));
    }
}

// Takes one off the field. A floating-point fault in the conversion or the
// subtraction is a run-time error rather than a wrong number on show.
void TakeOneOff(forms::Form& Form1, std::string_view field) {
    const std::string text = Form1.textBox(field).Text();
    forms::ClearFloatingPointStatus();
    const double difference = ReadStrict(text) - 1.0;
    forms::RaiseFloatingPointErrors();
    Form1.textBox(field).setText(NumberText(difference));
}

void Alert(forms::Form& Form1) {
    // No tick may come while the box waits.
    Form1.timer("Timer1").setEnabled(false);
    // One flash of the title bar; the routine is bound on the first alert of
    // the process and kept.
    using FlashWindowRoutine = std::int32_t(forms::WindowHandle window, std::int32_t invert);
    static forms::DeclaredRoutine<FlashWindowRoutine> FlashWindow{"user32", "FlashWindow"};
    FlashWindow(Form1.hWnd(), 1);
    // The note, as it reads now, until the user dismisses it.
    forms::MsgBox(Form1.textBox("Text2").Text(), forms::style::Exclamation | forms::style::OkOnly, "快点去");
    // The countdown is over: the fields are the user's again.
    LockTimeFields(Form1, false);
}

constexpr forms::HandlerBinding Bindings[] = {
    {"Form1", "Load", Form1_Load},         {"Command1", "Click", Command1_Click},
    {"Timer1", "Timer", Timer1_Timer},     {"h", "LostFocus", h_LostFocus},
    {"m", "LostFocus", m_LostFocus},       {"s", "LostFocus", s_LostFocus},
    {"Text1", "Change", Text1_Change},     {"Text3", "Change", Text3_Change},
    {"Text4", "Change", Text4_Change},
};

}  // namespace

const std::span<const forms::HandlerBinding> Form1Handlers{Bindings};

void Form1_Load(forms::Form& Form1) {
    // The timer comes out of the description running; nothing counts until a click.
    Form1.timer("Timer1").setEnabled(false);
}

void Command1_Click(forms::Form& Form1) {
    // All three fields are read before anything is tested or written.
    const bool hZero = ReadsZero(Form1, "h");
    const bool mZero = ReadsZero(Form1, "m");
    const bool sZero = ReadsZero(Form1, "s");
    if (hZero && mZero && sZero) {
        // Nothing to count: off, whether it ran or not.
        Form1.timer("Timer1").setEnabled(false);
    } else {
        // Start, pause or resume.
        const bool wasOn = Form1.timer("Timer1").Enabled();
        Form1.timer("Timer1").setEnabled(!wasOn);
    }
    // The fields are read-only exactly while the timer runs.
    LockTimeFields(Form1, Form1.timer("Timer1").Enabled());
}

void Timer1_Timer(forms::Form& Form1) {
    // All three fields are read before anything is decided.
    const bool hZero = ReadsZero(Form1, "h");
    const bool mZero = ReadsZero(Form1, "m");
    const bool sZero = ReadsZero(Form1, "s");
    // A tick after the fields first show zero: the alert.
    if (hZero && mZero && sZero) {
        Alert(Form1);
        return;
    }
    // One second off.
    if (!ReadsZero(Form1, "s")) {
        TakeOneOff(Form1, "s");
        return;
    }
    // The seconds borrow from the minutes.
    Form1.textBox("s").setText(NumberText(BorrowedValue));
    if (!ReadsZero(Form1, "m")) {
        TakeOneOff(Form1, "m");
        return;
    }
    // The minutes borrow from the hours, which are above zero since the
    // fields were not all zero.
    Form1.textBox("m").setText(NumberText(BorrowedValue));
    TakeOneOff(Form1, "h");
}

void h_LostFocus(forms::Form& Form1) { NormaliseTimeField(Form1, "h", HoursBound); }
void m_LostFocus(forms::Form& Form1) { NormaliseTimeField(Form1, "m", MinutesAndSecondsBound); }
void s_LostFocus(forms::Form& Form1) { NormaliseTimeField(Form1, "s", MinutesAndSecondsBound); }

// A caption box takes its first edit, then no more input.
void Text1_Change(forms::Form& Form1) { Form1.textBox("Text1").setEnabled(false); }
void Text3_Change(forms::Form& Form1) { Form1.textBox("Text3").setEnabled(false); }
void Text4_Change(forms::Form& Form1) { Form1.textBox("Text4").setEnabled(false); }

}  // namespace window
