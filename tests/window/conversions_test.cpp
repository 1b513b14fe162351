/*
 * Tests the number conversions between text and doubles. ReadLenient takes whatever number starts
 * a text and falls back to 0, clamping overflow to ±DBL_MAX. ReadStrict needs the whole text to be
 * a number and otherwise raises forms::RunTimeError, with TypeMismatch for a malformed text and
 * Overflow beyond the largest double. NumberText writes plain decimals with no exponent, and a
 * round trip through NumberText and ReadStrict must give back the same double.
 */
#include "window/conversions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "runtime/forms.h"

namespace {

using window::NumberText;
using window::ReadLenient;
using window::ReadStrict;

const std::string TwentyNines(20, '9');
// Four hundred nines is beyond DBL_MAX, about 1.8e308, so ReadLenient clamps it and ReadStrict
// raises Overflow.
const std::string FourHundredNines(400, '9');

struct Reading {
    std::string text;
    double value;
};

// Long texts are shortened, so that test names stay readable.
std::string Shortened(const std::string& text) {
    constexpr std::size_t Shown = 24;
    if (text.size() <= Shown) return text;
    return text.substr(0, Shown) + "... (" + std::to_string(text.size()) + " characters)";
}

// Googletest uses this to name a parameter in test names and failures, so long texts show
// shortened.
void PrintTo(const Reading& reading, std::ostream* out) { *out << '"' << Shortened(reading.text) << '"'; }

// Compares signs as well, so that -0 and 0 differ.
void ExpectSameDouble(double expected, double actual) {
    EXPECT_EQ(expected, actual);
    // EXPECT_EQ counts -0 and 0 as equal, so the sign bit is checked on its own.
    EXPECT_EQ(std::signbit(expected), std::signbit(actual));
}

class ReadLenientTest : public testing::TestWithParam<Reading> {};

TEST_P(ReadLenientTest, ReadsTheNumberAtTheStart) {
    ExpectSameDouble(GetParam().value, ReadLenient(GetParam().text));
}

// A space or tab before the number is skipped but a newline is not ("\n12" gives 0). An exponent
// with no digits is ignored ("2e" gives 2). Digits and exponent act together: "0." followed by 500
// zeros, then "1e900", is 1e-501 × 1e900 = 1e399, which clamps to DBL_MAX. An underflow keeps its
// sign, so "-1e-400" gives -0.
INSTANTIATE_TEST_SUITE_P(Texts, ReadLenientTest, testing::Values(
    Reading{"", 0}, Reading{"abc", 0}, Reading{"12", 12}, Reading{"12abc", 12}, Reading{"007", 7},
    Reading{" 12", 12}, Reading{"\t 12", 12}, Reading{"\n12", 0}, Reading{"5.9", 5.9}, Reading{"-0.5", -0.5},
    Reading{"+3", 3}, Reading{".5", 0.5}, Reading{"-.5", -0.5}, Reading{"5.", 5}, Reading{"5.x", 5},
    Reading{"-0", -0.0}, Reading{"1e3", 1000}, Reading{"1E-2", 0.01}, Reading{"2e", 2}, Reading{"2e+", 2},
    Reading{"2ex", 2}, Reading{"-", 0}, Reading{"+", 0}, Reading{".", 0}, Reading{"-.e1", 0}, Reading{"--5", 0},
    Reading{"- 5", 0}, Reading{"1,5", 1}, Reading{"1 2", 1}, Reading{"0x1A", 0}, Reading{"inf", 0},
    Reading{"nan", 0}, Reading{"\xef\xbc\x91\xef\xbc\x92", 0} /* full-width 12 */,
    Reading{TwentyNines, 1e20}, Reading{FourHundredNines, DBL_MAX}, Reading{"1e400", DBL_MAX},
    Reading{"-1e400", -DBL_MAX}, Reading{"0.001e309", 1e306}, Reading{"1e-400", 0.0}, Reading{"-1e-400", -0.0},
    Reading{"1" + std::string(500, '0') + "e-900", 0.0}, Reading{"0." + std::string(500, '0') + "1e900", DBL_MAX},
    Reading{"1e99999999999999999999999", DBL_MAX}, Reading{"1e-99999999999999999999999", 0.0},
    Reading{"0e99999999999999999999999", 0.0}));

class ReadStrictTest : public testing::TestWithParam<Reading> {};

TEST_P(ReadStrictTest, ReadsAWholeNumberText) { ExpectSameDouble(GetParam().value, ReadStrict(GetParam().text)); }

// Unlike "\n1", spaces and tabs around the number are accepted (" 59\t").
INSTANTIATE_TEST_SUITE_P(Numbers, ReadStrictTest, testing::Values(
    Reading{"0", 0}, Reading{"23", 23}, Reading{" 59\t", 59}, Reading{"-1", -1}, Reading{"+7", 7},
    Reading{"1.5", 1.5}, Reading{".5", 0.5}, Reading{"1e3", 1000}, Reading{"-0", -0.0},
    Reading{TwentyNines, 1e20}, Reading{"1e-400", 0.0}));

class ReadStrictRejectsTest : public testing::TestWithParam<std::string> {};

TEST_P(ReadStrictRejectsTest, RaisesTypeMismatch) {
    try {
        ReadStrict(GetParam());
        // Reached only if no exception was raised; FAIL then ends the test.
        FAIL() << "read a number";
    } catch (const forms::RunTimeError& error) {
        EXPECT_EQ(forms::errors::TypeMismatch, error.number());
    }
}

// "5." and "1e" are rejected here though ReadLenient reads them. The two-argument std::string
// keeps the NUL, which a plain literal would end at.
INSTANTIATE_TEST_SUITE_P(NotNumbers, ReadStrictRejectsTest, testing::Values(
    "", " ", "abc", "12abc", "5.", "1e", "1e+", "--1", "+", "-", ".", "1 2", "1,5", "0x1A", "inf", "nan",
    "\n1", "1\n", std::string("1\0", 2), "\xef\xbc\x91\xef\xbc\x92", "\xff"));

TEST(ReadStrict, RaisesOverflowBeyondTheLargestDouble) {
    for (const std::string& text : {std::string("1e400"), std::string("-1e400"), FourHundredNines}) {
        try {
            ReadStrict(text);
            // ADD_FAILURE instead of FAIL, so that the loop still checks the remaining texts.
            ADD_FAILURE() << text << " read as a number";
        } catch (const forms::RunTimeError& error) {
            EXPECT_EQ(forms::errors::Overflow, error.number()) << text;
        }
    }
}

struct Writing {
    double value;
    std::string text;
};

void PrintTo(const Writing& writing, std::ostream* out) { *out << Shortened(writing.text); }

class NumberTextTest : public testing::TestWithParam<Writing> {};

TEST_P(NumberTextTest, WritesPlainDecimals) { EXPECT_EQ(GetParam().text, NumberText(GetParam().value)); }

// The exact decimal value of DBL_MAX, 309 digits long.
const std::string LargestDouble =
    "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895586327668781"
    "7154045895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586"
    "8508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184"
    "124858368";

// 1e23 comes out as "99999999999999991611392", the double's exact value rather than its shortest
// form. 1e-5 comes out as "0.00001", with no exponent, and -0.0 comes out as "0".
INSTANTIATE_TEST_SUITE_P(Values, NumberTextTest, testing::Values(
    Writing{0, "0"}, Writing{-0.0, "0"}, Writing{23, "23"}, Writing{-1, "-1"}, Writing{1e20, "100000000000000000000"},
    Writing{1e23, "99999999999999991611392"}, Writing{DBL_MAX, LargestDouble}, Writing{-DBL_MAX, "-" + LargestDouble},
    Writing{0.5, "0.5"}, Writing{-0.5, "-0.5"}, Writing{5.9, "5.9"}, Writing{1e-5, "0.00001"}));

TEST(NumberText, WritesShortIntegers) {
    EXPECT_EQ("0", NumberText(std::int16_t{0}));
    EXPECT_EQ("23", NumberText(std::int16_t{23}));
    EXPECT_EQ("59", NumberText(std::int16_t{59}));
    // -32768 is the smallest int16_t, whose negation would not fit in the type.
    EXPECT_EQ("-32768", NumberText(std::int16_t{-32768}));
}

TEST(NumberText, ReadsBackAsTheSameNumber) {
    std::vector<double> values = {DBL_MAX,       -DBL_MAX, DBL_MIN,    DBL_TRUE_MIN,
                                  -DBL_TRUE_MIN, 0x1p53,   0x1p53 + 2, 0x1p1023};
    // A fixed seed, so every run checks the same values.
    std::mt19937_64 random(20261214);
    for (int i = 0; i < 4000; ++i) {
        // Random bit patterns cover every exponent, subnormals included. Infinities and NaNs are
        // skipped, and floor adds an integer near each value.
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        values.push_back(value);
        values.push_back(std::floor(value));
    }
    for (const double value : values) {
        EXPECT_EQ(value, ReadStrict(NumberText(value))) << NumberText(value);
    }
}

}  // namespace
