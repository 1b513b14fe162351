// A read position over the stream with a sticky error. Every read checks the
// bounds first; a read that fails records why and where, does not move, and
// makes every later read fail too, so a walk can check once at its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/format/description.h"
#include "runtime/format/stream.h"

namespace format {

// Names the field being read, for error messages: "the text" of "Caption"
// reads "the text of Caption". Kept as views so a read that succeeds builds
// no string.
struct FieldName {
    std::string_view field;
    std::string_view owner = {};

    FieldName(const char* field) : field(field) {}
    FieldName(std::string_view field, std::string_view owner = {}) : field(field), owner(owner) {}
    std::string text() const;
};

// "0x59"
std::string hexOffset(std::uint64_t offset);
// "0x0D"
std::string hexByte(std::uint8_t byte);
// "FF CC 31 00"
std::string hexBytes(Bytes bytes);

class ByteCursor {
public:
    explicit ByteCursor(Bytes data) : data_(data) {}

    std::size_t offset() const { return offset_; }
    std::size_t size() const { return data_.size(); }
    std::size_t remaining() const { return data_.size() - offset_; }
    bool failed() const { return error_.has_value(); }
    const std::optional<ReadError>& error() const { return error_; }

    // Records an error at `at`, unless one is recorded already: the first
    // error is the cause, later ones only its consequences.
    void fail(std::size_t at, std::string_view message);

    std::uint8_t u8(FieldName what) { return take(1, what) ? data_[offset_++] : 0; }
    std::uint16_t u16(FieldName what) { return static_cast<std::uint16_t>(little(2, what)); }
    std::uint32_t u32(FieldName what) { return static_cast<std::uint32_t>(little(4, what)); }
    std::int16_t s16(FieldName what) { return static_cast<std::int16_t>(u16(what)); }
    std::int32_t s32(FieldName what) { return static_cast<std::int32_t>(u32(what)); }

    // Reads one byte that must be `expected`; `what` names it for the message
    // ("the NUL after the name").
    void expect(std::uint8_t expected, FieldName what);

    // A view of the next `count` bytes; empty when they are not all there.
    Bytes bytes(std::uint64_t count, FieldName what);

private:
    // True when `count` more bytes are there to read; records the error if not.
    bool take(std::uint64_t count, FieldName what) {
        // Widened so that no count, however large, can wrap around.
        if (!failed() && static_cast<std::uint64_t>(offset_) + count <= data_.size()) return true;
        failShort(count, what);
        return false;
    }
    void failShort(std::uint64_t count, FieldName what);
    std::uint64_t little(unsigned width, FieldName what);

    Bytes data_;
    std::size_t offset_ = 0;
    std::optional<ReadError> error_;
};

}  // namespace format
