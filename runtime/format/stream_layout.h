// The fixed bytes of the stream's frame, shared by the reader and the writer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace format {

constexpr std::array<std::uint8_t, 4> streamMagic = {0xFF, 0xCC, 0x31, 0x00};
constexpr std::size_t reservedHeaderLength = 36;
// The description header; the form extent follows it and counts the rest.
constexpr std::size_t headerLength = 89;

constexpr std::uint8_t formRecordIndex = 0;
constexpr std::uint8_t endOfProperties = 0xFF;

// The structure bytes between the records.
constexpr std::uint8_t openList = 0x01;
constexpr std::uint8_t closeList = 0x02;
constexpr std::uint8_t nextSibling = 0x03;
constexpr std::uint8_t endOfForm = 0x04;

}  // namespace format
