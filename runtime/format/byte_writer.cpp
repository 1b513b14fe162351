/*
 * Appends little-endian fields to a growing buffer.
 */
#include "runtime/format/byte_writer.h"

namespace format {

void ByteWriter::little(std::uint32_t value, unsigned width) {
    for (unsigned i = 0; i < width; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// at() throws std::out_of_range unless all four bytes were already written.
void ByteWriter::patchU32(std::size_t at, std::uint32_t value) {
    for (unsigned i = 0; i < 4; ++i) bytes_.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace format
