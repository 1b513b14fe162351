// The one-second tick: one second off the time fields, with borrow, and the
// alert on the first tick that finds them all at zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <regex>
#include <string>
#include <vector>

#include "tests/window/fake_runtime.h"
#include "window/form1.h"

namespace {

using fake::FakeForm;
using fake::journal;
using Time = FakeForm::Time;

struct Tick {
    Time before;
    Time after;
};

void PrintTo(const Tick& tick, std::ostream* out) {
    *out << tick.before[0] << ":" << tick.before[1] << ":" << tick.before[2];
}

class SingleTickTest : public fake::FormTest, public testing::WithParamInterface<Tick> {};

TEST_P(SingleTickTest, TakesOneSecondOff) {
    Form1.showTime(GetParam().before);
    window::Timer1_Timer(Form1);
    EXPECT_EQ(GetParam().after, Form1.time());
    // A tick that counts touches nothing but the texts of the time fields.
    const std::regex timeText("(get|set) [hms]\\.Text(=.*)?");
    for (const std::string& entry : journal) EXPECT_TRUE(std::regex_match(entry, timeText)) << entry;
}

INSTANTIATE_TEST_SUITE_P(Times, SingleTickTest, testing::Values(
    Tick{{"5", "0", "0"}, {"4", "59", "59"}}, Tick{{"0", "5", "0"}, {"0", "4", "59"}},
    Tick{{"3", "2", "0"}, {"3", "1", "59"}}, Tick{{"3", "0", "7"}, {"3", "0", "6"}},
    Tick{{"0", "1", "0"}, {"0", "0", "59"}}, Tick{{"1", "0", "0"}, {"0", "59", "59"}},
    Tick{{"0", "0", "1"}, {"0", "0", "0"}}, Tick{{"23", "59", "59"}, {"23", "59", "58"}}));

struct TickOrder {
    Time before;
    std::vector<std::string> journal;
};

void PrintTo(const TickOrder& tick, std::ostream* out) { PrintTo(Tick{tick.before, {}}, out); }

class TickOrderTest : public fake::FormTest, public testing::WithParamInterface<TickOrder> {};

// All three fields are read first; each field is read again before it is
// counted down; each "59" is written before the next field is read.
TEST_P(TickOrderTest, ReadsAfreshAndBorrowsInOrder) {
    Form1.showTime(GetParam().before);
    window::Timer1_Timer(Form1);
    EXPECT_EQ(GetParam().journal, journal);
}

const std::vector<std::string> ReadAll = {"get h.Text", "get m.Text", "get s.Text"};

std::vector<std::string> After(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

INSTANTIATE_TEST_SUITE_P(Borrows, TickOrderTest, testing::Values(
    TickOrder{{"3", "0", "7"}, After(ReadAll, {"get s.Text", "get s.Text", "set s.Text=6"})},
    TickOrder{{"0", "1", "0"},
              After(ReadAll, {"get s.Text", "set s.Text=59", "get m.Text", "get m.Text", "set m.Text=0"})},
    TickOrder{{"1", "0", "0"},
              After(ReadAll, {"get s.Text", "set s.Text=59", "get m.Text", "set m.Text=59", "get h.Text",
                              "set h.Text=0"})}));

class AlertTest : public fake::FormTest {
protected:
    // The fields as the tick before left them, still read-only.
    AlertTest() {
        for (const char* field : {"h", "m", "s"}) Form1.box(field).locked = true;
        Form1.box("Text2").text = "<b>call home</b>";
    }
};

TEST_F(AlertTest, WithoutTheFlashRoutineRaisesAndOpensNoBox) {
    // The binding is kept for the process: only a process whose first alert
    // this is can meet a missing routine (ctest runs each test on its own).
    if (fake::routinesBound > 0) GTEST_SKIP() << "the flash routine is already bound in this process";
    fake::routinesMissing = true;

    try {
        window::Timer1_Timer(Form1);
        FAIL() << "no run-time error";
    } catch (const forms::RunTimeError& error) {
        EXPECT_EQ(forms::errors::EntryPointNotFound, error.number());
    }
    EXPECT_EQ(After(ReadAll, {"set Timer1.Enabled=false", "get Form1.hWnd"}), journal);
    EXPECT_TRUE(Form1.box("h").locked);
}

TEST_F(AlertTest, StopsFlashesShowsTheNoteThenUnlocks) {
    window::Timer1_Timer(Form1);

    const std::vector<std::string> expected = After(ReadAll, {
        "set Timer1.Enabled=false",
        "get Form1.hWnd",
        "FlashWindow(" + std::to_string(FakeForm::Handle) + ",1)",
        "get Text2.Text",
        "MsgBox(<b>call home</b>,48,快点去)",
        "set h.Locked=false",
        "set m.Locked=false",
        "set s.Locked=false",
    });
    EXPECT_EQ(expected, journal);
    EXPECT_EQ((Time{"0", "0", "0"}), Form1.time());
}

TEST_F(AlertTest, BindsTheFlashRoutineOnceForTheProcess) {
    window::Timer1_Timer(Form1);
    Form1.Timer1.enabled = true;
    window::Timer1_Timer(Form1);

    EXPECT_EQ(1, fake::routinesBound);
    const std::string flash = "FlashWindow(" + std::to_string(FakeForm::Handle) + ",1)";
    EXPECT_EQ(2, std::count(journal.begin(), journal.end(), flash));
    EXPECT_EQ(2, std::count(journal.begin(), journal.end(), "MsgBox(<b>call home</b>,48,快点去)"));
}

// The seconds the fields show, or -1 where a field is not a whole number as
// the countdown writes it (plain digits, no sign, no leading zero).
int ShownSeconds(const Time& time) {
    int seconds = 0;
    for (const std::string& text : time) {
        int value = -1;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ptr != text.data() + text.size() || std::to_string(value) != text) return -1;
        seconds = seconds * 60 + value;
    }
    return seconds;
}

// From 23:59:59, 86,399 seconds: tick N leaves 86,399 - N seconds, so tick
// 86,399 shows 0:0:0 and the alert comes with tick 86,400, the 86,400th
// call, one tick after the fields first show zero.
TEST_F(AlertTest, WholeDayCountsDownSecondBySecondThenAlerts) {
    constexpr int Start = 23 * 3600 + 59 * 60 + 59;
    Form1.showTime({"23", "59", "59"});
    for (int tick = 1; tick <= Start; ++tick) {
        journal.clear();
        window::Timer1_Timer(Form1);
        ASSERT_EQ(Start - tick, ShownSeconds(Form1.time())) << "after tick " << tick;
        ASSERT_TRUE(Form1.Timer1.enabled) << "after tick " << tick;
    }
    journal.clear();
    window::Timer1_Timer(Form1);  // tick 86,400
    EXPECT_FALSE(Form1.Timer1.enabled);
    EXPECT_EQ(1, std::count(journal.begin(), journal.end(), "MsgBox(<b>call home</b>,48,快点去)"));
    EXPECT_EQ((Time{"0", "0", "0"}), Form1.time());
}

}  // namespace
