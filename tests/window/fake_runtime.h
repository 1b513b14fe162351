// A stand-in for the forms runtime, without Qt: text boxes, a timer and a
// form that keep their state in plain members and write every property access
// the handlers make to one journal, together with the flash and the message
// box. The test executable also defines forms::MsgBox and forms::BindRoutine.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/forms.h"

namespace fake {

// What the handlers did, in order: "get h.Text", "set h.Text=12",
// "set Timer1.Enabled=false", "get Form1.hWnd", "FlashWindow(4660,1)",
// "MsgBox(note,48,快点去)".
extern std::vector<std::string> journal;

// Whether looking up a platform routine fails, as where the system has none.
extern bool routinesMissing;
// Successful lookups of a platform routine so far in this process.
extern int routinesBound;

// Tests set and inspect the members directly, which the journal does not see.
class FakeTextBox : public forms::TextBox {
public:
    explicit FakeTextBox(std::string name, std::string text = "") : name(std::move(name)), text(std::move(text)) {}

    std::string Text() const override;
    void setText(const std::string& value) override;
    bool Locked() const override;
    void setLocked(bool value) override;
    bool Enabled() const override;
    void setEnabled(bool value) override;

    std::string name;
    std::string text;
    bool locked = false;
    bool enabled = true;
};

class FakeTimer : public forms::Timer {
public:
    bool Enabled() const override;
    void setEnabled(bool value) override;
    std::uint32_t Interval() const override { return 1000; }

    bool enabled = true;  // as the description builds it, before Load
};

// Form1 as the description builds it: h, m, s at "0", the four other boxes,
// Timer1.
class FakeForm : public forms::Form {
public:
    static constexpr forms::WindowHandle Handle = 0x1234;

    FakeForm();
    forms::TextBox& textBox(std::string_view name) override;
    forms::Timer& timer(std::string_view name) override;
    forms::WindowHandle hWnd() const override;

    FakeTextBox& box(std::string_view name);
    // The texts of h, m and s.
    using Time = std::array<std::string, 3>;
    Time time();
    // Puts texts into the time fields, as the user or earlier ticks left them.
    void showTime(const Time& texts);

    FakeTimer Timer1;

private:
    std::map<std::string, FakeTextBox, std::less<>> boxes_;
};

// A fresh Form1 and an empty journal for every test.
class FormTest : public testing::Test {
protected:
    FormTest() {
        journal.clear();
        routinesMissing = false;
    }

    FakeForm Form1;
};

}  // namespace fake
