/*
 * Property tables per class and the lookups over them. Each table is a function-local static built
 * on its first call, so the spans and PropertySpec pointers handed out stay valid for the rest of
 * the process. The classes array maps each ControlClass to its name, and the enumerator's value
 * serves as the class code.
 */
#include "runtime/format/class_tables.h"

#include <algorithm>

namespace format {
namespace {

// The text boxes' and labels' font when they store none: 9 pt regular 宋体.
Font defaultFont() {
    return Font{.version = 1, .charset = 134, .attributes = 0, .weight = 400, .size = 90000, .face = "宋体"};
}

constexpr Colour buttonFace = Colour::system(15);
constexpr Colour windowBackground = Colour::system(5);
constexpr Colour windowText = Colour::system(8);

// Entries stay in rising code order, as classProperties() promises, so a new entry goes in by its
// code. Icon and MouseIcon have no default, so isClassDefault() is false for them.
std::span<const PropertySpec> formProperties() {
    static const PropertySpec table[] = {
        {0x01, "Caption", Encoding::String, std::string()},
        {0x03, "BackColor", Encoding::Colour, buttonFace},
        {0x0B, "MousePointer", Encoding::Byte, std::uint8_t{0}},
        {0x19, "Reserved", Encoding::String, std::string()},
        {0x22, "BorderStyle", Encoding::Byte, std::uint8_t{2}},
        {0x23, "Icon", Encoding::Picture, std::nullopt},
        {0x24, "LinkTopic", Encoding::String, std::string()},
        {0x26, "MaxButton", Encoding::Byte, std::uint8_t{1}},
        {0x35, "ClientRect", Encoding::ClientRect, ClientRect{}},
        {0x3B, "MouseIcon", Encoding::Picture, std::nullopt},
        {0x46, "StartUpPosition", Encoding::Byte, std::uint8_t{3}},
    };
    return table;
}

// The same name can have a different code in another class (BackColor is 0x02 here and 0x03 on the
// form), so a code has meaning only together with its class.
std::span<const PropertySpec> textBoxProperties() {
    static const PropertySpec table[] = {
        {0x02, "BackColor", Encoding::Colour, windowBackground},
        {0x03, "ForeColor", Encoding::Colour, windowText},
        {0x04, "Rect", Encoding::ControlRect, ControlRect{}},
        {0x0B, "Text", Encoding::String, std::string()},
        {0x12, "TabIndex", Encoding::U16, std::nullopt},
        {0x2E, "Font", Encoding::Font, defaultFont()},
    };
    return table;
}

std::span<const PropertySpec> commandButtonProperties() {
    static const PropertySpec table[] = {
        {0x01, "Caption", Encoding::String, std::string()},
        {0x03, "BackColor", Encoding::Colour, buttonFace},
        {0x04, "Rect", Encoding::ControlRect, ControlRect{}},
        {0x11, "TabIndex", Encoding::U16, std::nullopt},
        {0x22, "Picture", Encoding::Picture, std::nullopt},
        {0x29, "Style", Encoding::Byte, std::uint8_t{0}},
    };
    return table;
}

std::span<const PropertySpec> labelProperties() {
    static const PropertySpec table[] = {
        {0x01, "Caption", Encoding::String, std::string()},
        {0x03, "BackColor", Encoding::Colour, buttonFace},
        {0x05, "Rect", Encoding::ControlRect, ControlRect{}},
        {0x12, "TabIndex", Encoding::U16, std::nullopt},
        {0x25, "Font", Encoding::Font, defaultFont()},
    };
    return table;
}

// A timer has no size: it stores its position as two 32-bit properties.
std::span<const PropertySpec> timerProperties() {
    static const PropertySpec table[] = {
        {0x03, "Interval", Encoding::U32, std::uint32_t{0}},
        {0x07, "Left", Encoding::S32, std::int32_t{0}},
        {0x08, "Top", Encoding::S32, std::int32_t{0}},
    };
    return table;
}

std::span<const PropertySpec> imageProperties() {
    static const PropertySpec table[] = {
        {0x02, "Picture", Encoding::Picture, std::nullopt},
        {0x03, "Rect", Encoding::ControlRect, ControlRect{}},
    };
    return table;
}

struct ClassEntry {
    ControlClass controlClass;
    std::string_view name;
};

// Each class appears once, so the order of this array changes no result. A class left out of it is
// unknown to classFromCode and classFromName.
constexpr ClassEntry classes[] = {
    {ControlClass::Label, "Label"},   {ControlClass::TextBox, "TextBox"},
    {ControlClass::CommandButton, "CommandButton"}, {ControlClass::Timer, "Timer"},
    {ControlClass::Form, "Form"},     {ControlClass::Image, "Image"},
};

}  // namespace

// The final return covers a ControlClass value that matches none of the cases.
std::span<const PropertySpec> classProperties(ControlClass controlClass) {
    switch (controlClass) {
    case ControlClass::Label: return labelProperties();
    case ControlClass::TextBox: return textBoxProperties();
    case ControlClass::CommandButton: return commandButtonProperties();
    case ControlClass::Timer: return timerProperties();
    case ControlClass::Form: return formProperties();
    case ControlClass::Image: return imageProperties();
    }
    return {};
}

// This is a linear search over at most eleven entries. It returns nullptr for a code the class
// does not define.
const PropertySpec* findProperty(ControlClass controlClass, std::uint8_t code) {
    const auto table = classProperties(controlClass);
    const auto it = std::find_if(table.begin(), table.end(),
                                 [code](const PropertySpec& spec) { return spec.code == code; });
    return it == table.end() ? nullptr : &*it;
}

// The name match is exact and case-sensitive.
const PropertySpec* findProperty(ControlClass controlClass, std::string_view name) {
    const auto table = classProperties(controlClass);
    const auto it = std::find_if(table.begin(), table.end(),
                                 [name](const PropertySpec& spec) { return spec.name == name; });
    return it == table.end() ? nullptr : &*it;
}

// False for a spec with no default, so such a property never counts as one a record may leave out.
bool isClassDefault(const PropertySpec& spec, const Value& value) {
    return spec.defaultValue && *spec.defaultValue == value;
}

std::optional<ControlClass> classFromCode(std::uint8_t code) {
    for (const ClassEntry& entry : classes) {
        // A byte maps back to a class by comparing it with each enumerator's value.
        if (static_cast<std::uint8_t>(entry.controlClass) == code) return entry.controlClass;
    }
    return std::nullopt;
}

std::optional<ControlClass> classFromName(std::string_view name) {
    for (const ClassEntry& entry : classes) {
        if (entry.name == name) return entry.controlClass;
    }
    return std::nullopt;
}

// Never empty: a class missing from classes yields a fixed placeholder that messages can use as it
// is.
std::string_view className(ControlClass controlClass) {
    for (const ClassEntry& entry : classes) {
        if (entry.controlClass == controlClass) return entry.name;
    }
    return "unknown class";
}

}  // namespace format
