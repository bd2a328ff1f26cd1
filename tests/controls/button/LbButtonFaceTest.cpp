/*
 * Checks how a button face is drawn by filling an LbButtonFace, painting it into a transparent
 * image with PaintLbButtonFace and reading pixels back. dialogFace gives a baseline 80 x 26 face
 * in which every state has a colour of its own, so one pixel is enough to show which state was
 * drawn. inkBox and darkest locate the caption's ink, and strip builds glyph strips whose frames
 * have distinct colours. Further tests exercise BlendHotTrackColor, DrawLbGradient and
 * fitLbCaption directly, and use TLbButton::paintFace for corners, focus and the device pixel
 * ratio.
 */
#include "controls/button/LbButtonFace.h"
#include "controls/base/paint/DrawHelpers.h"
#include "controls/button/LbButton.h"

#include "platform/draw/Fonts.h"
#include "platform/ui/QtColor.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

using namespace controls;
using platform::TColor;

namespace {

// The cream face colour and the orange pressed colour differ from each other and from the bevel
// colours, so a pixel shows which of them was chosen.
const TColor Face = platform::RGB(248, 247, 237);
const TColor Orange = platform::RGB(255, 128, 0);

// ColorToRGB resolves a TColor, including a system colour such as clBtnFace, to plain RGB before
// it becomes a QColor, so expectations compare equal with painted pixels.
QColor q(TColor c) { return platform::toQColor(platform::ColorToRGB(c)); }

// Normal, pressed, hot, light and shadow colours are all different here, so the case tables can
// tell each of them apart by one pixel.
LbButtonFace dialogFace()
{
    LbButtonFace f;
    f.width = 80;
    f.height = 26;
    f.style = TLbButtonStyle::bsEncarta;
    f.color = Face;
    f.colorWhenDown = Orange;
    f.hotTrackColor = platform::clSkyBlue;
    f.lightColor = platform::clWhite;
    f.shadowColor = platform::clGray;
    f.font = {platform::makeFont(QStringLiteral("Verdana"), 8), platform::clBlack};
    return f;
}

QImage paint(const LbButtonFace &f)
{
    // Premultiplied ARGB filled transparent: whatever the face leaves unpainted reads back with
    // alpha 0.
    QImage image(f.width, f.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    platform::TCanvas canvas(&image);
    PaintLbButtonFace(canvas, f);
    return image;
}

// The box of the pixels darker than any face colour: the caption's ink.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only fully opaque pixels below 100 in all three channels count. Bevel grey at 128,
            // the face colours and the lighter antialiased edges of the caption stay outside the
            // box.
            if (c.red() < 100 && c.green() < 100 && c.blue() < 100 && c.alpha() == 255)
                box |= QRect(x, y, 1, 1);
        }
    // An empty QRect when no pixel qualifies, because uniting with an empty rect leaves the other
    // rect unchanged.
    return box;
}

// Reads the red channel only, which is enough for black or grey captions whose channels are equal.
// An empty area leaves the loops unrun and returns 255.
int darkest(const QImage &image, const QRect &area)
{
    int least = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            least = std::min(least, image.pixelColor(x, y).red());
    return least;
}

// A strip of frames, each filled with its colour on a fuchsia bottom row.
QImage strip(const std::vector<QColor> &colours)
{
    // Each frame takes 8 columns and rows 0 to 7, and row 8 keeps the fuchsia fill.
    QImage image(8 * int(colours.size()), 9, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 255));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // One painter per frame. Each one ends at the end of its loop pass, so all fills are
        // finished before the image is returned.
        QPainter p(&image);
        p.fillRect(QRect(8 * int(i), 0, 8, 8), colours[i]);
    }
    return image;
}

} // namespace

TEST(LbButtonFace, HotTrackStepsBlendAndTruncate)
{
    // Each channel is a*(8-step)/8 + b*step/8, with each term truncated. At step 4, white to black
    // gives 255*4/8 = 127, which is 0x7F.
    EXPECT_EQ(BlendHotTrackColor(platform::clWhite, platform::clBlack, 4), platform::colorFromBits(0x7F7F7F));
    EXPECT_EQ(BlendHotTrackColor(platform::clWhite, platform::clBlack, 0), platform::clWhite);
    EXPECT_EQ(BlendHotTrackColor(platform::clWhite, platform::clBlack, 8), platform::clBlack);
    // Green is 100*7/8 = 87 plus 0. Blue is 200*7/8 = 175 plus 255/8 = 31, giving 206. One rounded
    // blend would give 207, so this checks that the terms are truncated one by one.
    EXPECT_EQ(BlendHotTrackColor(platform::RGB(0, 100, 200), platform::RGB(8, 0, 255), 1), platform::RGB(1, 87, 206));
}

TEST(LbButtonFace, GradientBandsFallOnRowsByThirtyFirsts)
{
    // 32 bands over 10 rows: band i starts at row i*10/31 and is one row
    // high, so later bands overwrite earlier ones and the last paints nothing.
    QImage image(4, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        platform::TCanvas canvas(&image);
        // The end colour is 31 times (8, 4, 2), so band i should be (8i, 4i, 2i).
        DrawLbGradient(canvas, platform::RGB(0, 0, 0), platform::RGB(248, 124, 62), 0, 0, 4, 10);
    }
    for (int row = 0; row < 10; ++row) {
        int band = 0;
        // Takes the last band that starts on this row. For row 3, bands 10, 11 and 12 start there
        // (100/31, 110/31 and 120/31 are all 3), so the row shows band 12, which is (96, 48, 24).
        for (int i = 0; i < 31; ++i)
            if (i * 10 / 31 == row)
                band = i;
        EXPECT_EQ(image.pixelColor(2, row), QColor(8 * band, 4 * band, 2 * band)) << "row " << row;
    }
    // Row 10 lies just past the requested height of 10, so it must keep the white fill.
    EXPECT_EQ(image.pixelColor(2, 10), QColor(Qt::white)) << "nothing below the bottom";
}

TEST(LbButtonFace, StatesColourTheFaceAndTheBevel)
{
    // step is hotTrackStep: 8 is a fully blended hot colour. A disabled face ignores down and hot,
    // a pressed face swaps light and shadow, and a flat face shows bevels only while it is enabled
    // and hot.
    const struct {
        const char *name;
        bool down, hot, enabled, flat;
        int step;
        TColor inside, leftEdge, bottomEdge;
    } cases[] = {
        {"normal", false, false, true, false, 0, Face, platform::clWhite, platform::clGray},
        {"hot", false, true, true, false, 8, platform::clSkyBlue, platform::clWhite, platform::clGray},
        {"pressed", true, true, true, false, 8, Orange, platform::clGray, platform::clWhite},
        {"disabled", true, true, false, false, 8, Face, platform::clWhite, platform::clGray},
        {"flat", false, false, true, true, 0, Face, Face, Face},
        {"flat hot", false, true, true, true, 8, platform::clSkyBlue, platform::clWhite, platform::clGray},
        {"flat disabled hot", false, true, false, true, 8, Face, Face, Face},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LbButtonFace f = dialogFace();
        f.down = c.down;
        f.hot = c.hot;
        f.enabled = c.enabled;
        f.flat = c.flat;
        f.hotTrackStep = c.step;
        const QImage image = paint(f);
        // (3,3) lies inside the bevel, (0,13) is the left edge at mid-height and (40,25) is the
        // bottom row at mid-width of the 80 x 26 face.
        EXPECT_EQ(image.pixelColor(3, 3), q(c.inside));
        EXPECT_EQ(image.pixelColor(0, 13), q(c.leftEdge));
        EXPECT_EQ(image.pixelColor(40, 25), q(c.bottomEdge));
    }
}

TEST(LbButtonFace, PressingMovesTheCaptionExceptInEncartaWhichTurnsItBold)
{
    for (const TLbButtonStyle style : {TLbButtonStyle::bsNormal, TLbButtonStyle::bsEncarta}) {
        LbButtonFace f = dialogFace();
        f.style = style;
        f.alignment = TAlignment::taLeftJustify;
        f.caption = QStringLiteral("Hi");
        // Left-justified, so a caption widened by bold keeps its left edge and grows to the right.
        const QRect up = inkBox(paint(f));
        f.down = true;
        const QRect down = inkBox(paint(f));
        ASSERT_FALSE(up.isEmpty());
        if (style == TLbButtonStyle::bsNormal) {
            // The normal style shifts the whole caption one pixel right and one pixel down while
            // pressed.
            EXPECT_EQ(down, up.translated(1, 1));
        } else {
            EXPECT_EQ(down.top(), up.top());
            EXPECT_NEAR(down.left(), up.left(), 1);
            EXPECT_GT(down.width(), up.width()) << "bold";
        }
    }
}

TEST(LbButtonFace, DisabledCaptionsAreGrey)
{
    LbButtonFace f = dialogFace();
    f.caption = QStringLiteral("HHH");
    const QImage enabled = paint(f);
    const QRect ink = inkBox(enabled);
    // Small type never covers a whole pixel: the darkest comes near the ink.
    EXPECT_LE(darkest(enabled, ink), 10);
    f.enabled = false;
    const QImage disabled = paint(f);
    // The disabled caption's darkest pixel should be mid-grey, about 128. The enabled ink box is
    // grown by one pixel on every side to allow for a one-pixel shift.
    EXPECT_NEAR(darkest(disabled, ink.adjusted(-1, -1, 1, 1)), 128, 4);
}

TEST(LbButtonFace, ACaptionTooWideIsCutFromTheEnd)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    platform::TCanvas canvas(&image);
    assignFont(canvas.Font(), platform::makeFont(QStringLiteral("Verdana"), 8), platform::clBlack);
    // The width of "ABC" in the same font. fitLbCaption drops characters from the end until the
    // text fits: at exactly this width "ABC" stays, one pixel less leaves "AB", and zero leaves
    // nothing.
    const int abc = canvas.TextWidth(QStringLiteral("ABC"));
    EXPECT_EQ(fitLbCaption(canvas, QStringLiteral("ABCDEF"), abc), QStringLiteral("ABC"));
    EXPECT_EQ(fitLbCaption(canvas, QStringLiteral("ABCDEF"), abc - 1), QStringLiteral("AB"));
    EXPECT_EQ(fitLbCaption(canvas, QStringLiteral("ABCDEF"), 0), QString());

    LbButtonFace f = dialogFace();
    f.width = 40;
    f.alignment = TAlignment::taLeftJustify;
    f.caption = QStringLiteral("Configuration");
    const QRect ink = inkBox(paint(f));
    // A 40-pixel face leaves 32 pixels of room starting at x 4, so no ink may lie right of x 36.
    EXPECT_LE(ink.right(), 4 + 32) << "within the room of width - 8";
}

TEST(LbButtonFace, DoubledAmpersandsShowOneAmpersand)
{
    LbButtonFace f = dialogFace();
    f.caption = QStringLiteral("R&D");
    // A single ampersand marks the accelerator and adds no glyph width. A doubled one prints one
    // ampersand, which makes the ink wider.
    const int prefixed = inkBox(paint(f)).width();
    f.caption = QStringLiteral("R&&D");
    const int withAmpersand = inkBox(paint(f)).width();
    f.caption = QStringLiteral("RD");
    const int plain = inkBox(paint(f)).width();
    EXPECT_NEAR(prefixed, plain, 1) << "the single ampersand only marks the accelerator";
    EXPECT_GT(withAmpersand, plain);
}

TEST(LbButtonFace, TheStateChoosesTheGlyphFrame)
{
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), yellow(255, 255, 0);
    // Frames 0 to 3 are red, green, blue and yellow. The table below expects frame 0 for up, 1 for
    // disabled, 2 for down and 3 for hot. A state whose frame is beyond numGlyphs falls back to
    // frame 0.
    const QImage four = strip({red, green, blue, yellow});
    const struct {
        int frames;
        bool enabled, hot, down;
        QColor shown;
    } cases[] = {
        {4, true, false, false, red}, {4, false, true, true, green}, {4, true, true, false, yellow},
        {4, true, false, true, blue}, {4, true, true, true, blue},   {3, true, true, false, red},
        {2, true, false, true, red},  {1, false, false, false, red},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, enabled " << c.enabled << " hot " << c.hot << " down "
                                        << c.down);
        // Keeps only the first frames * 8 columns, so numGlyphs matches the strip's real width.
        const QImage glyph = four.copy(0, 0, 8 * c.frames, 9);
        LbButtonFace f = dialogFace();
        f.glyph = &glyph;
        f.numGlyphs = c.frames;
        f.enabled = c.enabled;
        f.hot = c.hot;
        f.down = c.down;
        const QImage image = paint(f);
        // (40,12) lies inside the 8-pixel glyph centred on the caption-less 80 x 26 face.
        EXPECT_EQ(image.pixelColor(40, 12), c.shown);
    }
}

TEST(LbButtonFace, LayoutAndAlignmentPlaceTheGlyph)
{
    // One red 8 x 8 frame on a 60 x 30 face. Centred it starts at (60-8)/2 = 26, left-justified at
    // the 4-pixel inset, and right-justified at 60-4-8 = 48.
    const QImage glyph = strip({QColor(255, 0, 0)});
    const struct {
        TLbButtonLayout layout;
        TAlignment alignment;
        QPoint at;
    } cases[] = {
        {TLbButtonLayout::blGlyphLeft, TAlignment::taCenter, {26, 10}},
        {TLbButtonLayout::blGlyphLeft, TAlignment::taLeftJustify, {4, 10}},
        {TLbButtonLayout::blGlyphLeft, TAlignment::taRightJustify, {48, 10}},
        {TLbButtonLayout::blGlyphRight, TAlignment::taRightJustify, {48, 10}},
        {TLbButtonLayout::blGlyphTop, TAlignment::taCenter, {26, 8}},
        {TLbButtonLayout::blGlyphBottom, TAlignment::taLeftJustify, {4, 8}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.layout) << "/" << int(c.alignment));
        LbButtonFace f = dialogFace();
        f.width = 60;
        f.height = 30;
        f.glyph = &glyph;
        f.numGlyphs = 1;
        f.layout = c.layout;
        f.alignment = c.alignment;
        const QImage image = paint(f);
        EXPECT_EQ(image.pixelColor(c.at), QColor(255, 0, 0));
        // The pixel up and to the left is not red, so the expected point is the glyph's exact
        // top-left corner and not just some point inside it.
        EXPECT_NE(image.pixelColor(c.at - QPoint(1, 1)), QColor(255, 0, 0));
    }
}

TEST(LbButtonFace, APopupMenuShowsTheArrow)
{
    LbButtonFace f = dialogFace();
    f.hasPopupMenu = true;
    const QImage image = paint(f);
    // The arrow starts 11 pixels from the right edge and one row above mid-height, here (69,12).
    // Its point is two pixels down and right.
    const QPoint arrow(f.width - 11, f.height / 2 - 1);
    EXPECT_EQ(image.pixelColor(arrow), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(arrow + QPoint(2, 2)), QColor(0, 0, 0)) << "the tip";
    // The pixel below the arrow's start shows the face colour, so the arrow's background is not
    // painted.
    EXPECT_EQ(image.pixelColor(arrow + QPoint(0, 2)), q(Face)) << "transparent ground";
}

TEST(LbButtonFace, RoundStylesLeaveTheirCornersToTheParent)
{
    for (const TLbButtonStyle style : {TLbButtonStyle::bsModern, TLbButtonStyle::bsQuicken, TLbButtonStyle::bsShape}) {
        TLbButton button;
        button.resize(80, 26);
        button.setStyle(style);
        const QImage face = button.paintFace();
        // A corner pixel with alpha 0 lets the parent show through. Only Modern and Quicken are
        // also checked for an opaque middle.
        EXPECT_EQ(face.pixelColor(0, 0).alpha(), 0) << int(style);
        if (style != TLbButtonStyle::bsShape) {
            EXPECT_EQ(face.pixelColor(40, 13).alpha(), 255) << int(style);
        }
    }
    // A colour preset gives the round style but not the see-through window:
    // the corners show the button's colour, until Style is written.
    for (const TLbColorStyle preset : {TLbColorStyle::lcsGold, TLbColorStyle::lcsQuicken}) {
        TLbButton button;
        button.resize(80, 26);
        button.setColorStyle(preset);
        // With only a preset applied, the corner shows the button's own Color, fully opaque.
        EXPECT_EQ(button.paintFace().pixelColor(0, 0), platform::toQColor(platform::ColorToRGB(button.Color())))
            << int(preset);
        // Writing Style, even the one the preset gave, makes the window
        // see-through.
        button.setStyle(button.Style());
        EXPECT_EQ(button.paintFace().pixelColor(0, 0).alpha(), 0) << int(preset);
        // A see-through face must not claim opaque painting, or the parent would not be drawn
        // behind the corners.
        EXPECT_FALSE(button.testAttribute(Qt::WA_OpaquePaintEvent)) << int(preset);
    }
}

TEST(LbButtonFace, TheFocusShowsADottedRectangleFourPixelsIn)
{
    QWidget window;
    // A second button gives the focus somewhere to go later in the test.
    auto *button = new TLbButton(&window);
    button->resize(80, 26);
    auto *other = new TLbButton(&window);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    // Lets the show and activation events run, so that setFocus can take effect in an active
    // window.
    QApplication::processEvents();
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = button->paintFace();
    const QColor face = q(platform::clBtnFace);
    // Every other pixel of the frame 4 pixels in is inverted.
    int dots = 0;
    // Across x 4 to 75 each pixel must differ in dottedness from its right neighbour, so 72
    // alternating pixels give 36 dots.
    for (int x = 4; x < 76; ++x) {
        const bool dot = focused.pixelColor(x, 4) != face;
        EXPECT_NE(dot, focused.pixelColor(x + 1, 4) != face) << x;
        dots += dot ? 1 : 0;
    }
    EXPECT_EQ(dots, 36);
    // The pixel left of the frame's row and the pixel above it keep the face colour, so the
    // rectangle lies exactly 4 pixels in.
    EXPECT_EQ(focused.pixelColor(3, 4), face);
    EXPECT_EQ(focused.pixelColor(10, 3), face);
    button->setStyle(TLbButtonStyle::bsOld);
    const QImage old = button->paintFace();
    EXPECT_EQ(old.pixelColor(0, 13), QColor(0, 0, 0)) << "the old style frames a focused face in black";
    EXPECT_EQ(old.pixelColor(79, 13), QColor(0, 0, 0));
    // Switches back to the normal style so the unfocused check below compares the same style.
    button->setStyle(TLbButtonStyle::bsNormal);

    other->setFocus();
    const QImage unfocused = button->paintFace();
    for (int x = 4; x < 76; ++x)
        EXPECT_EQ(unfocused.pixelColor(x, 4), face) << x;
}

namespace {

// The 2 x 2 blocks of an image drawn at a ratio of 2 that are not one
// colour: none where a face of ratio 1 was scaled up pixel by pixel.
int unevenBlocks(const QImage &image)
{
    // Steps over whole 2 x 2 blocks, and a trailing odd row or column is skipped. One pixel that
    // differs makes its block uneven.
    int uneven = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p)
                ++uneven;
        }
    return uneven;
}

} // namespace

// On a screen scaled twice the face is drawn at its device pixels: the
// caption is as sharp as the text beside the button, not its pixels doubled.
TEST(LbButtonFace, AFaceAtAPixelRatioOfTwoIsDrawnAtItsPixels)
{
    for (const TLbButtonStyle style : {TLbButtonStyle::bsNormal, TLbButtonStyle::bsEncarta, TLbButtonStyle::bsModern}) {
        QWidget form;
        TLbButton button(&form);
        button.setStyle(style);
        button.setCaption(QStringLiteral("Apply"));
        button.resize(80, 26);
        const QImage face = button.paintFace(2);
        EXPECT_EQ(face.devicePixelRatio(), 2.0) << int(style);
        EXPECT_EQ(face.size(), QSize(160, 52)) << int(style);
        // Uneven blocks exist only if the face was drawn at device pixels instead of being scaled
        // up from ratio 1.
        EXPECT_GT(unevenBlocks(face), 0) << int(style);
        EXPECT_EQ(button.paintFace(1).devicePixelRatio(), 1.0) << int(style);
    }
}
