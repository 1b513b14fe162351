/*
 * Decodes only the first frame of a GIF, and only the screen rows a caller asks for, with giflib
 * reading from memory through readPayload. decodeGifFirstFrame walks the records in order, and
 * each extension before the first image may set the transparent index. It then hands the image
 * descriptor to readFrame, which reads lines in stored order and stops once the requested band is
 * complete. The PayloadReader's offset is advanced by every read, so it reports how many payload
 * bytes decoding consumed.
 */
#include "runtime/gif_first_frame.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace forms {

namespace {

// giflib reads through a callback: this one walks the payload in place.
struct PayloadReader {
    format::Bytes payload;
    // Offset of the next unread byte; after decoding it is returned as GifRows::read.
    std::size_t at = 0;
};

// Copies at most `wanted` bytes from the current offset and advances it. With 10 bytes left and 16
// wanted, it copies and returns 10.
int readPayload(GifFileType* gif, GifByteType* into, int wanted) {
    auto* reader = static_cast<PayloadReader*>(gif->UserData);
    const std::size_t count = std::min<std::size_t>(wanted, reader->payload.size() - reader->at);
    std::memcpy(into, reader->payload.data() + reader->at, count);
    reader->at += count;
    return static_cast<int>(count);
}

struct GifCloser {
    // Passing nullptr as the error out-parameter discards the close's error code.
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// Reads one extension, its sub-blocks included; a graphics control extension
// names the transparent colour of the frame that follows.
bool readExtension(GifFile& gif, int& transparent) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return false;
    // Only a control block that parses sets the index, and a later one overwrites an earlier one,
    // so the last one before the image applies.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        GraphicsControlBlock control;
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent = control.TransparentColor;
    }
    // The remaining sub-blocks are consumed so that the next record read starts at a record
    // boundary.
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return false;
    }
    return true;
}

QList<QRgb> colourTable(const ColorMapObject* map, int transparent) {
    // Holding all 256 entries keeps any 8-bit index in range; entries past ColorCount stay
    // transparent black.
    QList<QRgb> table(256, qRgba(0, 0, 0, 0));
    for (int i = 0; map != nullptr && i < map->ColorCount; ++i) {
        const GifColorType& c = map->Colors[i];
        table[i] = qRgb(c.Red, c.Green, c.Blue);
    }
    if (transparent >= 0 && transparent < table.size()) table[transparent] = qRgba(0, 0, 0, 0);
    return table;
}

// The order in which an interlaced frame stores its rows: four passes.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // Interlacing's pass starts and steps: height 10 gives rows 0,8 then 4 then 2,6 then
    // 1,3,5,7,9.
    constexpr int start[] = {0, 4, 2, 1};
    constexpr int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass]) rows.push_back(y);
    return rows;
}

// Reads the frame's rows in stored order up to the last row of the band,
// keeping those in the band; the others pass through one scratch line.
GifRows readFrame(GifFile& gif, int transparent, int top, int bottom, const PayloadReader& reader) {
    if (DGifGetImageDesc(gif.get()) != GIF_OK) return {};
    const GifImageDesc& frame = gif->Image;
    const QRect screen(0, 0, gif->SWidth, gif->SHeight);
    const QRect area(frame.Left, frame.Top, frame.Width, frame.Height);
    // An empty screen, or a frame reaching outside it, yields the empty result.
    if (screen.isEmpty() || !screen.contains(area)) return {};
    top = std::max(top, 0);
    bottom = std::min(bottom, screen.height() - 1);
    // A band clamped to nothing still reports the screen size and bytes read, with a null image.
    if (top > bottom) return {screen.size(), top, {}, reader.at};

    QImage band(screen.width(), bottom - top + 1, QImage::Format_Indexed8);
    if (band.isNull()) return {};
    band.setColorTable(colourTable(frame.ColorMap ? frame.ColorMap : gif->SColorMap, transparent));
    // What the frame leaves uncovered shows nothing.
    band.fill(static_cast<uint>(transparent >= 0 ? transparent : gif->SBackGroundColor));
    // The band rows the frame covers; zero or less when they do not overlap, and then no line is
    // read. With band 0..1 and frame top 0, wanted is 2, so an interlaced height-10 frame reads
    // rows 0,8,4,2,6,1 and stops.
    const int wanted = std::min(bottom, area.bottom()) - std::max(top, area.top()) + 1;
    std::vector<GifPixelType> scratch(static_cast<std::size_t>(area.width()));
    int kept = 0;
    for (int row : rowOrder(area.height(), frame.Interlace)) {
        if (kept >= wanted) break;
        const int y = area.top() + row;
        const bool inBand = y >= top && y <= bottom;
        // Band rows decode straight into the image at the frame's left offset; other rows only
        // advance the decoder.
        auto* line = inBand ? band.scanLine(y - top) + area.left() : scratch.data();
        if (DGifGetLine(gif.get(), line, area.width()) != GIF_OK) return {};
        kept += inBand;
    }
    return {screen.size(), top, band, reader.at};
}

}  // namespace

bool isGif(format::Bytes payload) {
    return payload.size() >= 6 && std::memcmp(payload.data(), "GIF8", 4) == 0;
}

QSize gifScreenSize(format::Bytes payload) {
    PayloadReader reader{payload};
    // Opening reads the header and screen descriptor, not image data; a failed open gives an empty
    // size.
    GifFile gif(DGifOpen(&reader, readPayload, nullptr));
    return gif ? QSize(gif->SWidth, gif->SHeight) : QSize();
}

GifRows decodeGifFirstFrame(format::Bytes payload, int top, int bottom) {
    PayloadReader reader{payload};
    GifFile gif(DGifOpen(&reader, readPayload, nullptr));
    if (!gif) return {};
    int transparent = -1;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK) return {};
        // Only the first image is decoded, with the transparent index from the extensions seen so
        // far.
        if (record == IMAGE_DESC_RECORD_TYPE) return readFrame(gif, transparent, top, bottom, reader);
        // A stream that ends before any image yields the empty result.
        if (record == TERMINATE_RECORD_TYPE) return {};
        if (record == EXTENSION_RECORD_TYPE && !readExtension(gif, transparent)) return {};
    }
}

}  // namespace forms
