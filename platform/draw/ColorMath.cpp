#include "platform/draw/ColorMath.h"

#include "platform/SystemColors.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

int channel(double value) { return std::clamp(int(value), 0, 255); }

// A channel's share of light, by table: cells ask it as they paint.
double linear(int channel)
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double c = double(i) / 255.0;
            t[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table[std::size_t(channel & 0xFF)];
}

double luminance(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return 0.2126 * linear(GetRValue(rgb)) + 0.7152 * linear(GetGValue(rgb)) + 0.0722 * linear(GetBValue(rgb));
}

// A caption that reads; a coloured one lightened or darkened is taken on to
// the contrast the guidelines ask of body text.
constexpr double kReadableContrast = 3.0;
constexpr double kLegibleContrast = 4.5;

} // namespace

int roundWith(double value, TRounding rounding)
{
    if (rounding == TRounding::Truncate)
        return int(std::trunc(value));
    return int(std::nearbyint(value)); // the default floating mode rounds halves to even
}

TColor MixColors(TColor from, TColor to, double part, double whole, TRounding rounding)
{
    if (!isColorSet(from) || !isColorSet(to))
        return !isColorSet(from) ? from : to;
    const TColor a = ColorToRGB(from);
    if (whole <= 0)
        return a;
    const TColor b = ColorToRGB(to);
    const auto mix = [&](int ca, int cb) { return channel(ca + roundWith(part * (cb - ca) / whole, rounding)); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

TColor BlendColors(TColor a, TColor b, int alpha) { return MixColors(a, b, std::clamp(alpha, 0, 255), 255); }

TColor LightenColor(TColor color, int percent) { return MixColors(color, clWhite, std::clamp(percent, 0, 100), 100); }

TColor DarkenColor(TColor color, int percent) { return MixColors(color, clBlack, std::clamp(percent, 0, 100), 100); }

double contrastRatio(TColor a, TColor b)
{
    // Values, not std::minmax: its pair holds references to its arguments.
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

int lightnessOf(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)).lightness();
}

} // namespace

TColor outlineOn(TColor field, TColor ink)
{
    if (lightnessOf(field) >= lightnessOf(clWindowText) || contrastRatio(field, ink) >= 3.0)
        return ink;
    return MixColors(field, clWindowText, 1, 2);
}

namespace {

// Black or white, whichever stands out more on face.
TColor starkestOn(TColor face)
{
    return contrastRatio(face, clBlack) >= contrastRatio(face, clWhite) ? clBlack : clWhite;
}

} // namespace

TColor readableOn(TColor face, TColor text)
{
    // A light palette's texts are written as given, on whatever face: only
    // a dark palette's light texts meet the program's fixed light faces.
    if (!isColorSet(face) || !isSystemColor(text) || !darkSystemColors()
        || contrastRatio(face, text) >= kReadableContrast)
        return text;
    return starkestOn(face);
}

TColor legibleOn(TColor face, TColor text)
{
    if (isSystemColor(text))
        return readableOn(face, text);
    // A fixed colour is the program's own, written as given on a light
    // palette; on a dark one the face may be the palette's dark one, where
    // the colour is lightened until it reads. A light face under a dark
    // palette is a fixed one the colour was chosen for.
    if (!isColorSet(face) || !isColorSet(text) || !darkSystemColors() || contrastRatio(face, text) >= kReadableContrast
        || starkestOn(face) != clWhite)
        return text;
    const TColor rgb = ColorToRGB(text);
    if (GetRValue(rgb) == GetGValue(rgb) && GetGValue(rgb) == GetBValue(rgb))
        return clWhite;
    TColor shown = rgb;
    for (int tenths = 1; tenths <= 10 && contrastRatio(face, shown) < kLegibleContrast; ++tenths)
        shown = MixColors(rgb, clWhite, tenths, 10);
    return shown;
}

} // namespace platform
