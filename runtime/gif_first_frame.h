// Decodes the first frame of a GIF picture, the only one a form shows, with
// giflib: the later frames are never decoded, and the frame stays in its
// 8-bit indexed form until a control takes the part it shows.
#pragma once

#include <QImage>

#include "runtime/format/description.h"

namespace forms {

bool isGif(format::Bytes payload);

// The first frame on the picture's logical screen, as an indexed image whose
// transparent colour (if the frame names one) has alpha 0; a null image
// where the payload cannot be decoded.
QImage decodeGifFirstFrame(format::Bytes payload);

}  // namespace forms
