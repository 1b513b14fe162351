// Conversions between the texts of the time fields and numbers. All are
// independent of the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace window {

// The number at the start of the text (after blanks: a sign, digits, a
// fraction, an exponent); 0 where the text does not start with one. Never
// fails; a number beyond the range of a double gives the largest double of
// its sign, one too small for it gives zero of its sign.
double ReadLenient(std::string_view text);

// The number that the whole text is (blanks around it allowed); raises the
// run-time error Type mismatch for any other text, and Overflow for a number
// beyond the range of a double; one too small for it reads as zero. Reads
// back every text NumberText writes as the same number.
double ReadStrict(std::string_view text);

// Plain decimal digits, "-" in front when negative, no leading zeros and no
// fraction for whole numbers; negative zero gives "0".
std::string NumberText(double value);
std::string NumberText(std::int16_t value);

}  // namespace window
