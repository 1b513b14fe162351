// The window description as the reader hands it on and the writer takes it:
// the header, the form's record and the control records, each with its
// stored properties decoded. Nothing here depends on Qt.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace format {

using Bytes = std::span<const std::uint8_t>;

enum class ControlClass : std::uint8_t {
    Label = 0x01,
    TextBox = 0x02,
    CommandButton = 0x04,
    Timer = 0x0B,
    Form = 0x0D,
    Image = 0x18,
};

// Stored as red, green, blue and a fourth byte. A fourth byte of 0 marks a
// plain colour; 0x80 marks one of the system's colours, whose index then
// stands in the first byte (e.g. 8, the window-text colour).
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t kind = 0;

    static constexpr std::uint8_t systemKind = 0x80;
    static constexpr Colour system(std::uint8_t index) { return {index, 0, 0, systemKind}; }
    constexpr bool isSystem() const { return kind == systemKind; }
    bool operator==(const Colour&) const = default;
};

// Position and size of a control, in twips.
struct ControlRect {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    bool operator==(const ControlRect&) const = default;
};

// Position and size of the form's client area, in twips.
struct ClientRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const ClientRect&) const = default;
};

struct Font {
    std::uint8_t version = 1;
    std::uint16_t charset = 0;
    std::uint8_t attributes = 0;
    std::uint16_t weight = 400;
    std::uint32_t size = 0;  // ten-thousandths of a point
    std::string face;        // UTF-8
    bool operator==(const Font&) const = default;
};

// A complete picture file (ICO or GIF). The payload is a view: into the
// stream when read, into the caller's buffer when written.
struct Picture {
    Bytes payload;
    bool operator==(const Picture& other) const {
        return payload.size() == other.payload.size() &&
               std::equal(payload.begin(), payload.end(), other.payload.begin());
    }
};

// One alternative per value encoding. std::uint8_t serves for the byte
// encoding (enumerations and Booleans); std::string holds text as UTF-8.
using Value = std::variant<std::uint8_t, std::uint16_t, std::uint32_t, std::int32_t, Colour,
                           std::string, ControlRect, ClientRect, Font, Picture>;

struct Property {
    std::uint8_t code = 0;
    Value value;
    bool operator==(const Property&) const = default;
};

struct ObjectRecord {
    std::uint8_t index = 0;
    std::string name;
    ControlClass controlClass = ControlClass::Form;
    std::vector<Property> properties;  // rising codes

    // The stored value of the property with this name in the class's table,
    // or nullptr where the record does not store it (the class default holds).
    const Value* find(std::string_view propertyName) const;

    template <class T>
    const T* get(std::string_view propertyName) const {
        const Value* value = find(propertyName);
        return value ? std::get_if<T>(value) : nullptr;
    }

    bool operator==(const ObjectRecord&) const = default;
};

using Guid = std::array<std::uint8_t, 16>;

struct Header {
    std::uint8_t headerByte = 16;
    Guid formId{};
    Guid interfaceId{};
    Guid classId{};
    bool operator==(const Header&) const = default;
};

struct Description {
    Header header;
    ObjectRecord form;
    std::vector<ObjectRecord> controls;  // rising record index

    const ObjectRecord* control(std::string_view name) const;
    bool operator==(const Description&) const = default;
};

}  // namespace format
