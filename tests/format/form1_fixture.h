// Descriptions built in code for the format tests, the fuzz corpus and the
// benchmark: the countdown window with the values it stores, and a small
// window whose every byte offset is easy to work out.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "runtime/format/description.h"

namespace format::fixture {

// A record whose properties are given by name; throws std::invalid_argument
// for a name the class does not have.
ObjectRecord record(std::uint8_t index, std::string name, ControlClass controlClass,
                    std::initializer_list<std::pair<std::string_view, Value>> properties);

// Form1 and its fifteen controls. The pictures are views into the caller's
// buffers: `icon` for the form's Icon and MouseIcon, `picture` for Command1
// and Image1.
Description form1(Bytes icon, Bytes picture);

// Form1 with the caption "Hi" and `icon`, then Timer1 and h as in form1().
// Written, it is 220 bytes: the form's record at 93 (38 bytes), Timer1's at
// 132 (31 bytes), h's at 164 (54 bytes), the close-list byte at 218.
Description small(Bytes icon);

}  // namespace format::fixture
