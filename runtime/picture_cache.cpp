#include "runtime/picture_cache.h"

namespace forms {

QImage PictureCache::image(const format::Picture& picture) {
    for (const auto& [known, image] : decoded_) {
        if (known == picture) return image;
    }
    // QImage reads the first frame of an animated picture only: pictures are
    // shown still.
    const auto& bytes = picture.payload;
    QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    return decoded_.emplace_back(picture, std::move(image)).second;
}

}  // namespace forms
