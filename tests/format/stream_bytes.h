// Looking into written streams from the tests.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace format::fixture {

using ByteVector = std::vector<std::uint8_t>;

inline std::uint32_t u32At(const ByteVector& stream, std::size_t at) {
    return std::uint32_t{stream.at(at)} | std::uint32_t{stream.at(at + 1)} << 8 |
           std::uint32_t{stream.at(at + 2)} << 16 | std::uint32_t{stream.at(at + 3)} << 24;
}

inline void setU32(ByteVector& stream, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) stream.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

// Every place where `bytes` stands in `stream`.
inline std::vector<std::size_t> findAll(const ByteVector& stream, const ByteVector& bytes) {
    std::vector<std::size_t> found;
    auto from = stream.begin();
    while ((from = std::search(from, stream.end(), bytes.begin(), bytes.end())) != stream.end()) {
        found.push_back(static_cast<std::size_t>(from - stream.begin()));
        ++from;
    }
    return found;
}

// The offsets of the object records, the form's first, found by hopping
// from record to record by their sizes over the structure byte between.
inline std::vector<std::size_t> recordOffsets(const ByteVector& stream) {
    std::vector<std::size_t> offsets;
    std::size_t at = 93;
    while (at + 4 < stream.size()) {
        offsets.push_back(at);
        at += u32At(stream, at) + 1;
    }
    return offsets;
}

}  // namespace format::fixture
