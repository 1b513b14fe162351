/*
 * Renders the landscape once as a still frame and twenty times over the small square around the
 * twinkling star. It builds one palette from all of these pixels and encodes the result with
 * giflib as an animated GIF in memory. Frame 1 covers the whole picture and stays. Each later
 * frame covers only the star's square, marks the pixels equal to frame 1 transparent, and is
 * undone before the next frame.
 */
#include "assets/picture.h"

#include <gif_lib.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "assets/palette.h"
#include "assets/scene.h"

namespace assets {
namespace {

// Keeping the palette to 255 colours leaves index 255 free to mean transparent.
constexpr int opaqueColours = 255;  // frame 1 uses indices 0 to 254 only
constexpr GifByteType transparentIndex = 255;
constexpr int twinkleFrames = 20;
constexpr double pi = 3.14159265358979323846;

// How far the star's rays reach in twinkle frame k (0 to 19): they grow and
// fade twice, and the last frame, which lingers, is nearly at rest.
double sparkleOfFrame(int k) {
    // Two cosine cycles spread over 21 steps. At k = 4 the sparkle is about 0.99; at k = 19 it is
    // only about 0.09.
    return 0.5 - 0.5 * std::cos(2 * pi * 2 * (k + 1) / (twinkleFrames + 1));
}

struct Frame {
    Area area;
    std::vector<GifByteType> indices;
    int disposal;
    int delayCentiseconds;
};

// A twinkle frame holds only the pixels that differ from frame 1; the rest
// are transparent. Each is undone before the next, so every twinkle frame
// stands on frame 1 alone.
Frame twinkleFrame(const std::vector<GifByteType>& patch, const std::vector<GifByteType>& still,
                   int delay) {
    const Area& a = twinkleArea;
    Frame frame{a, {}, DISPOSE_PREVIOUS, delay};
    for (int y = 0; y < a.rows; ++y) {
        for (int x = 0; x < a.columns; ++x) {
            const GifByteType index = patch[y * a.columns + x];
            const GifByteType under = still[(a.top + y) * pictureWidth + a.left + x];
            // The comparison is made between palette indices, so a colour change that maps to the
            // same entry also becomes transparent.
            frame.indices.push_back(index == under ? transparentIndex : index);
        }
    }
    return frame;
}

struct Picture {
    std::vector<std::uint32_t> palette;
    std::vector<Frame> frames;
};

Picture drawPicture() {
    const Area whole{0, 0, pictureWidth, pictureHeight};
    const std::vector<std::uint32_t> still = renderScene(whole, 0.0);
    std::vector<std::vector<std::uint32_t>> patches;
    std::vector<std::uint32_t> everything = still;
    for (int k = 0; k < twinkleFrames; ++k) {
        patches.push_back(renderScene(twinkleArea, sparkleOfFrame(k)));
        everything.insert(everything.end(), patches.back().begin(), patches.back().end());
    }
    // The patches are part of the palette's input so that every colour passed to indices() below
    // has an entry.
    const Palette palette(everything, opaqueColours);

    Picture picture{palette.colours(), {}};
    const std::vector<GifByteType> stillIndices = palette.indices(still);
    picture.frames.push_back({whole, stillIndices, DISPOSE_DO_NOT, 3});
    for (int k = 0; k < twinkleFrames; ++k) {
        // Delays are in hundredths of a second.
        const int delay = k + 1 < twinkleFrames ? 3 : 53;  // the last frame lingers
        picture.frames.push_back(twinkleFrame(palette.indices(patches[k]), stillIndices, delay));
    }
    return picture;
}

// ---------------------------------------------------------- the GIF file

void check(int result, const GifFileType* gif, const char* what) {
    if (result == GIF_ERROR)
        throw std::runtime_error(std::string(what) + ": " + GifErrorString(gif->Error));
}

ColorMapObject* makeColourMap(const std::vector<std::uint32_t>& palette) {
    // The colour table has 256 entries, a power of two, so it matches the screen descriptor's 8
    // bits of colour.
    std::array<GifColorType, 256> colours{};  // index 255 stays black: it is never shown
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colours[i] = {static_cast<GifByteType>(palette[i] >> 16),
                      static_cast<GifByteType>(palette[i] >> 8), static_cast<GifByteType>(palette[i])};
    }
    return GifMakeMapObject(256, colours.data());
}

void putFrame(GifFileType* gif, const Frame& frame) {
    // Frame 1 carries the same transparent index, but it never uses 255, so nothing in it is
    // see-through.
    GraphicsControlBlock control{frame.disposal, false, frame.delayCentiseconds, transparentIndex};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension), gif,
          "writing a graphics control extension");
    const Area& a = frame.area;
    check(EGifPutImageDesc(gif, a.left, a.top, a.columns, a.rows, false, nullptr), gif,
          "writing an image descriptor");
    for (int y = 0; y < a.rows; ++y) {
        // giflib takes rows through a non-const pointer; the rows are only read.
        auto* row = const_cast<GifByteType*>(frame.indices.data() + y * a.columns);
        check(EGifPutLine(gif, row, a.columns), gif, "writing image data");
    }
}

int appendToBuffer(GifFileType* gif, const GifByteType* bytes, int length) {
    // UserData is the vector that makePicture passes to EGifOpen.
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

void putPicture(GifFileType* gif, const Picture& picture) {
    ColorMapObject* colourMap = makeColourMap(picture.palette);
    // The graphics control extensions need the GIF89 form.
    EGifSetGifVersion(gif, true);
    const int result = EGifPutScreenDesc(gif, pictureWidth, pictureHeight, 8, 0, colourMap);
    // The map is freed before the result is checked, so it is released on failure too.
    GifFreeMapObject(colourMap);
    check(result, gif, "writing the screen descriptor");
    for (const Frame& frame : picture.frames)
        putFrame(gif, frame);
}

}  // namespace

std::vector<std::uint8_t> makePicture() {
    const Picture picture = drawPicture();
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendToBuffer, &error);
    if (!gif)
        throw std::runtime_error(std::string("starting the GIF: ") + GifErrorString(error));
    try {
        putPicture(gif, picture);
    } catch (...) {
        // On failure the handle is still closed before the error goes on, and any second error
        // from closing is ignored.
        EGifCloseFile(gif, &error);
        throw;
    }
    // Data still buffered is written out on close, so the vector is complete only after this call.
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        throw std::runtime_error(std::string("finishing the GIF: ") + GifErrorString(error));
    return out;
}

}  // namespace assets
