// One table per control class: property code, name, value encoding and the
// class default. The reader and the writer both walk these tables, so each
// encoding is defined once.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "runtime/format/description.h"

namespace format {

enum class Encoding {
    Byte,         // u8: an enumeration value or a Boolean
    U16,
    U32,
    S32,
    Colour,       // red, green, blue, kind
    String,       // u16 length, bytes in code page 936, NUL
    ControlRect,  // four s16
    ClientRect,   // four s32
    Font,         // font record
    Picture,      // picture block
};

struct PropertySpec {
    std::uint8_t code;
    std::string_view name;
    Encoding encoding;
    // The value a record leaves out; nullopt where every record that has the
    // property stores it.
    std::optional<Value> defaultValue;
};

// The properties of a class in rising code order; empty for an unknown class.
std::span<const PropertySpec> classProperties(ControlClass controlClass);
const PropertySpec* findProperty(ControlClass controlClass, std::uint8_t code);
const PropertySpec* findProperty(ControlClass controlClass, std::string_view name);

// True when the record may leave the property out: the value is the default.
bool isClassDefault(const PropertySpec& spec, const Value& value);

std::optional<ControlClass> classFromCode(std::uint8_t code);
std::optional<ControlClass> classFromName(std::string_view name);
std::string_view className(ControlClass controlClass);

}  // namespace format
