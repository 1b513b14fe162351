// A palette for a true-colour picture, chosen by median cut, and the
// nearest palette entry for each of its pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace assets {

class Palette {
public:
    // At most `entries` (up to 256) colours for these pixels (0xRRGGBB).
    Palette(const std::vector<std::uint32_t>& pixels, std::size_t entries);

    const std::vector<std::uint32_t>& colours() const { return colours_; }

    // The nearest entry for each pixel; every pixel's colour must be one of
    // those the palette was chosen for.
    std::vector<std::uint8_t> indices(const std::vector<std::uint32_t>& pixels) const;

private:
    std::uint8_t nearest(std::uint32_t colour) const;

    std::vector<std::uint32_t> colours_;
    std::unordered_map<std::uint32_t, std::uint8_t> nearest_;
};

}  // namespace assets
