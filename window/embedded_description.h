// The window description stream, embedded in the executable byte for byte.
#pragma once

#include "runtime/format/description.h"

namespace window {

format::Bytes embeddedDescription();

}  // namespace window
