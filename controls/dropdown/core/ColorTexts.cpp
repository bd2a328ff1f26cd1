/*
 * Writes a colour as the text shown beside its box in one of five formats, and holds the sixteen
 * default named colours. A web name comes from the platform's lookup, falling back to "#RRGGBB".
 * The hex format writes the colour's raw bits, while the others first resolve system colours to
 * RGB.
 */
#include "controls/dropdown/core/ColorTexts.h"

#include "platform/ColorNames.h"

#include <array>

namespace controls {

using namespace platform;

namespace {

// Stored as TColor values exactly as written, with no conversion.
constexpr std::array<TNamedColor, 16> Defaults{{
    {"Black", 0x000000},
    {"Maroon", 0x000080},
    {"Green", 0x008000},
    {"Olive", 0x008080},
    {"Navy", 0x800000},
    {"Purple", 0x800080},
    {"Teal", 0x808000},
    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},
    {"Lime", 0x00FF00},
    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},
}};

// Two upper-case hex digits, zero padded: 10 gives "0A".
QString hex2(int value) { return QStringLiteral("%1").arg(value, 2, 16, QChar(u'0')).toUpper(); }

} // namespace

QString webColorName(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    if (const std::optional<QString> name = webColorNameOf(rgb))
        return *name;
    return QStringLiteral("#") + hex2(GetRValue(rgb)) + hex2(GetGValue(rgb)) + hex2(GetBValue(rgb));
}

QString colorValueText(TColor color, TColorValueText format)
{
    if (color == clNone)
        return {};
    switch (format) {
    case cvtNone:
        return {};
    case cvtHex:
        // Six upper-case digits, zero padded, taken from colorBits rather than from the
        // RGB-resolved colour.
        return QStringLiteral("%1").arg(colorBits(color), 6, 16, QChar(u'0')).toUpper();
    case cvtWebName:
        return webColorName(color);
    case cvtRGB: {
        const TColor rgb = ColorToRGB(color);
        return QStringLiteral("Red:%1,Green:%2,Blue:%3").arg(GetRValue(rgb)).arg(GetGValue(rgb)).arg(GetBValue(rgb));
    }
    case cvtHTML: {
        const TColor rgb = ColorToRGB(color);
        return QStringLiteral("#") + hex2(GetRValue(rgb)) + hex2(GetGValue(rgb)) + hex2(GetBValue(rgb));
    }
    }
    // Reached only for a value outside the enumeration.
    return {};
}

std::span<const TNamedColor> defaultColors() { return Defaults; }

} // namespace controls
