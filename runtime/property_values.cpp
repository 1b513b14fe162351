/*
 * Reads record properties, falling back to class defaults, and converts description values to Qt:
 * twips and font sizes to pixels at 96 dpi, colours to QColor (system colours through the
 * application palette), UTF-8 text to QString. Each function stands alone; setColour builds on
 * qtColour and qtFont on qtString.
 */
#include "runtime/property_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QWidget>

namespace forms {

namespace {

constexpr double twipsPerPixel = 15.0;
constexpr double pixelsPerPoint = 96.0 / 72.0;
// Stored font sizes count ten-thousandths of a point: 90000 is 9 points, 12 pixels.
constexpr double fontSizeUnitsPerPoint = 10000.0;

// Attribute bits of a stored font.
constexpr std::uint8_t italicBit = 0x02;
constexpr std::uint8_t underlineBit = 0x04;
constexpr std::uint8_t strikeOutBit = 0x08;

// The system colours that occur as class defaults, and where Qt keeps them.
constexpr std::array<std::pair<std::uint8_t, QPalette::ColorRole>, 4> systemColourRoles{{
    {5, QPalette::Base},         // window background
    {8, QPalette::Text},         // window text
    {15, QPalette::Button},      // button face
    {18, QPalette::ButtonText},  // button text
}};

}  // namespace

bool flagValue(const format::ObjectRecord& record, std::string_view name, bool otherwise) {
    const auto value = propertyValue<std::uint8_t>(record, name);
    return value ? *value != 0 : otherwise;
}

// lround rounds halves away from zero: 22 twips give 1.47, so 1 pixel; 23 give 1.53, so 2.
int pixelsFromTwips(int twips) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }

QRect pixelRect(const format::ControlRect& rect) {
    return {pixelsFromTwips(rect.left), pixelsFromTwips(rect.top), pixelsFromTwips(rect.width),
            pixelsFromTwips(rect.height)};
}

QFont qtFont(const format::Font& font) {
    QFont result(qtString(font.face));
    const double points = font.size / fontSizeUnitsPerPoint;
    // Held to at least one pixel, since setPixelSize takes only positive sizes; a size of 0 still
    // yields a 1-pixel font.
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(points * pixelsPerPoint))));
    // Clamped to 1..1000, the weight range QFont accepts.
    result.setWeight(static_cast<QFont::Weight>(std::clamp<int>(font.weight, 1, 1000)));
    result.setItalic(font.attributes & italicBit);
    result.setUnderline(font.attributes & underlineBit);
    result.setStrikeOut(font.attributes & strikeOutBit);
    return result;
}

std::optional<QColor> qtColour(const format::Colour& colour) {
    if (!colour.isSystem()) return QColor(colour.red, colour.green, colour.blue);
    for (const auto& [index, role] : systemColourRoles) {
        // A system colour carries its index in the red byte; an index not in the table falls
        // through to nullopt.
        if (index == colour.red) return QApplication::palette().color(role);
    }
    return std::nullopt;
}

void setColour(QWidget& widget, QPalette::ColorRole role, const format::Colour& colour,
               bool alsoDisabled) {
    const std::optional<QColor> qt = qtColour(colour);
    // A colour with no counterpart leaves the palette as it was.
    if (!qt) return;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Active, role, *qt);
    palette.setColor(QPalette::Inactive, role, *qt);
    if (alsoDisabled) palette.setColor(QPalette::Disabled, role, *qt);
    widget.setPalette(palette);
}

QString qtString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace forms
