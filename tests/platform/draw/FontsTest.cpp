/*
 * Checks the font layer: point sizes turned into pixel sizes at 96 dpi, Windows family names
 * mapped to installed families, fonts built with a pixel size and style, and the rule that a font,
 * pen or brush copied out of a control drops the control's change handler. Each test calls the
 * platform functions directly and shares no state with the others.
 */
#include "platform/draw/Fonts.h"
#include "platform/draw/GraphicsObjects.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

TEST(Fonts, PointsAtNinetySixDpiRoundLikeWindows)
{
    // Each pair is points × 96 / 72 rounded to the nearest pixel. For example 11 pt is 14.67 px,
    // which gives 15. A negative size keeps its sign, so -8 gives -11, and 0 stays 0.
    const struct {
        int points;
        int pixels;
    } cases[] = {{8, 11}, {9, 12}, {10, 13}, {11, 15}, {12, 16}, {14, 19}, {20, 27}, {0, 0}, {-8, -11}};
    for (const auto &c : cases)
        EXPECT_EQ(platform::pointsToPixels(c.points), c.pixels) << c.points << " pt";
}

TEST(Fonts, WindowsFamiliesMapToMetricCompatibleOnes)
{
    // The lookup ignores case, since "segoe ui" maps as "Segoe UI" does. DejaVu Sans Mono comes
    // back as given.
    const struct {
        const char *windows;
        const char *installed;
    } cases[] = {
        {"Verdana", "DejaVu Sans"},
        {"Tahoma", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},
        {"Segoe UI", "DejaVu Sans"},
        {"segoe ui", "DejaVu Sans"},
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
        {"DejaVu Sans Mono", "DejaVu Sans Mono"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::mapFontFamily(QString::fromLatin1(c.windows)), QString::fromLatin1(c.installed))
            << c.windows;
}

TEST(Fonts, FontIsPixelSizedAndResolvesToTheInstalledFamily)
{
    const QFont font = platform::makeFont(QStringLiteral("Verdana"), 8, {.bold = true});
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_TRUE(font.bold());
    // QFontInfo reports the family the font actually resolves to on this system, so these checks
    // need DejaVu Sans and Liberation Mono installed.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(QFontInfo(platform::makeFont(QStringLiteral("Courier New"), 10)).family(),
              QStringLiteral("Liberation Mono"));
    // The default form font has the pixel size of an 8 pt font.
    EXPECT_EQ(platform::defaultFormFont().pixelSize(), 11);
}

// The change handler is the owner's: a copy of a control's font, pen or
// brush changes without telling the control, and a value assigned to the
// control's own keeps its handler and tells it once.
template <class T, class Change>
void handlerStaysWithTheOwner(Change change)
{
    T owned;
    int told = 0;
    owned.OnChange = [&] { ++told; };
    // The copy starts without a handler, so the change made to it below reaches nobody.
    T copy = owned;
    EXPECT_FALSE(copy.OnChange);
    change(copy);
    EXPECT_EQ(told, 0) << "a copy's change reaches no owner";
    // Assigning into the owned object keeps the owner's handler, and the assignment itself counts
    // as the one change it is told of.
    owned = copy;
    EXPECT_EQ(told, 1);
    change(owned);
    EXPECT_EQ(told, 2) << "the owner still hears its own";
}

TEST(Fonts, AFontPenOrBrushCopiedOutOfAControlNeverReachesIt)
{
    // Each lambda changes one value by a single unit, so every change is a real one that the
    // handler must hear.
    handlerStaysWithTheOwner<platform::TFont>([](platform::TFont &f) { f.setSize(f.Size() + 1); });
    handlerStaysWithTheOwner<platform::TPen>([](platform::TPen &p) { p.setWidth(p.Width() + 1); });
    handlerStaysWithTheOwner<platform::TBrush>([](platform::TBrush &b) { b.setColor(b.Color() + 1); });
}
