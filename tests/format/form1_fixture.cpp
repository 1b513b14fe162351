/*
 * Builds Description values in memory for the format tests: form1 lays out Form1 with fifteen
 * controls in rising index order, and small a form with only Timer1 and h. Every record goes
 * through record, which turns each property name into its code for the record's class, so a name
 * the class does not know throws std::invalid_argument while the fixture is built. The icon and
 * picture bytes come from the caller, and shared helpers keep repeated values such as fonts,
 * timers, labels and the h box the same wherever they appear. The header holds counting byte
 * patterns in place of real identifiers.
 */
#include "tests/format/form1_fixture.h"

#include <stdexcept>

#include "runtime/format/class_tables.h"

namespace format::fixture {
namespace {

constexpr Colour captionBlue{192, 192, 255, 0};
constexpr Colour captionText{128, 128, 255, 0};
constexpr Colour black{0, 0, 0, 0};
constexpr Colour lightYellow{255, 255, 128, 0};

// Every font shares version 1, charset 134, no attributes and the same face; callers give only
// weight and size, such as song(700, 240000) for the time boxes.
Font song(std::uint16_t weight, std::uint32_t size) {
    return Font{.version = 1, .charset = 134, .attributes = 0, .weight = weight, .size = size, .face = "宋体"};
}

// Every timer sits at Left 17280; the two in form1 differ in interval and Top, 500 at 8400 and
// 1000 at 7680.
ObjectRecord timer(std::uint8_t index, std::string name, std::uint32_t interval, std::int32_t top) {
    return record(index, std::move(name), ControlClass::Timer,
                  {{"Interval", interval}, {"Left", std::int32_t{17280}}, {"Top", top}});
}

// A function of its own so form1 and small hold the same h record.
ObjectRecord h() {
    return record(11, "h", ControlClass::TextBox,
                  {{"BackColor", captionBlue},
                   {"ForeColor", black},
                   {"Rect", ControlRect{1200, 3240, 1695, 1095}},
                   {"Text", std::string("0")},
                   {"TabIndex", std::uint16_t{3}},
                   {"Font", song(700, 240000)}});
}

// Labels share left 240, width 1215 and height 375; form1 steps their tops by 480, from 3720 for
// Label1 to 5160 for Label4.
ObjectRecord label(std::uint8_t index, std::string name, std::int16_t top, std::uint16_t tabIndex) {
    // Copied before name is moved into the record, so the caption equals the name.
    std::string caption = name;
    return record(index, std::move(name), ControlClass::Label,
                  {{"Caption", std::move(caption)},
                   {"BackColor", lightYellow},
                   {"Rect", ControlRect{240, top, 1215, 375}},
                   {"TabIndex", tabIndex},
                   {"Font", song(400, 120000)}});
}

Header header() {
    Header header;
    header.headerByte = 16;
    // Three distinct counting patterns, 0x10 to 0x1F, 0x40 to 0x4F and 0x80 to 0x8F, so bytes
    // landing in the wrong identifier show up.
    for (std::uint8_t i = 0; i < 16; ++i) {
        header.formId[i] = static_cast<std::uint8_t>(0x10 + i);
        header.interfaceId[i] = static_cast<std::uint8_t>(0x40 + i);
        header.classId[i] = static_cast<std::uint8_t>(0x80 + i);
    }
    return header;
}

}  // namespace

// Properties keep the order given, each stored under its class's code with the value copied, since
// an initializer_list cannot be moved from; a repeated name is stored twice.
ObjectRecord record(std::uint8_t index, std::string name, ControlClass controlClass,
                    std::initializer_list<std::pair<std::string_view, Value>> properties) {
    ObjectRecord result{.index = index, .name = std::move(name), .controlClass = controlClass, .properties = {}};
    for (const auto& [propertyName, value] : properties) {
        // Lookup is per class: Interval resolves for a Timer but throws for a TextBox.
        const PropertySpec* spec = findProperty(controlClass, propertyName);
        if (!spec) throw std::invalid_argument("no property " + std::string(propertyName));
        result.properties.push_back({spec->code, value});
    }
    return result;
}

// icon is shared by the form's Icon and MouseIcon, picture by Command1 and Image1; index 5 is left
// unused.
Description form1(Bytes icon, Bytes picture) {
    Description description;
    description.header = header();
    description.form = record(0, "Form1", ControlClass::Form,
                              {{"Caption", std::string("Zorvatel")},
                               {"BackColor", lightYellow},
                               {"MousePointer", std::uint8_t{14}},
                               {"Reserved", std::string("B")},
                               {"BorderStyle", std::uint8_t{1}},
                               {"Icon", Picture{icon}},
                               {"LinkTopic", std::string("Form1")},
                               {"MaxButton", std::uint8_t{0}},
                               {"ClientRect", ClientRect{45, 375, 9990, 6285}},
                               {"MouseIcon", Picture{icon}},
                               {"StartUpPosition", std::uint8_t{1}}});
    // Listed in rising index, which is the order the controls vector keeps; Text2 and s store no
    // ForeColor, and Text2 no Text.
    description.controls = {
        timer(1, "Timer2", 500, 8400),
        record(2, "Text4", ControlClass::TextBox,
               {{"BackColor", captionBlue},
                {"ForeColor", captionText},
                {"Rect", ControlRect{1560, 2400, 6495, 495}},
                {"Text", std::string("            请在下方输入计时时间")},
                {"TabIndex", std::uint16_t{10}},
                {"Font", song(400, 142500)}}),
        record(3, "Text3", ControlClass::TextBox,
               {{"BackColor", captionBlue},
                {"ForeColor", captionText},
                {"Rect", ControlRect{0, 1440, 2175, 855}},
                {"Text", std::string("到时后我要")},
                {"TabIndex", std::uint16_t{9}},
                {"Font", song(700, 180000)}}),
        record(4, "Text2", ControlClass::TextBox,
               {{"BackColor", captionBlue},
                {"Rect", ControlRect{2160, 1320, 2175, 1095}},
                {"TabIndex", std::uint16_t{8}},
                {"Font", song(700, 240000)}}),
        record(6, "Text1", ControlClass::TextBox,
               {{"BackColor", captionBlue},
                {"ForeColor", captionText},
                {"Rect", ControlRect{2640, 240, 5295, 645}},
                {"Text", std::string("   Zorvatel")},
                {"TabIndex", std::uint16_t{7}},
                {"Font", song(700, 262500)}}),
        timer(7, "Timer1", 1000, 7680),
        record(8, "Command1", ControlClass::CommandButton,
               {{"Caption", std::string("开始/停止")},
                {"BackColor", Colour{255, 255, 192, 0}},
                {"Rect", ControlRect{3840, 4680, 1935, 975}},
                {"TabIndex", std::uint16_t{6}},
                {"Picture", Picture{picture}},
                {"Style", std::uint8_t{1}}}),
        record(9, "s", ControlClass::TextBox,
               {{"BackColor", captionBlue},
                {"Rect", ControlRect{6720, 3240, 1695, 1095}},
                {"Text", std::string("0")},
                {"TabIndex", std::uint16_t{5}},
                {"Font", song(700, 240000)}}),
        record(10, "m", ControlClass::TextBox,
               {{"BackColor", captionBlue},
                {"ForeColor", black},
                {"Rect", ControlRect{3960, 3240, 1695, 1095}},
                {"Text", std::string("0")},
                {"TabIndex", std::uint16_t{4}},
                {"Font", song(700, 240000)}}),
        h(),
        record(12, "Image1", ControlClass::Image,
               {{"Picture", Picture{picture}}, {"Rect", ControlRect{-2880, -5880, 16200, 20250}}}),
        label(13, "Label4", 5160, 11),
        label(14, "Label3", 4680, 2),
        label(15, "Label2", 4200, 1),
        label(16, "Label1", 3720, 0),
    };
    return description;
}

// A two-control form; Timer1 and h keep their form1 indices 7 and 11, so the indices here are not
// consecutive.
Description small(Bytes icon) {
    Description description;
    description.header = header();
    description.form = record(0, "Form1", ControlClass::Form, {{"Caption", std::string("Hi")}, {"Icon", Picture{icon}}});
    description.controls = {timer(7, "Timer1", 1000, 7680), h()};
    return description;
}

}  // namespace format::fixture
