// Reading and writing the stored window description byte stream.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "runtime/format/description.h"

namespace format {

// Why a stream could not be read: the offset of the offending byte and what
// was expected there, e.g. "offset 0x1f: unexpected end of data while reading
// the record size".
struct ReadError {
    std::size_t offset = 0;
    std::string message;  // the whole message, offset included
};

// On success the description's picture payloads are views into `stream`,
// which must outlive it.
std::variant<Description, ReadError> read(Bytes stream);

// A description the writer cannot lay out (a text code page 936 cannot hold,
// a value of the wrong kind for its property, a record too large, ...).
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> write(const Description& description);

}  // namespace format
