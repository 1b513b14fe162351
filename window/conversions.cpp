#include "window/conversions.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "runtime/forms.h"

namespace window {
namespace {

// Blanks are space and tab only; any other character ends or spoils a number.
constexpr std::string_view Blanks = " \t";

// ASCII digits only: full-width or other scripts' digits are not numbers here.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t DigitsEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && IsDigit(text[from])) ++from;
    return from;
}

bool IsSign(std::string_view text, std::size_t at) {
    return at < text.size() && (text[at] == '+' || text[at] == '-');
}

// The length of the longest number at the start of the text, 0 where there is
// none. A number is a sign, then digits with an optional fraction or a
// fraction alone, then an exponent where digits follow the "e".
std::size_t NumberLength(std::string_view text) {
    const std::size_t digitsStart = IsSign(text, 0) ? 1 : 0;
    std::size_t end = DigitsEnd(text, digitsStart);
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = DigitsEnd(text, end + 1);
        if (fractionEnd > end + 1) end = fractionEnd;
    }
    if (end == digitsStart) return 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        const std::size_t exponentDigits = IsSign(text, end + 1) ? end + 2 : end + 1;
        const std::size_t exponentEnd = DigitsEnd(text, exponentDigits);
        if (exponentEnd > exponentDigits) end = exponentEnd;
    }
    return end;
}

// The exponent's value, held at a bound far beyond any double's so that a
// run of exponent digits cannot overflow the integer.
std::int64_t BoundedExponent(std::string_view exponent) {
    constexpr std::int64_t Bound = 1'000'000'000'000;
    const bool negative = exponent.front() == '-';
    std::int64_t value = 0;
    for (char c : exponent.substr(IsSign(exponent, 0) ? 1 : 0)) {
        value = std::min(Bound, value * 10 + (c - '0'));
    }
    return negative ? -value : value;
}

// For an unsigned number outside a double's range: whether it is too large
// rather than too small, i.e. its first significant digit stands at the units
// place or above.
bool IsTooLarge(std::string_view number) {
    const std::size_t exponentAt = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, exponentAt);
    const std::int64_t exponent =
        exponentAt == std::string_view::npos ? 0 : BoundedExponent(number.substr(exponentAt + 1));
    const std::size_t pointAt = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_not_of("0.");
    const std::int64_t place = firstSignificant < pointAt
                                   ? static_cast<std::int64_t>(pointAt - firstSignificant - 1)
                                   : -static_cast<std::int64_t>(firstSignificant - pointAt);
    return place + exponent >= 0;
}

struct Reading {
    double value;
    bool overflow;  // beyond the largest double; the value is then the largest of its sign
};

// Converts a text that is wholly a number. A number too small for a double
// reads as zero of its sign.
Reading Convert(std::string_view number) {
    const bool negative = number.front() == '-';
    if (IsSign(number, 0)) number.remove_prefix(1);  // from_chars takes no "+"
    double magnitude = 0.0;
    bool overflow = false;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        overflow = IsTooLarge(number);
        magnitude = overflow ? DBL_MAX : 0.0;
    }
    return {negative ? -magnitude : magnitude, overflow};
}

[[noreturn]] void RaiseTypeMismatch() {
    throw forms::RunTimeError(forms::errors::TypeMismatch, "Type mismatch");
}

}  // namespace

double ReadLenient(std::string_view text) {
    const std::size_t start = text.find_first_not_of(Blanks);
    if (start == std::string_view::npos) return 0.0;
    text.remove_prefix(start);
    const std::size_t length = NumberLength(text);
    return length == 0 ? 0.0 : Convert(text.substr(0, length)).value;
}

double ReadStrict(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) RaiseTypeMismatch();
    const std::string_view number = text.substr(first, text.find_last_not_of(Blanks) - first + 1);
    if (NumberLength(number) != number.size()) RaiseTypeMismatch();
    const Reading reading = Convert(number);
    if (reading.overflow) throw forms::RunTimeError(forms::errors::Overflow, "Overflow");
    return reading.value;
}

std::string NumberText(double value) {
    if (value == 0.0) return "0";  // negative zero as well
    // Room for the largest double's 309 digits and for the smallest
    // subnormal's 327 characters in fixed notation.
    char buffer[512];
    const bool whole = std::isfinite(value) && std::floor(value) == value;
    // Whole numbers are written exactly; others in the shortest fixed form
    // that reads back as the same double.
    const auto result = whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0)
                              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string NumberText(std::int16_t value) {
    char buffer[8];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace window
