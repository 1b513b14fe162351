// The window icon: one opaque 32 x 32 image at 32 bits per pixel, laid out
// as an icon file.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

// The complete icon file, 4,286 bytes.
std::vector<std::uint8_t> makeIcon();

}  // namespace assets
