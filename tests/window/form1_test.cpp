// Form1's handler table, its Load and the caption boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/fake_runtime.h"
#include "window/form1.h"

namespace {

using fake::journal;

// Compares the table row by row in order, so a reordered, missing or extra binding fails. The size
// is asserted first, so the loop never reads past the table's end.
TEST(Form1Handlers, BindsEachHandlerToItsControlAndEvent) {
    const std::vector<forms::HandlerBinding> expected = {
        {"Form1", "Load", window::Form1_Load},       {"Command1", "Click", window::Command1_Click},
        {"Timer1", "Timer", window::Timer1_Timer},   {"h", "LostFocus", window::h_LostFocus},
        {"m", "LostFocus", window::m_LostFocus},     {"s", "LostFocus", window::s_LostFocus},
        {"Text1", "Change", window::Text1_Change},   {"Text3", "Change", window::Text3_Change},
        {"Text4", "Change", window::Text4_Change},
    };
    ASSERT_EQ(expected.size(), window::Form1Handlers.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].control, window::Form1Handlers[i].control);
        EXPECT_EQ(expected[i].event, window::Form1Handlers[i].event);
        // Handlers are compared as function pointers. The control name is streamed so that a
        // failure says which row is wrong.
        EXPECT_EQ(expected[i].handler, window::Form1Handlers[i].handler) << expected[i].control;
    }
}

using Form1LoadTest = fake::FormTest;

// The journal must hold exactly this one entry, so Load may not read or write any box.
TEST_F(Form1LoadTest, SwitchesTheTimerOffAndNothingElse) {
    window::Form1_Load(Form1);
    EXPECT_FALSE(Form1.Timer1.enabled);
    EXPECT_EQ(std::vector<std::string>{"set Timer1.Enabled=false"}, journal);
}

struct CaptionCase {
    std::string box;
    forms::Handler change;
};

void PrintTo(const CaptionCase& row, std::ostream* out) { *out << row.box; }

class CaptionBoxTest : public fake::FormTest, public testing::WithParamInterface<CaptionCase> {};

// The changed box must end disabled. Every other box, time fields included, must stay enabled as
// the constructor leaves them.
TEST_P(CaptionBoxTest, ChangeDisablesItsOwnBoxOnly) {
    GetParam().change(Form1);
    EXPECT_EQ(std::vector<std::string>{"set " + GetParam().box + ".Enabled=false"}, journal);
    for (const char* box : {"Text1", "Text2", "Text3", "Text4", "h", "m", "s"}) {
        EXPECT_EQ(box != GetParam().box, Form1.box(box).enabled) << box;
    }
}

// The box name becomes the test-name suffix, e.g.
// Boxes/CaptionBoxTest.ChangeDisablesItsOwnBoxOnly/Text3.
INSTANTIATE_TEST_SUITE_P(Boxes, CaptionBoxTest, testing::Values(
    CaptionCase{"Text1", window::Text1_Change}, CaptionCase{"Text3", window::Text3_Change},
    CaptionCase{"Text4", window::Text4_Change}),
    [](const auto& info) { return info.param.box; });

}  // namespace
