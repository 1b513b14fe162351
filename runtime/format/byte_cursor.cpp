/*
 * ByteCursor's message formatting and its out-of-line reads: every read passes through take(),
 * which checks the bounds and the sticky error, and every failure ends in fail(), which keeps only
 * the first message.
 */
#include "runtime/format/byte_cursor.h"

#include <cstdio>

namespace format {

std::string FieldName::text() const {
    std::string result(field);
    if (!owner.empty()) {
        result += " of ";
        result += owner;
    }
    return result;
}

std::string hexOffset(std::uint64_t offset) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(offset));
    return text;
}

std::string hexByte(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// Empty input gives an empty string; bytes are joined by single spaces, with none at either end.
std::string hexBytes(Bytes bytes) {
    std::string result;
    for (std::uint8_t byte : bytes) {
        char text[4];
        std::snprintf(text, sizeof text, "%02X", byte);
        if (!result.empty()) result += ' ';
        result += text;
    }
    return result;
}

void ByteCursor::fail(std::size_t at, std::string_view message) {
    if (failed()) return;
    error_ = ReadError{at, "offset " + hexOffset(at) + ": " + std::string(message)};
}

void ByteCursor::failShort(std::uint64_t count, FieldName what) {
    // Reported at the unmoved offset, which is the start of the field that ran short.
    fail(offset_, "unexpected end of data while reading " + what.text() + " (" +
                      std::to_string(count) + (count == 1 ? " byte)" : " bytes)"));
}

void ByteCursor::expect(std::uint8_t expected, FieldName what) {
    // Taken before u8() advances, so a mismatch is reported at the byte itself; a short read has
    // already recorded its own error, hence the failed() check.
    const std::size_t at = offset_;
    const std::uint8_t found = u8(what);
    if (!failed() && found != expected) fail(at, "expected " + what.text() + ", found " + hexByte(found));
}

Bytes ByteCursor::bytes(std::uint64_t count, FieldName what) {
    if (!take(count, what)) return {};
    // A view into data_, valid only while that data lives; the cast cannot truncate because take()
    // bounded count by the size.
    Bytes view = data_.subspan(offset_, static_cast<std::size_t>(count));
    offset_ += static_cast<std::size_t>(count);
    return view;
}

std::uint64_t ByteCursor::little(unsigned width, FieldName what) {
    if (!take(width, what)) return 0;
    std::uint64_t value = 0;
    // Least significant byte first: bytes 34 12 at width 2 give 0x1234.
    for (unsigned i = 0; i < width; ++i) value |= std::uint64_t{data_[offset_ + i]} << (8 * i);
    offset_ += width;
    return value;
}

}  // namespace format
