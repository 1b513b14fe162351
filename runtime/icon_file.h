// Reads an icon file (ICO) that holds one uncompressed 32-bit image, the kind
// a window icon is, without Qt's image plugins: finding and loading those
// costs start-up more than reading the few kilobytes itself.
#pragma once

#include <QImage>

#include "runtime/format/description.h"

namespace forms {

// The image, as Qt's reader would give it (premultiplied ARGB32); a null image for any
// other kind of payload, which is then left to Qt's plugins.
QImage readSimpleIcon(format::Bytes payload);

}  // namespace forms
