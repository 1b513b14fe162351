// Decodes each distinct picture of a description once, however many controls
// show it. Lives while a form is built: the controls keep only what they show.
#pragma once

#include <utility>
#include <vector>

#include <QImage>

#include "runtime/format/description.h"

namespace forms {

class PictureCache {
public:
    // The picture's first frame (shared, not copied, between the callers); a
    // null image where it cannot be decoded. The payload must outlive the cache.
    QImage image(const format::Picture& picture);

private:
    std::vector<std::pair<format::Picture, QImage>> decoded_;
};

// The part of a picture that a control shows, in a format ready to paint; a
// null image for an empty part.
QImage shownPart(const QImage& picture, const QRect& part);

}  // namespace forms
