// The landscape the picture shows: a dusk sky over layered hills, with a
// setting sun and one star that can twinkle.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

constexpr int pictureWidth = 1080;
constexpr int pictureHeight = 1350;

struct Area {
    int left, top, columns, rows;
};

// The square around the star that twinkles.
constexpr Area twinkleArea{880, 120, 40, 40};

// The colours (0xRRGGBB) of the scene's pixels in `area`, row by row.
// `sparkle` runs from 0, the star at rest, to 1, its rays at their longest.
std::vector<std::uint32_t> renderScene(Area area, double sparkle);

}  // namespace assets
