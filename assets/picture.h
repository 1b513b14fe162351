// The picture behind the window: a calm dusk landscape, 1080 x 1350 pixels,
// as an animated GIF whose first frame is the still picture the window shows
// and whose further frames make one star twinkle.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

// The complete GIF file; throws std::runtime_error if giflib fails.
std::vector<std::uint8_t> makePicture();

}  // namespace assets
