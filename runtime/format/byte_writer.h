// The writer's counterpart of ByteCursor: appends little-endian fields and
// lets a length field be filled in once what it counts is laid out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/format/description.h"

namespace format {

class ByteWriter {
public:
    std::size_t size() const { return bytes_.size(); }
    void reserve(std::size_t size) { bytes_.reserve(size); }

    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value) { little(value, 2); }
    void u32(std::uint32_t value) { little(value, 4); }
    void s16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void s32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void bytes(Bytes data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }

    // Overwrites the u32 at `at`, written earlier as a placeholder.
    void patchU32(std::size_t at, std::uint32_t value);

    std::vector<std::uint8_t> take() && { return std::move(bytes_); }

private:
    void little(std::uint32_t value, unsigned width);

    std::vector<std::uint8_t> bytes_;
};

}  // namespace format
