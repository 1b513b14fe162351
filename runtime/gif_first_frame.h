// Decodes the first frame of a GIF picture, the only one a form shows, with
// giflib: the later frames are never decoded, nor the rows after those asked
// for, and the rows stay in their 8-bit indexed form until a control takes
// the part it shows.
#pragma once

#include <QImage>

#include "runtime/format/description.h"

namespace forms {

bool isGif(format::Bytes payload);

// The size of the picture's logical screen; empty where it cannot be read.
QSize gifScreenSize(format::Bytes payload);

// A band of rows of the first frame on the picture's logical screen.
struct GifRows {
    QSize screen;         // empty where the payload cannot be decoded
    int top = 0;          // the screen row of the band's first row
    QImage band;          // indexed; the transparent colour (if any) has alpha 0
    std::size_t read = 0;  // how many bytes of the payload decoding took
};

// The rows top to bottom of the first frame (clipped to the screen); a null
// band where they cannot be decoded or none is asked for.
GifRows decodeGifFirstFrame(format::Bytes payload, int top, int bottom);

}  // namespace forms
