/*
 * Builds a palette of at most a given number of colours for a list of 0xRRGGBB pixels and maps
 * each pixel to its nearest entry. The constructor counts each distinct colour once, cuts that
 * list into boxes by median cut, and takes each box's count-weighted mean colour as one entry. It
 * then finds the nearest entry for every distinct colour once, so that indices() only looks
 * colours up. That lookup fails for any colour the palette was not built from.
 */
#include "assets/palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace assets {
namespace {

// Channel 0 is red (bits 16 to 23), 1 is green, 2 is blue.
int channelOf(std::uint32_t colour, int channel) { return (colour >> (16 - 8 * channel)) & 0xFF; }

struct ColourCount {
    std::uint32_t colour;
    std::uint64_t count;
};

struct Box {
    std::size_t begin, end;  // a range of the colour list
};

// The result is sorted by colour, with one entry per distinct colour; an empty input gives an
// empty list.
std::vector<ColourCount> histogram(std::vector<std::uint32_t> colours) {  // a copy, sorted here
    std::sort(colours.begin(), colours.end());
    std::vector<ColourCount> result;
    for (std::uint32_t colour : colours) {
        if (result.empty() || result.back().colour != colour)
            result.push_back({colour, 0});
        ++result.back().count;
    }
    return result;
}

// The channel in which a box's colours spread the most, and that spread.
std::pair<int, int> widestChannel(const std::vector<ColourCount>& list, Box box) {
    // A spread of -1 makes sure a channel is always chosen, even when the box holds one colour and
    // every spread is 0.
    std::pair<int, int> best{0, -1};
    for (int channel = 0; channel < 3; ++channel) {
        int low = 255, high = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            low = std::min(low, channelOf(list[i].colour, channel));
            high = std::max(high, channelOf(list[i].colour, channel));
        }
        if (high - low > best.second)
            best = {channel, high - low};
    }
    return best;
}

std::uint64_t pixels(const std::vector<ColourCount>& list, Box box) {
    std::uint64_t total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i)
        total += list[i].count;
    return total;
}

// Splits a box at the median pixel of its widest channel.
std::pair<Box, Box> split(std::vector<ColourCount>& list, Box box, int channel) {
    // Ties in the channel are broken by the whole colour, so the order, and so the palette, is the
    // same on every run.
    std::sort(list.begin() + box.begin, list.begin() + box.end,
              [channel](const ColourCount& a, const ColourCount& b) {
                  const int ca = channelOf(a.colour, channel), cb = channelOf(b.colour, channel);
                  return ca != cb ? ca < cb : a.colour < b.colour;
              });
    std::uint64_t total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i)
        total += list[i].count;
    std::uint64_t seen = 0;
    // The cut always leaves at least one colour on each side. With counts 1, 1 and 10, half of 12
    // is not reached before the last colour, so the cut falls at index 2.
    std::size_t cut = box.begin + 1;
    for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
        seen += list[i].count;
        cut = i + 1;
        if (2 * seen >= total)
            break;
    }
    return {{box.begin, cut}, {cut, box.end}};
}

std::uint32_t averageColour(const std::vector<ColourCount>& list, Box box) {
    std::array<std::uint64_t, 3> sum{};
    std::uint64_t count = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int channel = 0; channel < 3; ++channel)
            sum[channel] += channelOf(list[i].colour, channel) * list[i].count;
        count += list[i].count;
    }
    std::uint32_t colour = 0;
    for (int channel = 0; channel < 3; ++channel)
        colour = colour << 8 | static_cast<std::uint32_t>((sum[channel] + count / 2) / count);
    return colour;
}

// Repeatedly halves the box whose colours spread the widest, so that rare
// colours (star points, the sun's rim) keep entries of their own too.
std::vector<std::uint32_t> medianCut(std::vector<ColourCount> list, std::size_t entries) {
    std::vector<Box> boxes{{0, list.size()}};
    while (boxes.size() < entries) {
        std::size_t widest = boxes.size();
        std::pair<int, int> widestSpread{0, 0};
        // The weight is spread times the square root of the pixel count. A wide box of few pixels
        // can still win over a large box of nearly one colour.
        double widestWeight = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto spread = widestChannel(list, boxes[i]);
            const double weight = spread.second * std::sqrt(double(pixels(list, boxes[i])));
            // Two distinct colours always differ in some channel, so any box with more than one
            // colour has a weight above 0 and can be chosen.
            if (boxes[i].end - boxes[i].begin > 1 && weight > widestWeight) {
                widest = i;
                widestSpread = spread;
                widestWeight = weight;
            }
        }
        if (widest == boxes.size())
            break;  // every box holds a single colour
        const auto [low, high] = split(list, boxes[widest], widestSpread.first);
        // The low half keeps the box's slot and the high half is appended, so boxes stay
        // contiguous, disjoint ranges of the list.
        boxes[widest] = low;
        boxes.push_back(high);
    }
    std::vector<std::uint32_t> palette;
    for (const Box& box : boxes)
        palette.push_back(averageColour(list, box));
    return palette;
}

// Squared Euclidean distance in RGB; it is only compared, so no square root is needed.
int distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const int d = channelOf(a, channel) - channelOf(b, channel);
        sum += d * d;
    }
    return sum;
}

}  // namespace

Palette::Palette(const std::vector<std::uint32_t>& pixels, std::size_t entries) {
    const std::vector<ColourCount> used = histogram(pixels);
    colours_ = medianCut(used, entries);
    for (const ColourCount& entry : used)
        nearest_[entry.colour] = nearest(entry.colour);
}

std::vector<std::uint8_t> Palette::indices(const std::vector<std::uint32_t>& pixels) const {
    std::vector<std::uint8_t> out;
    out.reserve(pixels.size());
    for (std::uint32_t colour : pixels)
        out.push_back(nearest_.at(colour));
    return out;
}

std::uint8_t Palette::nearest(std::uint32_t colour) const {
    std::size_t best = 0;
    for (std::size_t i = 1; i < colours_.size(); ++i) {
        // The strict comparison keeps the lowest index when two entries are equally near.
        if (distance(colour, colours_[i]) < distance(colour, colours_[best]))
            best = i;
    }
    return static_cast<std::uint8_t>(best);
}

}  // namespace assets
