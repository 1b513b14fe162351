// Command1 starts, pauses and resumes the countdown; the time fields are
// read-only exactly while Timer1 runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/fake_runtime.h"
#include "window/form1.h"

namespace {

using fake::journal;
using Time = fake::FakeForm::Time;

// One click scenario. It holds the timer state and time before the click, the expected timer state
// after it (which is also the expected Locked of h, m and s), and the exact journal.
struct Click {
    std::string label;
    bool timerBefore;
    Time time;
    bool timerAfter;  // and Locked of h, m, s after
    std::vector<std::string> journal;
};

void PrintTo(const Click& click, std::ostream* out) { *out << click.label; }

class ClickTest : public fake::FormTest, public testing::WithParamInterface<Click> {};

TEST_P(ClickTest, MovesTheCountdownAndLocksTheFieldsWhileItRuns) {
    Form1.Timer1.enabled = GetParam().timerBefore;
    Form1.showTime(GetParam().time);
    // The locks start matching the timer, the state an earlier click would have left.
    for (const char* field : {"h", "m", "s"}) Form1.box(field).locked = GetParam().timerBefore;

    window::Command1_Click(Form1);

    EXPECT_EQ(GetParam().timerAfter, Form1.Timer1.enabled);
    for (const char* field : {"h", "m", "s"}) EXPECT_EQ(GetParam().timerAfter, Form1.box(field).locked) << field;
    // The click must leave the time fields' texts as they were.
    EXPECT_EQ(GetParam().time, Form1.time());
    EXPECT_EQ(GetParam().journal, journal);
}

const std::vector<std::string> Locked = {"set h.Locked=true", "set m.Locked=true", "set s.Locked=true"};
const std::vector<std::string> Unlocked = {"set h.Locked=false", "set m.Locked=false", "set s.Locked=false"};

// Builds the expected journal: the three text reads, then the timer entries of the case, one fresh
// read of Timer1.Enabled, then the three lock writes. For "starts" that is get h, m and s Text,
// get Timer1.Enabled, set Timer1.Enabled=true, get Timer1.Enabled, then Locked=true for h, m and
// s.
std::vector<std::string> Journal(std::vector<std::string> timer, const std::vector<std::string>& locks) {
    std::vector<std::string> entries = {"get h.Text", "get m.Text", "get s.Text"};
    entries.insert(entries.end(), timer.begin(), timer.end());
    entries.push_back("get Timer1.Enabled");
    entries.insert(entries.end(), locks.begin(), locks.end());
    return entries;
}

// All three fields are read first; at 0, 0, 0 Timer1 is switched off without
// being read; otherwise it is toggled; then it is read afresh for the locks.
INSTANTIATE_TEST_SUITE_P(States, ClickTest, testing::Values(
    Click{"starts", false, {"0", "0", "3"}, true,
          Journal({"get Timer1.Enabled", "set Timer1.Enabled=true"}, Locked)},
    Click{"pauses", true, {"0", "1", "30"}, false,
          Journal({"get Timer1.Enabled", "set Timer1.Enabled=false"}, Unlocked)},
    Click{"starts_nothing_at_zero", false, {"0", "0", "0"}, false, Journal({"set Timer1.Enabled=false"}, Unlocked)},
    Click{"ends_without_alert_at_zero", true, {"0", "0", "0"}, false,
          Journal({"set Timer1.Enabled=false"}, Unlocked)},
    Click{"starts_from_hours_alone", false, {"1", "0", "0"}, true,
          Journal({"get Timer1.Enabled", "set Timer1.Enabled=true"}, Locked)}),
    [](const auto& info) { return info.param.label; });

using Command1ClickTest = fake::FormTest;

// With m holding abc, the handler raises while reading m. Only h and m were read, and neither the
// timer nor any lock was touched.
TEST_F(Command1ClickTest, ATextThatIsNoNumberRaisesBeforeAnyWrite) {
    Form1.showTime({"0", "abc", "0"});
    try {
        window::Command1_Click(Form1);
        FAIL() << "no run-time error";
    } catch (const forms::RunTimeError& error) {
        EXPECT_EQ(forms::errors::TypeMismatch, error.number());
    }
    EXPECT_EQ((std::vector<std::string>{"get h.Text", "get m.Text"}), journal);
}

}  // namespace
