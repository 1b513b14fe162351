/*
 * Returns each embedded blob as the byte range between its begin and end symbols.
 */
#include "window/embedded_description.h"

// C linkage keeps these names unmangled, so they match the symbols the build defines around each
// blob.
extern "C" const std::uint8_t zorvatel_description_begin[];
extern "C" const std::uint8_t zorvatel_description_end[];
extern "C" const std::uint8_t zorvatel_song_face_begin[];
extern "C" const std::uint8_t zorvatel_song_face_end[];

namespace window {

format::Bytes embeddedDescription() {
    return {zorvatel_description_begin, zorvatel_description_end};
}

format::Bytes embeddedSongFace() { return {zorvatel_song_face_begin, zorvatel_song_face_end}; }

}  // namespace window
