#include "runtime/picture_cache.h"

#include "runtime/gif_first_frame.h"

namespace forms {

QImage PictureCache::image(const format::Picture& picture) {
    for (const auto& [known, image] : decoded_) {
        if (known == picture) return image;
    }
    // Pictures are shown still: of a GIF only the first frame is decoded.
    const auto& bytes = picture.payload;
    QImage image = isGif(bytes) ? decodeGifFirstFrame(bytes)
                                : QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    return decoded_.emplace_back(picture, std::move(image)).second;
}

QImage shownPart(const QImage& picture, const QRect& part) {
    // copy() of an empty rectangle would copy the whole picture.
    if (part.isEmpty()) return {};
    // Kept in the format that paints fastest, since it is painted again on
    // every repaint beneath a control.
    const QImage copied = picture.copy(part);
    return copied.convertToFormat(copied.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
}

}  // namespace forms
