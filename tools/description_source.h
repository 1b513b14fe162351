// Reads the text source of a window description (TOML): the header, the
// form and its controls, each property by its name in the class's table.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "runtime/format/description.h"

namespace tools {

// A mistake in the source. The message names the file, line and column,
// the key path and the problem, e.g.
// "Form1.toml:40:1: controls[2] (Text3).Rect[1]: 70000 is out of range -32768 to 32767".
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The description and the picture files it names. Its pictures view into
// `pictureFiles`, so it moves but does not copy.
struct DescriptionSource {
    format::Description description;
    std::deque<std::vector<std::uint8_t>> pictureFiles;

    DescriptionSource() = default;
    DescriptionSource(DescriptionSource&&) = default;
    DescriptionSource& operator=(DescriptionSource&&) = default;
    DescriptionSource(const DescriptionSource&) = delete;
    DescriptionSource& operator=(const DescriptionSource&) = delete;
};

// Picture paths are relative to the folder of `sourcePath`.
DescriptionSource loadDescriptionSource(const std::filesystem::path& sourcePath);
DescriptionSource parseDescriptionSource(std::string_view text, const std::filesystem::path& sourcePath);

}  // namespace tools
