// Reading a record's properties (the stored value, else the class default)
// and turning description values into their Qt counterparts.
#pragma once

#include <optional>
#include <string_view>

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

#include "runtime/format/class_tables.h"
#include "runtime/format/description.h"

namespace forms {

// The stored value of the property, else the class default; nullopt where the
// class has no such property, no default for it, or a value of another kind.
template <class T>
std::optional<T> propertyValue(const format::ObjectRecord& record, std::string_view name) {
    if (const T* stored = record.get<T>(name)) return *stored;
    const format::PropertySpec* spec = format::findProperty(record.controlClass, name);
    if (spec != nullptr && spec->defaultValue) {
        if (const T* fallback = std::get_if<T>(&*spec->defaultValue)) return *fallback;
    }
    return std::nullopt;
}

// A Boolean property (stored as a byte), or `otherwise` where there is none.
bool flagValue(const format::ObjectRecord& record, std::string_view name, bool otherwise);

// Twips to pixels at 96 dpi: 15 twips to a pixel.
int pixelsFromTwips(int twips);
QRect pixelRect(const format::ControlRect& rect);

// The face by name, its size in pixels at 96 dpi, weight and attributes.
QFont qtFont(const format::Font& font);

// A plain colour as stored; a system colour from the application palette.
// Nullopt for a system colour that has no counterpart here.
std::optional<QColor> qtColour(const format::Colour& colour);

// Gives the widget the colour in the role, in the active and inactive look;
// the disabled look stays the platform's unless `alsoDisabled`.
void setColour(QWidget& widget, QPalette::ColorRole role, const format::Colour& colour,
               bool alsoDisabled);

QString qtString(std::string_view utf8);

}  // namespace forms
