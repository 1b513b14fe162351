#include "runtime/picture_cache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>

#include "runtime/gif_first_frame.h"
#include "runtime/icon_file.h"

namespace forms {

namespace {

DecodedPicture decodeRows(format::Bytes payload, int top, int bottom, std::size_t* read = nullptr) {
    if (!isGif(payload)) {
        QImage whole = readSimpleIcon(payload);
        if (whole.isNull()) whole = QImage::fromData(payload.data(), static_cast<int>(payload.size()));
        if (read != nullptr) *read = payload.size();
        return {whole.size(), 0, whole};
    }
    GifRows rows = decodeGifFirstFrame(payload, top, bottom);
    if (read != nullptr) *read = rows.read;
    return {rows.screen, rows.top, std::move(rows.band)};
}

// Whether any pixel of the area of an indexed image has a colour that is not
// opaque: a picture's colour table may name a transparent colour its pixels
// never use.
bool showsTransparency(const QImage& indexed, const QRect& area) {
    std::array<bool, 256> used{};
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) used[line[x]] = true;
    }
    const QList<QRgb> colours = indexed.colorTable();
    for (int i = 0; i < colours.size(); ++i) {
        if (used[i] && qAlpha(colours[i]) != 255) return true;
    }
    return false;
}

}  // namespace

QImage DecodedPicture::part(const QRect& area) const {
    // copy() of an empty rectangle would copy the whole picture.
    if (area.isEmpty() || rows.isNull()) return {};
    for (const auto& [made, image] : prepared) {
        if (made == area) return image;
    }
    Q_ASSERT(area.top() >= top && area.bottom() < top + rows.height());
    const QRect inRows = area.translated(0, -top);
    if (rows.format() != QImage::Format_Indexed8) {
        const QImage copied = rows.copy(inRows);
        return copied.convertToFormat(copied.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                               : QImage::Format_RGB32);
    }
    // Kept in the format that paints fastest, since it is painted again on
    // every repaint beneath a control: without alpha where no pixel needs it.
    // Looked up here rather than by convertToFormat(), which would start
    // Qt's pool of threads for an image this size.
    const bool transparent = showsTransparency(rows, inRows);
    QList<QRgb> colours = rows.colorTable();
    colours.resize(256);
    for (QRgb& colour : colours) colour = qPremultiply(colour);
    QImage part(area.size(), transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y) {
        const uchar* from = rows.constScanLine(inRows.top() + y) + inRows.left();
        auto* to = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x) to[x] = colours[from[x]];
    }
    return part;
}

PictureCache::PictureCache(const std::vector<PictureUse>& uses) {
    // Payloads of one length may be one picture; decodeAlike() settles it.
    std::map<std::size_t, std::vector<const PictureUse*>> byLength;
    for (const PictureUse& use : uses) byLength[use.picture.payload.size()].push_back(&use);
    for (const auto& [length, alike] : byLength) decodeAlike(alike);
}

void PictureCache::decodeAlike(const std::vector<const PictureUse*>& alike) {
    const format::Bytes first = alike.front()->picture.payload;
    const QSize size = isGif(first) ? gifScreenSize(first) : QSize();
    int top = size.height(), bottom = -1;
    for (const PictureUse* use : alike) {
        const QRect area = use->area(size) & QRect(QPoint(), size);
        if (area.isEmpty()) continue;
        top = std::min(top, area.top());
        bottom = std::max(bottom, area.bottom());
    }
    std::size_t read = 0;
    DecodedPicture decoded = decodeRows(first, top, bottom, &read);
    for (const PictureUse* use : alike) {
        if (!use->exact) continue;
        const QRect area = use->area(decoded.size);
        decoded.prepared.append({area, decoded.part(area)});
    }
    for (const PictureUse* use : alike) {
        const format::Bytes payload = use->picture.payload;
        // Decoding reads its payload from the start: a copy equal as far as
        // decoding read yields the same rows.
        const bool same = payload.data() == first.data() || std::memcmp(payload.data(), first.data(), read) == 0;
        decoded_.emplace_back(payload.data(), same ? decoded : decodeRows(payload, top, bottom));
    }
}

DecodedPicture PictureCache::picture(const format::Picture& picture) {
    const auto* key = picture.payload.data();
    for (const auto& [known, decoded] : decoded_) {
        if (known == key) return decoded;
    }
    const int wholeHeight = std::numeric_limits<int>::max();
    return decoded_.emplace_back(key, decodeRows(picture.payload, 0, wholeHeight)).second;
}

}  // namespace forms
