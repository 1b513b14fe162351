#include "assets/icon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assets {
namespace {

constexpr int side = 32;
constexpr int samplesPerAxis = 4;  // anti-aliasing by supersampling
constexpr std::uint32_t imageBytes = 40 + side * side * 4 + side * 4;
constexpr std::uint32_t imageOffset = 6 + 16;

struct Rgb {
    double red, green, blue;
};

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
            a.blue + (b.blue - a.blue) * t};
}

// Half the width of the glass at height y: wide bulbs, a narrow neck at 16.
double glassHalfWidth(double y) {
    double t = std::abs(y - 16.0) / 9.0;
    return 1.3 + 5.7 * std::pow(std::min(t, 1.0), 0.9);
}

bool inRect(double x, double y, double left, double top, double right, double bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

// An hourglass in a wooden frame on a dusk-blue ground, most of its sand
// already run down. Shapes are bold so that it still reads when scaled to 16.
Rgb iconColourAt(double x, double y) {
    const Rgb ground = mix({44, 62, 128}, {86, 66, 150}, y / side);
    const Rgb wood{186, 120, 60};
    const Rgb woodShade{132, 82, 40};
    const Rgb glass{214, 234, 250};
    const Rgb sand{248, 192, 64};

    // The bars: lit on their upper half, shaded on their lower half.
    if (inRect(x, y, 5, 3, 27, 7) || inRect(x, y, 5, 25, 27, 29))
        return (y < 5 || (y >= 25 && y < 27)) ? wood : woodShade;
    if (inRect(x, y, 6, 7, 8.5, 25) || inRect(x, y, 23.5, 7, 26, 25))
        return woodShade;
    if (y < 7 || y >= 25 || std::abs(x - 16.0) > glassHalfWidth(y))
        return ground;
    const double fromCentre = std::abs(x - 16.0);
    const bool upperSand = y >= 12.0 && y < 16.0;
    const bool stream = y >= 16.0 && fromCentre < 0.6;
    const bool pile = y >= 19.0 + 0.55 * fromCentre;
    return (upperSand || stream || pile) ? sand : glass;
}

std::array<std::uint8_t, 4> pixelBgra(int column, int row) {
    Rgb sum{0, 0, 0};
    for (int sy = 0; sy < samplesPerAxis; ++sy) {
        for (int sx = 0; sx < samplesPerAxis; ++sx) {
            const Rgb c = iconColourAt(column + (sx + 0.5) / samplesPerAxis,
                                       row + (sy + 0.5) / samplesPerAxis);
            sum = {sum.red + c.red, sum.green + c.green, sum.blue + c.blue};
        }
    }
    const double n = samplesPerAxis * samplesPerAxis;
    auto channel = [n](double total) { return static_cast<std::uint8_t>(std::lround(total / n)); };
    return {channel(sum.blue), channel(sum.green), channel(sum.red), 255};
}

void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(value & 0xFF);
    out.push_back(value >> 8);
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

void putFileHeaderAndEntry(std::vector<std::uint8_t>& out) {
    putU16(out, 0);  // reserved
    putU16(out, 1);  // an icon, not a cursor
    putU16(out, 1);  // one image
    out.insert(out.end(), {side, side, 0, 0});  // width, height, no palette, reserved
    putU16(out, 1);   // planes
    putU16(out, 32);  // bits per pixel
    putU32(out, imageBytes);
    putU32(out, imageOffset);
}

void putBitmapHeader(std::vector<std::uint8_t>& out) {
    putU32(out, 40);
    putU32(out, side);
    putU32(out, side * 2);  // the colour rows and the mask rows together
    putU16(out, 1);
    putU16(out, 32);
    putU32(out, 0);  // no compression
    putU32(out, side * side * 4 + side * 4);
    for (int i = 0; i < 4; ++i)
        putU32(out, 0);  // resolution and palette fields, unused
}

}  // namespace

std::vector<std::uint8_t> makeIcon() {
    std::vector<std::uint8_t> out;
    out.reserve(imageOffset + imageBytes);
    putFileHeaderAndEntry(out);
    putBitmapHeader(out);
    for (int row = side - 1; row >= 0; --row) {  // bottom-up
        for (int column = 0; column < side; ++column) {
            const auto bgra = pixelBgra(column, row);
            out.insert(out.end(), bgra.begin(), bgra.end());
        }
    }
    out.insert(out.end(), side * 4, 0);  // the mask: every pixel opaque
    return out;
}

}  // namespace assets
