/*
 * Checks the named resources. Every named bitmap loads at the size the controls expect. Names
 * match without regard to case, and unknown, empty or path-like names give a null image. Cursors
 * come as 32 × 32 pixmaps with their hot spot at (15, 15). A button glyph has two frames and a
 * fuchsia transparent colour, a check set cuts into 25 images, and loading with Mapped colours
 * replaces stored colours with system colours.
 */
#include "Pixels.h"

#include "platform/draw/Bitmap.h"
#include "platform/draw/ImageList.h"
#include "platform/draw/Resources.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace drawtest;

TEST(Resources, EveryNamedBitmapHasTheSizeTheControlsExpect)
{
    // LBALL is one row taller than the other 36 × 18 button glyphs.
    struct Named {
        const char *name;
        QSize size;
    } const bitmaps[] = {
        {"LBOK", {36, 18}},
        {"LBCANCEL", {36, 18}},
        {"LBHELP", {36, 18}},
        {"LBYES", {36, 18}},
        {"LBNO", {36, 18}},
        {"LBCLOSE", {36, 18}},
        {"LBABORT", {36, 18}},
        {"LBRETRY", {36, 18}},
        {"LBIGNORE", {36, 18}},
        {"LBALL", {36, 19}},
        {"LBARROW", {5, 3}},
        {"FENLO_SPECTRUM", {128, 128}},
        {"LT_CHECK_LIGHT", {400, 16}},
        {"LT_CHECK_DARK", {400, 16}},
        {"LT_TICK_LIGHT", {400, 16}},
        {"LT_TICK_DARK", {400, 16}},
        {"LT_FLAT", {400, 16}},
        {"LT_XP", {400, 16}},
        {"LT_UTILITIES", {144, 16}},
        {"LT_XPBUTTONPLUS", {9, 9}},
        {"LT_XPBUTTONMINUS", {9, 9}},
        {"LT_MOVEALL", {32, 32}},
        {"LT_MOVEEW", {32, 32}},
        {"LT_MOVENS", {32, 32}},
    };
    for (const Named &n : bitmaps) {
        const QImage image = loadResourceImage(QString::fromLatin1(n.name));
        EXPECT_EQ(image.size(), n.size) << n.name;
    }
    EXPECT_FALSE(loadResourceImage(QStringLiteral("lbok")).isNull()) << "names match without regard to case";
    EXPECT_TRUE(loadResourceImage(QStringLiteral("LBNOTHING")).isNull());
    EXPECT_TRUE(loadResourceImage(QString()).isNull());
    // A name that carries a path does not reach the image.
    EXPECT_TRUE(loadResourceImage(QStringLiteral("../bitmaps/LBOK")).isNull());
}

TEST(Resources, CursorsCarryTheirHotSpot)
{
    const char *names[] = {"FENLO_POINTER", "LT_HEADERSPLIT", "LT_VERTSPLIT", "LT_MOVEALL", "LT_MOVEEW",
                           "LT_MOVENS",     "LT_MOVEN",       "LT_MOVES",     "LT_MOVEE",   "LT_MOVEW",
                           "LT_MOVENE",     "LT_MOVENW",      "LT_MOVESE",    "LT_MOVESW"};
    for (const char *name : names) {
        bool found = false;
        const QCursor cursor = loadResourceCursor(QString::fromLatin1(name), &found);
        EXPECT_TRUE(found) << name;
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << name;
        EXPECT_EQ(cursor.hotSpot(), QPoint(15, 15)) << name;
    }
    // found starts true, so the check shows that the call clears it for an unknown name.
    bool found = true;
    // An unknown cursor name falls back to the arrow shape.
    EXPECT_EQ(loadResourceCursor(QStringLiteral("NONE"), &found).shape(), Qt::ArrowCursor);
    EXPECT_FALSE(found);
}

TEST(Resources, GlyphsAreTwoFramesOnATransparentCornerAndCheckSetsCutInto25)
{
    TBitmap glyph;
    glyph.LoadFromResourceName(QStringLiteral("LBOK"));
    glyph.setTransparent(true);
    EXPECT_EQ(glyph.TransparentColor(), clFuchsia);
    // The 36-wide glyph holds two 18-wide frames. Pixel (9, 9) lies in the first frame and (27, 9)
    // = (18 + 9, 9) in the second.
    EXPECT_NE(colorAt(glyph.image(), 9, 9), colorAt(glyph.image(), 27, 9)) << "the disabled frame differs";

    TImageList checks(16, 16);
    const TBitmap set(loadResourceImage(QStringLiteral("LT_CHECK_LIGHT"), TResourceColors::Mapped));
    // The top-left pixel's colour serves as the mask colour, and the 400-wide set cut into 16-wide
    // images gives 25 of them.
    checks.AddMasked(set, TColor(colorAt(set.image(), 0, 0)));
    EXPECT_EQ(checks.Count(), 25);
    // Shifting right by 24 keeps the alpha byte, and 0 means fully transparent.
    EXPECT_EQ(checks.imageAt(0).pixel(8, 8) >> 24, 0u) << "image 0 is blank";
    EXPECT_EQ(qAlpha(checks.imageAt(9).pixel(8, 8)), 255) << "a check box";
}

TEST(Resources, MappedColoursFollowTheColourTable)
{
    const QImage stored = loadResourceImage(QStringLiteral("LT_UTILITIES"));
    const QImage mapped = loadResourceImage(QStringLiteral("LT_UTILITIES"), TResourceColors::Mapped);
    // The sort glyph is grey, which becomes the button shadow colour.
    EXPECT_EQ(colorAt(stored, 2 * 16 + 8, 7), clGray);
    EXPECT_EQ(colorAt(mapped, 2 * 16 + 8, 7), ColorToRGB(clBtnShadow));
}
