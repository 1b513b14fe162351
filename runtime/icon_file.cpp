#include "runtime/icon_file.h"

#include <cstring>

namespace forms {

namespace {

// Little-endian fields of the file's headers.
std::uint32_t field(format::Bytes bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

constexpr std::size_t directoryLength = 6;
constexpr std::size_t entryLength = 16;
constexpr std::uint32_t bitmapHeaderLength = 40;

}  // namespace

QImage readSimpleIcon(format::Bytes payload) {
    // The directory: reserved 0, type 1 (icon), one entry.
    if (payload.size() < directoryLength + entryLength || field(payload, 0, 2) != 0 ||
        field(payload, 2, 2) != 1 || field(payload, 4, 2) != 1) {
        return {};
    }
    const std::size_t at = field(payload, directoryLength + 12, 4);
    if (at > payload.size() || payload.size() - at < bitmapHeaderLength) return {};
    const format::Bytes bitmap = payload.subspan(at);
    // An uncompressed 32-bit bitmap whose height counts the colour rows and
    // the mask rows after them.
    const auto width = static_cast<int>(field(bitmap, 4, 4));
    const auto height = static_cast<int>(field(bitmap, 8, 4)) / 2;
    if (field(bitmap, 0, 4) != bitmapHeaderLength || field(bitmap, 14, 2) != 32 ||
        field(bitmap, 16, 4) != 0 || width <= 0 || width > 256 || height <= 0 || height > 256) {
        return {};
    }
    const std::size_t rowLength = static_cast<std::size_t>(width) * 4;
    if (bitmap.size() - bitmapHeaderLength < rowLength * static_cast<std::size_t>(height)) return {};

    QImage image(width, height, QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows stand bottom-up; each pixel is B, G, R, A: ARGB32 in memory.
        const auto* row = bitmap.data() + bitmapHeaderLength + rowLength * static_cast<std::size_t>(height - 1 - y);
        std::memcpy(image.scanLine(y), row, rowLength);
        for (std::size_t x = 3; x < rowLength; x += 4) anyAlpha |= row[x] != 0;
    }
    // Without alpha the mask decides what shows: left to Qt's reader.
    return anyAlpha ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied) : QImage();
}

}  // namespace forms
