// A time field that loses the focus is rewritten as a whole number from 0 to
// its bound: 23 for h, 59 for m and s.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/window/fake_runtime.h"
#include "window/form1.h"

namespace {

using fake::journal;

// Maps each time-field name to its LostFocus handler, so the parametrised tests can pick the
// handler from the field string.
const std::map<std::string, forms::Handler> LostFocus = {
    {"h", window::h_LostFocus}, {"m", window::m_LostFocus}, {"s", window::s_LostFocus}};

// The h and m-or-s results differ only where the bound matters. For example, "24" stays 24 in m or
// s but becomes 23 in h.
struct FieldCase {
    std::string label;
    std::string text;
    std::string inHours;              // what h ends with
    std::string inMinutesOrSeconds;   // what m or s ends with
};

void PrintTo(const FieldCase& row, std::ostream* out) { *out << row.label; }

// The expected results read each text as its leading number: "12abc" keeps 12, "5.9" floors to 5,
// and "1e3" is a thousand clipped to the bound. A text with no leading number ends as 0.
const FieldCase FieldCases[] = {
    {"zero", "0", "0", "0"},
    {"in_range", "12", "12", "12"},
    {"empty", "", "0", "0"},
    {"letters", "abc", "0", "0"},
    {"digits_then_letters", "12abc", "12", "12"},
    {"fraction", "5.9", "5", "5"},
    {"fraction_above_hours", "23.9", "23", "23"},
    {"small_negative_fraction", "-0.5", "0", "0"},
    {"negative", "-7", "0", "0"},
    {"hours_bound", "23", "23", "23"},
    {"above_hours_bound", "24", "23", "24"},
    {"minutes_bound", "59", "23", "59"},
    {"above_minutes_bound", "60", "23", "59"},
    {"far_above", "99", "23", "59"},
    {"leading_zeros", "007", "7", "7"},
    {"twenty_nines", std::string(20, '9'), "23", "59"},
    {"four_hundred_nines", std::string(400, '9'), "23", "59"},
    {"leading_blank", " 12", "12", "12"},
    {"negative_zero", "-0", "0", "0"},
    {"exponent", "1e3", "23", "59"},
    {"huge_negative_exponent_form", "-1e400", "0", "0"},
    {"full_width_digits", "\xef\xbc\x91\xef\xbc\x92", "0", "0"},
};

class NormalisationTest : public fake::FormTest,
                          public testing::WithParamInterface<std::tuple<std::string, FieldCase>> {};

TEST_P(NormalisationTest, EndsAsAWholeNumberInRange) {
    const std::string& field = std::get<0>(GetParam());
    const FieldCase& row = std::get<1>(GetParam());
    // Written to the member directly, so the journal holds only what the handler does.
    Form1.box(field).text = row.text;

    LostFocus.at(field)(Form1);

    EXPECT_EQ(field == "h" ? row.inHours : row.inMinutesOrSeconds, Form1.box(field).text);
    // Only its own text: three reads, and a write in the first step and at
    // most one more.
    const auto reads = std::count(journal.begin(), journal.end(), "get " + field + ".Text");
    const auto writes = std::count_if(journal.begin(), journal.end(), [&](const std::string& entry) {
        return entry.starts_with("set " + field + ".Text=");
    });
    EXPECT_EQ(3, reads);
    EXPECT_TRUE(writes == 1 || writes == 2) << writes << " writes";
    // Requiring the journal size to equal reads plus writes means the handler touched nothing
    // else: no Locked, no Enabled and no other box.
    EXPECT_EQ(journal.size(), static_cast<std::size_t>(reads + writes));
}

// Every case runs against each of the three fields, with names such as h_fraction_above_hours.
INSTANTIATE_TEST_SUITE_P(Fields, NormalisationTest, testing::Combine(testing::Values("h", "m", "s"),
                                                                    testing::ValuesIn(FieldCases)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param).label;
                         });

struct OrderCase {
    std::string field;
    std::string text;
    std::vector<std::string> journal;
};

void PrintTo(const OrderCase& row, std::ostream* out) { *out << row.field << " holding " << row.text; }

class NormalisationOrderTest : public fake::FormTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(NormalisationOrderTest, ReadsAfreshForEveryStep) {
    Form1.box(GetParam().field).text = GetParam().text;
    LostFocus.at(GetParam().field)(Form1);
    EXPECT_EQ(GetParam().journal, journal);
}

// Tracing "99" in h: the first step writes 99 unchanged. The second reads 99 and writes nothing,
// since it is not below 0. The third reads it again and writes the bound, 23.
INSTANTIATE_TEST_SUITE_P(Steps, NormalisationOrderTest, testing::Values(
    // Floored to -1 first, then raised to 0; the last step reads 0 and writes nothing.
    OrderCase{"s", "-0.5", {"get s.Text", "set s.Text=-1", "get s.Text", "set s.Text=0", "get s.Text"}},
    OrderCase{"h", "99", {"get h.Text", "set h.Text=99", "get h.Text", "get h.Text", "set h.Text=23"}},
    // The first write is made even where it changes nothing.
    OrderCase{"m", "12", {"get m.Text", "set m.Text=12", "get m.Text", "get m.Text"}}));

// Texts a user could leave in a field, and worse: signs, blanks, exponents
// beyond a double's range, control characters, other scripts' digits, invalid
// UTF-8 and very long texts. Fixed seed, so every run sees the same texts.
std::vector<std::string> AwkwardTexts() {
    // The fixed edge texts come first, and the 3000 generated texts are appended after them.
    std::vector<std::string> texts = {
        "1e400", "-1e400", "1e-400", "-1e-400", "1e99999999999999999999", "-0", "+0", ".", "-.", "e5", "1e", "1e+",
        " \t 7", "\n7", std::string("\0" "7", 2), "\xd9\xa3" /* Arabic-Indic 3 */, "\xe3\x80\x80" "5" /* ideographic
        space */, "\xff\xfe", "\xc0\x80", "1\xe2\x80\x8b" "2", "nan", "inf", "-inf", "0x1p3", "1,000",
        std::string(100000, '9'), "0." + std::string(100000, '0') + "1", "-" + std::string(100000, '9'),
        std::string(100000, ' ') + "5", std::string(100000, '\xff')};
    const std::vector<std::string> tokens = {
        "+", "-", ".", "e", "E", "0", "5", "9", "99999999999", " ", "\t", "\n", "\x01", "\x7f", "abc",
        "\xef\xbc\x91", "\xd9\xa3", "\xe3\x80\x80", "\xff", "\xe4\xb8", std::string(1, '\0'), "e400", "e-400"};
    std::mt19937 random(1214);
    // pick(count) draws uniformly from 0 to count - 1, so count must be above 0; every call here
    // passes at least 2.
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto digits = [&](std::size_t most) {
        // The run holds 0 to most digits, so it may be empty, which leaves a sign or point with
        // nothing after it.
        std::string run(pick(most + 1), '0');
        for (char& digit : run) digit = static_cast<char>('0' + pick(10));
        return run;
    };
    // The shape is chosen by i % 3. The first is 1 to 12 tokens. The second is up to 32 random
    // bytes. The third is 0 to 2 blanks, then a '+', '-' or blank, up to 700 digits, and an
    // optional fraction and exponent.
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        if (i % 3 == 0) {
            for (std::size_t n = 1 + pick(12); n > 0; --n) text += tokens[pick(tokens.size())];
        } else if (i % 3 == 1) {
            // pick(256) covers every byte value, including 0 and bytes that form no valid UTF-8.
            for (std::size_t n = pick(33); n > 0; --n) text += static_cast<char>(pick(256));
        } else {
            text = std::string(pick(3), ' ') + std::string("+- ").substr(pick(3), 1) + digits(700);
            if (pick(2)) text += "." + digits(50);
            if (pick(2)) {
                // The exponent has an 'e' or 'E', a sign and up to 25 digits, far past a double's
                // range, or no digits at all.
                text += std::string("eE").substr(pick(2), 1) + std::string("+-").substr(pick(2), 1) + digits(25);
            }
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

// One form per field is reused across all texts. Each text is written straight into the member.
// The journal is cleared before every run, so it does not grow across thousands of runs.
TEST(NormalisationProperty, AnyTextEndsAsAWholeNumberFromZeroToTheBound) {
    const std::vector<std::string> texts = AwkwardTexts();
    const std::map<std::string, int> bounds = {{"h", 23}, {"m", 59}, {"s", 59}};
    for (const auto& [field, bound] : bounds) {
        std::set<std::string> allowed;
        // The set is built with std::to_string, so "07", "+7" or " 7" are not in it and count as
        // failures.
        for (int value = 0; value <= bound; ++value) allowed.insert(std::to_string(value));
        fake::FakeForm Form1;
        for (const std::string& text : texts) {
            journal.clear();
            Form1.box(field).text = text;
            // The ASSERT stops at the first failing text. PrintToString shows the text with
            // control and non-printable bytes escaped, so the message stays readable.
            ASSERT_NO_THROW(LostFocus.at(field)(Form1)) << field << " holding " << testing::PrintToString(text);
            ASSERT_TRUE(allowed.contains(Form1.box(field).text))
                << field << " holding " << testing::PrintToString(text) << " ends as " << Form1.box(field).text;
        }
    }
}

}  // namespace
