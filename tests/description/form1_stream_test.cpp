// The stream the build embeds, read back: Form1 and its controls hold the
// window's values, and records whose bytes are known stand in it byte for
// byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/format/stream.h"

namespace {

using format::Colour;
using format::ControlClass;
using format::ControlRect;
using format::ObjectRecord;

using ByteVector = std::vector<std::uint8_t>;

// Reads the whole file; a file that cannot be opened yields an empty vector, not an error, so the
// checks on its content fail instead.
ByteVector readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class Form1Stream : public testing::Test {
protected:
    // Reads and parses the stream once for every test of the suite. FAIL() here only returns from
    // this function, leaving description null, and SetUp then stops each test with its own
    // message.
    static void SetUpTestSuite() {
        stream = new ByteVector(readFile(ZORVATEL_DESCRIPTION_STREAM));
        auto result = format::read(*stream);
        if (auto* error = std::get_if<format::ReadError>(&result))
            FAIL() << error->message;
        // Moving the variant lets std::get move the Description out rather than copy it.
        description = new format::Description(std::get<format::Description>(std::move(result)));
    }
    static void TearDownTestSuite() {
        delete description;
        delete stream;
    }
    void SetUp() override { ASSERT_NE(description, nullptr) << "the stream could not be read"; }

    // Throws rather than returning null, so a missing control fails the test with its name instead
    // of being dereferenced.
    const ObjectRecord& control(const std::string& name) const {
        const ObjectRecord* record = description->control(name);
        if (!record)
            throw std::runtime_error("no control " + name);
        return *record;
    }

    // True when the bytes occur anywhere in the stream as one contiguous run; their position is
    // not checked. An empty pattern matches any non-empty stream.
    static bool holds(const ByteVector& bytes) {
        return std::search(stream->begin(), stream->end(), bytes.begin(), bytes.end()) != stream->end();
    }

    static inline ByteVector* stream = nullptr;
    static inline format::Description* description = nullptr;
};

ByteVector asset(const char* name) { return readFile(std::string(ZORVATEL_ASSETS_DIR) + "/" + name); }

// An absent picture gives an empty vector, so comparing it with a non-empty asset fails rather
// than dereferencing null.
ByteVector payload(const ObjectRecord& record, const char* property) {
    const auto* picture = record.get<format::Picture>(property);
    return picture ? ByteVector(picture->payload.begin(), picture->payload.end()) : ByteVector{};
}

// ------------------------------------------------------------------ header

TEST_F(Form1Stream, HeaderAndExtent) {
    const ByteVector& s = *stream;
    // At least 94 bytes, so every index read below, up to 92, is in range.
    ASSERT_GT(s.size(), 93u);
    EXPECT_EQ(ByteVector(s.begin(), s.begin() + 4), (ByteVector{0xFF, 0xCC, 0x31, 0x00}));
    EXPECT_EQ(s[4], 16);
    // Bytes 53 to 88, thirty-six of them, must all be zero.
    EXPECT_TRUE(std::all_of(s.begin() + 53, s.begin() + 89, [](std::uint8_t b) { return b == 0; }));
    // A little-endian 32-bit count; s[92] is widened first because a byte above 0x7F shifted left
    // by 24 would not fit in an int. Example: bytes 10 27 00 00 give 10000, so the stream must be
    // 10089 bytes long.
    const std::uint32_t extent = s[89] | s[90] << 8 | s[91] << 16 | std::uint32_t(s[92]) << 24;
    // The count covers everything from offset 89 to the end, its own four bytes included.
    EXPECT_EQ(89 + extent, s.size());
    EXPECT_EQ(s.back(), 0x04);
}

TEST_F(Form1Stream, FormIdentifierInGuidLayout) {
    // {8D02408B-B8BE-4295-A976-01298BCE3E57}: the first three fields little-endian.
    const format::Guid expected{0x8B, 0x40, 0x02, 0x8D, 0xBE, 0xB8, 0x95, 0x42,
                                0xA9, 0x76, 0x01, 0x29, 0x8B, 0xCE, 0x3E, 0x57};
    EXPECT_EQ(description->header.formId, expected);
}

// --------------------------------------------------------------- records

TEST_F(Form1Stream, RecordsInRisingIndexWithFiveUnused) {
    struct Entry {
        const char* name;
        int index;
        ControlClass controlClass;
    };
    // Stored order, not sorted: the list jumps from index 4 to 6, so no record uses 5.
    const Entry expected[] = {
        {"Timer2", 1, ControlClass::Timer},           {"Text4", 2, ControlClass::TextBox},
        {"Text3", 3, ControlClass::TextBox},          {"Text2", 4, ControlClass::TextBox},
        {"Text1", 6, ControlClass::TextBox},          {"Timer1", 7, ControlClass::Timer},
        {"Command1", 8, ControlClass::CommandButton}, {"s", 9, ControlClass::TextBox},
        {"m", 10, ControlClass::TextBox},             {"h", 11, ControlClass::TextBox},
        {"Image1", 12, ControlClass::Image},          {"Label4", 13, ControlClass::Label},
        {"Label3", 14, ControlClass::Label},          {"Label2", 15, ControlClass::Label},
        {"Label1", 16, ControlClass::Label},
    };
    EXPECT_EQ(description->form.name, "Form1");
    EXPECT_EQ(description->form.index, 0);
    EXPECT_EQ(description->form.controlClass, ControlClass::Form);
    // Checked with ASSERT so the loop below never reads past the end of controls.
    ASSERT_EQ(description->controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ObjectRecord& record = description->controls[i];
        EXPECT_EQ(record.name, expected[i].name);
        EXPECT_EQ(record.index, expected[i].index) << expected[i].name;
        EXPECT_EQ(record.controlClass, expected[i].controlClass) << expected[i].name;
    }
}

TEST_F(Form1Stream, FormProperties) {
    const ObjectRecord& form = description->form;
    const ByteVector icon = asset("zorvatel.ico");
    // A missing asset reads as empty; pinning its size keeps the picture checks from comparing two
    // empty vectors.
    ASSERT_EQ(icon.size(), 4286u);
    EXPECT_EQ(*form.get<std::string>("Caption"), "Zorvatel");
    EXPECT_EQ(*form.get<Colour>("BackColor"), (Colour{255, 255, 128, 0}));
    EXPECT_EQ(*form.get<std::uint8_t>("MousePointer"), 14);
    EXPECT_EQ(*form.get<std::string>("Reserved"), "B");
    EXPECT_EQ(*form.get<std::uint8_t>("BorderStyle"), 1);
    EXPECT_EQ(*form.get<std::string>("LinkTopic"), "Form1");
    EXPECT_EQ(*form.get<std::uint8_t>("MaxButton"), 0);
    EXPECT_EQ(*form.get<format::ClientRect>("ClientRect"), (format::ClientRect{45, 375, 9990, 6285}));
    EXPECT_EQ(*form.get<std::uint8_t>("StartUpPosition"), 1);
    EXPECT_EQ(payload(form, "Icon"), icon);
    EXPECT_EQ(payload(form, "MouseIcon"), icon);
    // Exactly the eleven properties checked above, so any extra one stored for the form fails.
    EXPECT_EQ(form.properties.size(), 11u);
}

// One text box's expected values; an empty optional means the property must be absent from the
// record.
struct TextBoxCase {
    const char* name;
    ControlRect rect;
    std::optional<Colour> foreColour;  // nullopt: the class default, not stored
    std::optional<std::string> text;   // nullopt: empty, not stored
    std::uint16_t tabIndex;
    std::uint16_t weight;
    // Example: 240000 is 24 points and 142500 is 14.25.
    std::uint32_t size;  // ten-thousandths of a point
};

// Shares the stream read once by Form1Stream, with one test instance per case.
class TextBoxes : public Form1Stream, public testing::WithParamInterface<TextBoxCase> {};

constexpr Colour captionText{128, 128, 255, 0};
constexpr Colour black{0, 0, 0, 0};

const TextBoxCase textBoxCases[] = {
    {"Text4", {1560, 2400, 6495, 495}, captionText, "            请在下方输入计时时间", 10, 400, 142500},
    {"Text3", {0, 1440, 2175, 855}, captionText, "到时后我要", 9, 700, 180000},
    {"Text2", {2160, 1320, 2175, 1095}, std::nullopt, std::nullopt, 8, 700, 240000},
    {"Text1", {2640, 240, 5295, 645}, captionText, "   Zorvatel", 7, 700, 262500},
    {"s", {6720, 3240, 1695, 1095}, std::nullopt, "0", 5, 700, 240000},
    {"m", {3960, 3240, 1695, 1095}, black, "0", 4, 700, 240000},
    {"h", {1200, 3240, 1695, 1095}, black, "0", 3, 700, 240000},
};

TEST_P(TextBoxes, HoldTheirValues) {
    const TextBoxCase& c = GetParam();
    const ObjectRecord& box = control(c.name);
    EXPECT_EQ(*box.get<Colour>("BackColor"), (Colour{192, 192, 255, 0}));
    // An absent Rect compares as a default ControlRect, so the case's rectangle still decides the
    // result.
    EXPECT_EQ(box.get<ControlRect>("Rect") ? *box.get<ControlRect>("Rect") : ControlRect{}, c.rect);
    const Colour* foreColour = box.get<Colour>("ForeColor");
    // Turning the pointer into an optional lets one comparison cover both an absent colour and a
    // wrong one.
    EXPECT_EQ(foreColour ? std::optional(*foreColour) : std::nullopt, c.foreColour);
    const std::string* text = box.get<std::string>("Text");
    EXPECT_EQ(text ? std::optional(*text) : std::nullopt, c.text);
    EXPECT_EQ(*box.get<std::uint16_t>("TabIndex"), c.tabIndex);
    // Positional in the order version, charset, attributes, weight, size, face; only weight and
    // size vary between the boxes.
    const format::Font expectedFont{1, 134, 0, c.weight, c.size, "宋体"};
    EXPECT_EQ(*box.get<format::Font>("Font"), expectedFont);
}

INSTANTIATE_TEST_SUITE_P(Form1, TextBoxes, testing::ValuesIn(textBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1Stream, Command1) {
    const ObjectRecord& button = control("Command1");
    EXPECT_EQ(*button.get<std::string>("Caption"), "开始/停止");
    EXPECT_EQ(*button.get<Colour>("BackColor"), (Colour{255, 255, 192, 0}));
    EXPECT_EQ(*button.get<ControlRect>("Rect"), (ControlRect{3840, 4680, 1935, 975}));
    EXPECT_EQ(*button.get<std::uint16_t>("TabIndex"), 6);
    EXPECT_EQ(*button.get<std::uint8_t>("Style"), 1);
    EXPECT_EQ(payload(button, "Picture"), asset("picture.gif"));
}

TEST_F(Form1Stream, Image1) {
    const ObjectRecord& image = control("Image1");
    // The rectangle starts left of and above the form's origin; the negative values must come back
    // unchanged.
    EXPECT_EQ(*image.get<ControlRect>("Rect"), (ControlRect{-2880, -5880, 16200, 20250}));
    const ByteVector picture = asset("picture.gif");
    // Without this, an absent picture and an unreadable asset would both be empty and compare
    // equal.
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(payload(image, "Picture"), picture);
}

TEST_F(Form1Stream, Timer1) {
    const ObjectRecord& timer = control("Timer1");
    EXPECT_EQ(*timer.get<std::uint32_t>("Interval"), 1000u);
    // A timer stores its position as separate 32-bit Left and Top values, not as a Rect.
    EXPECT_EQ(*timer.get<std::int32_t>("Left"), 17280);
    EXPECT_EQ(*timer.get<std::int32_t>("Top"), 7680);
}

// The twelve tab indices are 0 to 11, and in rising order they give the
// focus order h, m, s, Command1, Text1, Text2, Text3, Text4.
TEST_F(Form1Stream, TabIndicesGiveTheFocusOrder) {
    std::vector<std::pair<std::uint16_t, std::string>> order;
    for (const ObjectRecord& record : description->controls) {
        // Records without a TabIndex are left out entirely, not counted.
        if (const auto* tab = record.get<std::uint16_t>("TabIndex"))
            order.emplace_back(*tab, record.name);
    }
    // Sorting the pairs orders them by tab index, then by name.
    std::sort(order.begin(), order.end());
    ASSERT_EQ(order.size(), 12u);
    std::vector<std::string> focusable;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Index i at position i means the indices run 0 to 11 with no gap or repeat.
        EXPECT_EQ(order[i].first, i);
        // Labels are dropped from the focus list, though their indices still count toward 0 to 11;
        // rfind at 0 is a starts-with test.
        if (order[i].second.rfind("Label", 0) != 0)
            focusable.push_back(order[i].second);
    }
    EXPECT_EQ(focusable, (std::vector<std::string>{"h", "m", "s", "Command1", "Text1", "Text2", "Text3", "Text4"}));
}

// ----------------------------------------------------------- raw bytes

struct BytesCase {
    const char* name;
    ByteVector bytes;
};

class KnownRecords : public Form1Stream, public testing::WithParamInterface<BytesCase> {};

// Each run must occur somewhere in the stream; neither its offset nor the record's position is
// checked.
const BytesCase knownRecords[] = {
    {"RecordOfH",
     {0x36, 0x00, 0x00, 0x00, 0x0B, 0x01, 0x00, 0x68, 0x00, 0x02, 0x02, 0xC0, 0xC0, 0xFF,
      0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x04, 0xB0, 0x04, 0xA8, 0x0C, 0x9F, 0x06, 0x47,
      0x04, 0x0B, 0x01, 0x00, 0x30, 0x00, 0x12, 0x03, 0x00, 0x2E, 0x01, 0x86, 0x00, 0x00,
      0xBC, 0x02, 0x80, 0xA9, 0x03, 0x00, 0x04, 0xCB, 0xCE, 0xCC, 0xE5, 0xFF,
      0x03}},  // the next-sibling byte: Image1 follows
    {"RecordOfTimer1",
     {0x1F, 0x00, 0x00, 0x00, 0x07, 0x06, 0x00, 'T', 'i', 'm', 'e', 'r', '1', 0x00, 0x0B, 0x03,
      0xE8, 0x03, 0x00, 0x00, 0x07, 0x80, 0x43, 0x00, 0x00, 0x08, 0x00, 0x1E, 0x00, 0x00, 0xFF}},
    {"CaptionOfCommand1", {0x01, 0x09, 0x00, 0xBF, 0xAA, 0xCA, 0xBC, 0x2F, 0xCD, 0xA3, 0xD6, 0xB9, 0x00}},
    {"RectangleOfImage1", {0x03, 0xC0, 0xF4, 0x08, 0xE9, 0x48, 0x3F, 0x1A, 0x4F}},
    {"NameAndBackColorOfForm1", {'F', 'o', 'r', 'm', '1', 0x00, 0x0D, 0x01, 0x08, 0x00, 'Z', 'o', 'r', 'v',
                                  'a', 't', 'e', 'l', 0x00, 0x03, 0xFF, 0xFF, 0x80, 0x00}},
};

TEST_P(KnownRecords, StandInTheStream) {
    EXPECT_TRUE(holds(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(Form1, KnownRecords, testing::ValuesIn(knownRecords),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
