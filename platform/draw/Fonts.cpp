/*
 * Turns Windows font descriptions into Qt fonts. Point sizes become pixel sizes at 96 dpi, and
 * known Windows family names are swapped through a fixed table before makeFont builds a
 * pixel-sized QFont with the given style.
 */
#include "platform/draw/Fonts.h"

#include <QHash>

#include <algorithm>
#include <cstdlib>

namespace platform {

int pointsToPixels(int points)
{
    // MulDiv(points, 96, 72): rounds half away from zero.
    const long long scaled = static_cast<long long>(points) * 96;
    // Adding half the divisor before dividing rounds the magnitude up at halves, and the 64-bit
    // product cannot overflow. For 8 pt, 768 + 36 = 804 and 804 / 72 = 11; -8 pt gives -11.
    const long long half = 36;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / 72 : -((-scaled + half) / 72));
}

QString mapFontFamily(const QString &windowsFamily)
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("microsoft sans serif"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("segoe ui"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
    };
    // Windows matches family names without regard to case.
    const auto found = table.constFind(windowsFamily.trimmed().toLower());
    // A name not in the table comes back exactly as passed, untrimmed and in its own case.
    return found == table.constEnd() ? windowsFamily : found.value();
}

QFont makeFont(const QString &windowsFamily, int points, FontStyle style)
{
    QFont font(mapFontFamily(windowsFamily));
    // The magnitude is used, so a negative size still gives a font, and at least one pixel, since
    // 0 pt rounds to 0 px.
    font.setPixelSize(std::max(1, std::abs(pointsToPixels(points))));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
    return font;
}

QFont defaultFormFont() { return makeFont(QStringLiteral("Verdana"), 8); }

} // namespace platform
