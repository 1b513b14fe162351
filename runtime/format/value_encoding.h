// The value encodings: how each kind of property value is read from and
// written to the stream. Both directions of an encoding live side by side in
// value_encoding.cpp, so they cannot drift apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/format/byte_cursor.h"
#include "runtime/format/byte_writer.h"
#include "runtime/format/class_tables.h"
#include "runtime/format/description.h"

namespace format {

// Reads the value of the property `spec` at the cursor. On failure the cursor
// holds the error and the value returned means nothing.
Value readValue(ByteCursor& cursor, const PropertySpec& spec);

// Throws WriteError when the value is not of the property's kind or does not
// fit its encoding; `owner` names the record in the message.
void writeValue(ByteWriter& writer, const PropertySpec& spec, const Value& value, std::string_view owner);

// `length` bytes of code page 936 text, decoded to UTF-8 (names, strings and
// font faces share this).
std::string readText(ByteCursor& cursor, std::size_t length, FieldName what);
// The code page 936 bytes of `utf8`; throws WriteError naming `what` when it
// has no such form.
std::string encodeText(std::string_view utf8, std::string_view what);

}  // namespace format
