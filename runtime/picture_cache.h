// The pictures of a description as the controls need them: each distinct
// picture decoded once however many controls show it, and of a GIF only the
// first frame's rows that some control can show. Controls keep only the part
// they show; the cache lives while a form is built.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <QImage>

#include "runtime/format/description.h"

namespace forms {

// A picture as decoded: the rows top .. top + rows.height() - 1 of it.
struct DecodedPicture {
    QSize size;   // of the whole picture; empty where it cannot be decoded
    int top = 0;
    QImage rows;
    // Parts made ahead, on the decoding thread, for uses that named them.
    QList<std::pair<QRect, QImage>> prepared = {};

    // The part of the picture (in the picture's coordinates) in the format
    // that paints fastest; a null image for an empty part. The part must lie
    // in the decoded rows.
    QImage part(const QRect& area) const;
};

// A control's use of a picture: where, in the picture's coordinates, the
// control may show a picture of the given size. A bound will do; where the
// area is exactly the part shown, the part is made ahead too.
struct PictureUse {
    format::Picture picture;
    std::function<QRect(QSize)> area;
    bool exact = false;
};

class PictureCache {
public:
    PictureCache() = default;
    // Decodes what the uses can show. Uses whose payloads are equal share one
    // decoding; a second copy is compared only as far as decoding the first
    // read, which settles every row decoded.
    explicit PictureCache(const std::vector<PictureUse>& uses);

    // The picture as decoded for its use, or (where no use named it) decoded
    // whole now. The payload must outlive the cache.
    DecodedPicture picture(const format::Picture& picture);

private:
    void decodeAlike(const std::vector<const PictureUse*>& alike);

    std::vector<std::pair<const std::uint8_t*, DecodedPicture>> decoded_;
};

}  // namespace forms
