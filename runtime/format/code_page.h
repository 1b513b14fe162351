// Texts are stored in code page 936 (GBK) and handled as UTF-8 in the
// program. Conversion goes through the C library's iconv.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/format/description.h"

namespace format {

// Where a stored text stops being code page 936: the offset, within the text,
// of the first byte that does not begin a complete character.
struct InvalidText {
    std::size_t offset = 0;
};

std::variant<std::string, InvalidText> decodeCodePage936(Bytes text);

// nullopt when `utf8` is not valid UTF-8 or holds a character that code page
// 936 has no bytes for.
std::optional<std::string> encodeCodePage936(std::string_view utf8);

}  // namespace format
