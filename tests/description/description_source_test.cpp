// Mistakes in a description source: each stops the writer with a message
// that says where (file, line, column, key path) and what is wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tools/description_source.h"

namespace {

const std::string validSource =
    "[header]\n"
    "header_byte = 16\n"
    "form_id = \"{8D02408B-B8BE-4295-A976-01298BCE3E57}\"\n"
    "interface_id = \"{43D54573-C260-454B-BACF-86E86F011683}\"\n"
    "class_id = \"{F5C336CE-B13D-4C3A-B1A7-AEAE4CB5F209}\"\n"
    "[form]\n"
    "name = \"Form1\"\n"
    "class = \"Form\"\n"
    "index = 0\n"
    "[[controls]]\n"
    "name = \"h\"\n"
    "class = \"TextBox\"\n"
    "index = 11\n";

// One broken source: the first occurrence of replace in validSource is swapped for with, and an
// empty with simply deletes the piece, as MissingIndex does with the control's index line.
struct SourceCase {
    const char* name;
    std::string replace;   // a piece of the valid source ...
    std::string with;      // ... and what stands there instead
    std::string expected;  // the message after "<folder>/test.toml:"
};

// The last lines of the form and of the control; appending after them adds a key to that same
// table. font is left without its closing brace so each case can finish the inline table its own
// way.
const std::string endOfForm = "index = 0\n";
const std::string endOfControl = "index = 11\n";
const std::string font = "Font = { Name = \"宋体\", Charset = 134, Weight = 700";

// Columns are 1-based and point at the offending value, key or element: in "Rect = [0, 0, 70000,
// 0]" the 7 of 70000 is the fifteenth character, hence 14:15. PropertyOfAnotherClass gives the
// same message as UnknownProperty, so a property is judged only against the control's own class.
const SourceCase sourceCases[] = {
    {"UnknownTopLevelKey", endOfControl, endOfControl + "[extra]\n",
     "14:2: extra: unknown key; expected header, form or controls"},
    {"UnknownHeaderKey", "header_byte", "headerbyte",
     "2:1: header.headerbyte: unknown key; expected header_byte, form_id, interface_id or class_id"},
    {"MalformedGuid", "{8D02408B-B8BE-", "{8D02408B+B8BE-",
     "3:11: header.form_id: expected a GUID such as {8D02408B-B8BE-4295-A976-01298BCE3E57}"},
    {"MissingIndex", endOfControl, "", "10:1: controls[0] (h): missing key 'index'"},
    {"UnknownClass", "\"TextBox\"", "\"ListBox\"", "12:9: controls[0] (h).class: unknown class 'ListBox'"},
    {"UnknownProperty", endOfControl, endOfControl + "Fonts = 1\n",
     "14:1: controls[0] (h).Fonts: unknown property of class TextBox"},
    {"PropertyOfAnotherClass", endOfControl, endOfControl + "Interval = 1000\n",
     "14:1: controls[0] (h).Interval: unknown property of class TextBox"},
    {"WrongType", endOfControl, endOfControl + "Rect = \"wide\"\n",
     "14:8: controls[0] (h).Rect: expected an array, found string"},
    {"ShortRectangle", endOfControl, endOfControl + "Rect = [1, 2, 3]\n",
     "14:8: controls[0] (h).Rect: expected 4 integers, found 3"},
    {"RectangleOutOfRange", endOfControl, endOfControl + "Rect = [0, 0, 70000, 0]\n",
     "14:15: controls[0] (h).Rect[2]: 70000 is out of range -32768 to 32767"},
    {"ColourOutOfRange", endOfControl, endOfControl + "BackColor = [192, 256, 255]\n",
     "14:19: controls[0] (h).BackColor[1]: 256 is out of range 0 to 255"},
    {"NegativeTabIndex", endOfControl, endOfControl + "TabIndex = -1\n",
     "14:12: controls[0] (h).TabIndex: -1 is out of range 0 to 65535"},
    {"FontWithoutSize", endOfControl, endOfControl + font + " }\n",
     "14:8: controls[0] (h).Font: missing key 'Size'"},
    {"FontWithUnknownKey", endOfControl, endOfControl + font + ", Size = 24, Bold = true }\n",
     "14:63: controls[0] (h).Font.Bold: unknown key; expected Name, Charset, Weight or Size"},
    {"FontSizeNotPositive", endOfControl, endOfControl + font + ", Size = 0 }\n",
     "14:59: controls[0] (h).Font.Size: a font size must be above 0 and at most 429496 points"},
    {"BooleanAsText", endOfForm, endOfForm + "MaxButton = \"no\"\n",
     "10:13: form (Form1).MaxButton: expected a Boolean or an integer, found string"},
    {"TomlSyntax", endOfControl, endOfControl + "Text = \"0\n", ""},  // toml++'s own words
};

class SourceErrors : public testing::TestWithParam<SourceCase> {
protected:
    // Returns the message of a SourceError, or "no error" when parsing succeeds, so a source that
    // wrongly parses shows up as a plain mismatch; an exception of any other type escapes to the
    // test.
    static std::string errorOf(const std::string& text, const std::string& sourcePath) {
        try {
            tools::parseDescriptionSource(text, sourcePath);
        } catch (const tools::SourceError& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_P(SourceErrors, NameTheirPlaceAndProblem) {
    const SourceCase& c = GetParam();
    std::string text = validSource;
    const auto at = text.find(c.replace);
    // Stops here if the piece is absent; replacing at npos would throw out_of_range instead of
    // naming the case.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.replace.size(), c.with);
    const std::string sourcePath = testing::TempDir() + "test.toml";
    const std::string message = errorOf(text, sourcePath);
    // toml++ words its own syntax errors, so that case checks only the file and line prefix; rfind
    // with position 0 is a starts-with test.
    if (c.expected.empty())
        EXPECT_EQ(message.rfind(sourcePath + ":14:", 0), 0u) << message;
    else
        EXPECT_EQ(message, sourcePath + ":" + c.expected);
}

INSTANTIATE_TEST_SUITE_P(Source, SourceErrors, testing::ValuesIn(sourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string withIcon(const std::string& path) {
    std::string text = validSource;
    text.replace(text.find(endOfForm), endOfForm.size(), endOfForm + "Icon = \"" + path + "\"\n");
    return text;
}

TEST(SourcePictures, ReadRelativeToTheSource) {
    const std::string folder = testing::TempDir();
    const std::vector<std::uint8_t> bytes{0, 0, 1, 0, 0xFF};
    // The temporary stream is destroyed at the end of this statement, so the five bytes are on
    // disk before parsing. They need not form a real icon: the payload must come back byte for
    // byte.
    std::ofstream(folder + "tiny.ico", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 5);
    const auto source = tools::parseDescriptionSource(withIcon("tiny.ico"), folder + "test.toml");
    const auto* icon = source.description.form.get<format::Picture>("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(icon->payload.begin(), icon->payload.end()), bytes);
}

TEST(SourcePictures, MissingFileNamesItsPath) {
    const std::string folder = testing::TempDir();
    try {
        tools::parseDescriptionSource(withIcon("nowhere.ico"), folder + "test.toml");
        FAIL() << "a missing picture file was accepted";
    } catch (const tools::SourceError& error) {
        EXPECT_EQ(std::string(error.what()), folder + "test.toml:10:8: form (Form1).Icon: picture file: cannot open " +
                                                 folder + "nowhere.ico");
    }
}

}  // namespace
