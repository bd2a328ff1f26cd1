/*
 * Maps colour values to their standard identifiers and back, and RGB values to web colour names.
 * Writing searches one table in order, so each value yields the first name listed for it. Reading
 * matches without regard to case, first in that table and then in a table of aliases. Web names
 * come from a hash that is built once, from Qt's colour list, on the first call.
 */
#include "platform/ColorNames.h"

#include <QColor>
#include <QHash>

#include <algorithm>
#include <array>

namespace platform {

namespace {

// One table row: a colour value paired with the identifier that streams use for it.
struct ColorName {
    TColor color;
    QByteArrayView name; // its length known, so that most names are passed over on it
};

// One name per value: the first of two names for one value (clGray and
// clDkGray) is the one written.
constexpr std::array kColorNames = {
    ColorName{clBlack, "clBlack"},
    ColorName{clMaroon, "clMaroon"},
    ColorName{clGreen, "clGreen"},
    ColorName{clOlive, "clOlive"},
    ColorName{clNavy, "clNavy"},
    ColorName{clPurple, "clPurple"},
    ColorName{clTeal, "clTeal"},
    ColorName{clGray, "clGray"},
    ColorName{clSilver, "clSilver"},
    ColorName{clRed, "clRed"},
    ColorName{clLime, "clLime"},
    ColorName{clYellow, "clYellow"},
    ColorName{clBlue, "clBlue"},
    ColorName{clFuchsia, "clFuchsia"},
    ColorName{clAqua, "clAqua"},
    ColorName{clWhite, "clWhite"},
    ColorName{0xC0DCC0, "clMoneyGreen"},
    ColorName{0xF0CAA6, "clSkyBlue"},
    ColorName{0xF0FBFF, "clCream"},
    ColorName{0xA4A0A0, "clMedGray"},
    ColorName{clActiveBorder, "clActiveBorder"},
    ColorName{clActiveCaption, "clActiveCaption"},
    ColorName{clAppWorkSpace, "clAppWorkSpace"},
    ColorName{clBackground, "clBackground"},
    ColorName{clBtnFace, "clBtnFace"},
    ColorName{clBtnHighlight, "clBtnHighlight"},
    ColorName{clBtnShadow, "clBtnShadow"},
    ColorName{clBtnText, "clBtnText"},
    ColorName{clCaptionText, "clCaptionText"},
    ColorName{clDefault, "clDefault"},
    ColorName{clGradientActiveCaption, "clGradientActiveCaption"},
    ColorName{clGradientInactiveCaption, "clGradientInactiveCaption"},
    ColorName{clGrayText, "clGrayText"},
    ColorName{clHighlight, "clHighlight"},
    ColorName{clHighlightText, "clHighlightText"},
    ColorName{clHotLight, "clHotLight"},
    ColorName{clInactiveBorder, "clInactiveBorder"},
    ColorName{clInactiveCaption, "clInactiveCaption"},
    ColorName{clInactiveCaptionText, "clInactiveCaptionText"},
    ColorName{clInfoBk, "clInfoBk"},
    ColorName{clInfoText, "clInfoText"},
    ColorName{clMenu, "clMenu"},
    ColorName{clMenuBar, "clMenuBar"},
    ColorName{clMenuHighlight, "clMenuHighlight"},
    ColorName{clMenuText, "clMenuText"},
    ColorName{clNone, "clNone"},
    ColorName{clScrollBar, "clScrollBar"},
    ColorName{cl3DDkShadow, "cl3DDkShadow"},
    ColorName{cl3DLight, "cl3DLight"},
    ColorName{clWindow, "clWindow"},
    ColorName{clWindowFrame, "clWindowFrame"},
    ColorName{clWindowText, "clWindowText"},
};

// Names a reader takes besides the written ones.
constexpr std::array kColorAliases = {
    ColorName{clSilver, "clLtGray"},
    ColorName{clGray, "clDkGray"},
};

} // namespace

// A linear search in table order. A value absent from the table, such as 0x123456, gives nothing,
// and aliases are never written.
std::optional<QByteArrayView> colorToIdent(TColor color)
{
    const auto it =
        std::find_if(kColorNames.begin(), kColorNames.end(), [color](const ColorName &c) { return c.color == color; });
    if (it == kColorNames.end())
        return std::nullopt;
    return it->name;
}

// The written names are tried before the aliases, so "clLtGray" still reads as clSilver, while
// colorToIdent gives back "clSilver".
std::optional<TColor> identToColor(QByteArrayView name)
{
    const auto find = [name](const auto &table) -> std::optional<TColor> {
        // Lengths are compared first, so only names of equal length reach the compare that ignores
        // case; "CLWINDOW" matches "clWindow".
        for (const ColorName &c : table)
            if (c.name.size() == name.size() && name.compare(c.name, Qt::CaseInsensitive) == 0)
                return c.color;
        return std::nullopt;
    };
    if (const auto color = find(kColorNames))
        return color;
    return find(kColorAliases);
}

std::optional<QString> webColorNameOf(TColor rgb)
{
    // Qt lists the web's colour names in alphabetical order.
    static const QHash<TColor, QString> names = [] {
        QHash<TColor, QString> byColor;
        for (const QString &name : QColor::colorNames()) {
            const QColor color = QColor::fromString(name);
            // The keys use the 0x00BBGGRR layout. "red" (255, 0, 0) becomes 0x0000FF, which equals
            // clRed. A system colour, with 0xFF in its high byte, never matches.
            const TColor key = RGB(color.red(), color.green(), color.blue());
            // Names whose colour is not fully opaque are skipped, and a colour with two names
            // keeps the one that comes first in Qt's list.
            if (color.alpha() == 255 && !byColor.contains(key))
                byColor.insert(key, name);
        }
        return byColor;
    }();
    const auto it = names.constFind(rgb);
    if (it == names.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace platform
