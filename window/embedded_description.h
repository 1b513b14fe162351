// What the build embeds in the executable byte for byte: the window
// description stream, and the Song face cut down to the characters it holds.
#pragma once

#include "runtime/format/description.h"

namespace window {

format::Bytes embeddedDescription();
format::Bytes embeddedSongFace();  // a TrueType font

}  // namespace window
