// Writing and reading back: the round trip, the class defaults the writer
// leaves out, and the descriptions it refuses.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/format/stream.h"
#include "tests/format/form1_fixture.h"
#include "tests/format/stream_bytes.h"

namespace format {
namespace {

using fixture::ByteVector;

// The descriptions built from these buffers hold views into them. Keeping them at namespace scope
// means they outlive every test.
const ByteVector icon{0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x20, 0x20};
const ByteVector picture{'G', 'I', 'F', '8', '9', 'a', 0x38, 0x04, 0x46, 0x05, 0x3B};

// A failed read is recorded and an empty Description returned, so the test goes on to report its
// own mismatches instead of stopping.
Description readOrFail(const ByteVector& stream) {
    auto result = read(stream);
    if (auto* error = std::get_if<ReadError>(&result)) ADD_FAILURE() << error->message;
    return std::holds_alternative<Description>(result) ? std::get<Description>(std::move(result)) : Description{};
}

TEST(RoundTrip, WriteReadWriteIsByteIdentical) {
    const Description form1 = fixture::form1(icon, picture);
    const ByteVector stream = write(form1);
    const Description read = readOrFail(stream);
    EXPECT_EQ(read, form1);
    // Comparing bytes as well as descriptions shows that reading loses nothing the writer needs.
    EXPECT_EQ(write(read), stream);
}

// The payload range must lie wholly within `stream`'s buffer, so `read` is only usable while
// `stream` lives.
TEST(RoundTrip, PicturesAreViewsIntoTheStream) {
    const ByteVector stream = write(fixture::form1(icon, picture));
    const Description read = readOrFail(stream);
    const Picture* image = read.control("Image1")->get<Picture>("Picture");
    ASSERT_NE(image, nullptr);
    EXPECT_GE(image->payload.data(), stream.data());
    EXPECT_LE(image->payload.data() + image->payload.size(), stream.data() + stream.size());
}

// control() answers nullptr for a name with no record. find() answers nullptr for a property not
// stored. get<T>() answers nullptr when the value is of another kind, as with Left read as a byte.
TEST(RoundTrip, RecordsAnswerByPropertyName) {
    const Description read = readOrFail(write(fixture::form1(icon, picture)));
    const ObjectRecord* text4 = read.control("Text4");
    ASSERT_NE(text4, nullptr);
    EXPECT_EQ(*text4->get<std::string>("Text"), "            请在下方输入计时时间");
    EXPECT_EQ(text4->get<Font>("Font")->size, 142500u);
    EXPECT_EQ(read.control("Text2")->find("Text"), nullptr) << "an empty text is not stored";
    EXPECT_EQ(read.control("s")->find("ForeColor"), nullptr) << "s keeps the window-text colour";
    EXPECT_EQ(*read.form.get<std::uint8_t>("MaxButton"), 0);
    EXPECT_EQ(*read.control("Timer1")->get<std::int32_t>("Left"), 17280);
    EXPECT_EQ(read.control("Timer1")->get<std::uint8_t>("Left"), nullptr) << "Left holds an s32";
    EXPECT_EQ(read.control("Label9"), nullptr);
}

// A property set to its class default is left out: the stream is the same as
// without it.
struct DefaultCase {
    // The name is used only as the generated test name.
    const char* name;
    ControlClass controlClass;
    std::string_view property;
    // A value equal to the class default, which the writer must drop.
    Value value;
};

class DefaultIsNotWritten : public ::testing::TestWithParam<DefaultCase> {};

// Both descriptions start from the small window and differ only in the one property under test.
TEST_P(DefaultIsNotWritten, StreamEqualsTheOneWithoutTheProperty) {
    const DefaultCase& c = GetParam();
    Description without = fixture::small(icon);
    Description with = without;
    // For the form, both sides get a bare Form1 record, so the small window's own caption and icon
    // do not enter either stream.
    if (c.controlClass == ControlClass::Form) {
        without.form = fixture::record(0, "Form1", ControlClass::Form, {});
        with.form = fixture::record(0, "Form1", ControlClass::Form, {{c.property, c.value}});
    } else {
        // Index 20 rises above h's 11, so the appended control passes the writer's index check.
        without.controls.push_back(fixture::record(20, "x", c.controlClass, {}));
        with.controls.push_back(fixture::record(20, "x", c.controlClass, {{c.property, c.value}}));
    }
    EXPECT_EQ(write(with), write(without));
}

INSTANTIATE_TEST_SUITE_P(
    ClassDefaults, DefaultIsNotWritten,
    ::testing::Values(
        DefaultCase{"FormCaption", ControlClass::Form, "Caption", std::string()},
        DefaultCase{"FormBackColor", ControlClass::Form, "BackColor", Colour::system(15)},
        DefaultCase{"FormMaxButton", ControlClass::Form, "MaxButton", std::uint8_t{1}},
        DefaultCase{"FormStartUpPosition", ControlClass::Form, "StartUpPosition", std::uint8_t{3}},
        DefaultCase{"TextBoxForeColor", ControlClass::TextBox, "ForeColor", Colour::system(8)},
        DefaultCase{"TextBoxText", ControlClass::TextBox, "Text", std::string()},
        DefaultCase{"TextBoxFont", ControlClass::TextBox, "Font",
                    Font{.version = 1, .charset = 134, .attributes = 0, .weight = 400, .size = 90000, .face = "宋体"}},
        DefaultCase{"ButtonStyle", ControlClass::CommandButton, "Style", std::uint8_t{0}},
        DefaultCase{"LabelBackColor", ControlClass::Label, "BackColor", Colour::system(15)},
        DefaultCase{"TimerInterval", ControlClass::Timer, "Interval", std::uint32_t{0}},
        DefaultCase{"ImageRect", ControlClass::Image, "Rect", ControlRect{}}),
    [](const auto& info) { return std::string(info.param.name); });

// Descriptions the reader could not take back.
struct RefusedCase {
    const char* name;
    std::function<void(Description&)> change;
    const char* message;
};

class WriteRefuses : public ::testing::TestWithParam<RefusedCase> {};

// Every case must throw WriteError with exactly the given message. A write that returns is a
// failure.
TEST_P(WriteRefuses, WithAMessageNamingTheRecord) {
    Description description = fixture::small(icon);
    GetParam().change(description);
    try {
        write(description);
        ADD_FAILURE() << "written";
    } catch (const WriteError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// The small window's controls are Timer1 then h, so h is at position 1.
ObjectRecord& h(Description& d) { return d.controls.at(1); }

// h's properties stand in code order: 0 BackColor, 1 ForeColor, 2 Rect, 3 Text, 4 TabIndex, 5
// Font. Timer1's position 2 is Top (0x08). Indices must rise strictly from the form's 0, so giving
// h 7 repeats Timer1's index, and giving Timer1 0 repeats the form's.
INSTANTIATE_TEST_SUITE_P(
    BrokenDescriptions, WriteRefuses,
    ::testing::Values(
        RefusedCase{"ValueOfTheWrongKind", [](Description& d) { h(d).properties.at(0).value = std::uint32_t{5}; },
                    "h.BackColor: the value is not of the property's kind"},
        RefusedCase{"CodeOutsideTheClassTable", [](Description& d) { d.controls.at(0).properties.at(2).code = 0x09; },
                    "Timer1: property code 0x09 is not in the Timer class's table"},
        RefusedCase{"PropertyGivenTwice",
                    [](Description& d) { h(d).properties.push_back(h(d).properties.at(4)); },
                    "h: property TabIndex (0x12) is given twice"},
        RefusedCase{"IndexNotRising", [](Description& d) { h(d).index = 7; },
                    "h: record index 7 does not rise above the previous index 7"},
        RefusedCase{"FirstControlWithIndexZero", [](Description& d) { d.controls.at(0).index = 0; },
                    "Timer1: record index 0 does not rise above the previous index 0"},
        RefusedCase{"FormIndexNotZero", [](Description& d) { d.form.index = 1; },
                    "Form1: the form's record index must be 0, not 1"},
        RefusedCase{"FormOfAnotherClass", [](Description& d) { d.form.controlClass = ControlClass::Label; },
                    "Form1: the form's record must be of class Form, not Label"},
        RefusedCase{"ControlOfClassForm",
                    [](Description& d) { d.controls.at(0) = fixture::record(7, "Timer1", ControlClass::Form, {}); },
                    "Timer1: a control cannot be of class Form"},
        RefusedCase{"UnknownClass", [](Description& d) { h(d).controlClass = static_cast<ControlClass>(0x07); },
                    "h: class code 0x07 is not a known class"},
        RefusedCase{"NoControls", [](Description& d) { d.controls.clear(); },
                    "Form1: a form without controls cannot be written"},
        RefusedCase{"TextOutsideCodePage936", [](Description& d) { h(d).properties.at(3).value = std::string("\U0001F600"); },
                    "h.Text: the text is not UTF-8 or holds a character code page 936 cannot store"},
        RefusedCase{"TextNotUtf8", [](Description& d) { h(d).name = "h\xC3"; },
                    "h\xC3 name: the text is not UTF-8 or holds a character code page 936 cannot store"},
        RefusedCase{"StringTooLong", [](Description& d) { h(d).properties.at(3).value = std::string(65536, 'x'); },
                    "h.Text: a text of 65536 bytes is longer than the 65535 a string can hold"},
        RefusedCase{"FaceNameTooLong",
                    [](Description& d) { std::get<Font>(h(d).properties.at(5).value).face = std::string(256, 'a'); },
                    "h.Font: a face name of 256 bytes is longer than the 255 a font record can hold"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace format
