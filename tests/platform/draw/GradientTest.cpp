/*
 * Checks colour arithmetic and band gradients. MixColors takes a step between two colours with a
 * chosen rounding, and further checks cover blending, lightening, darkening and contrast ratios.
 * readableOn and legibleOn pick text colours under a light or a dark palette, and a PaletteLook
 * held for a scope sets which palette they see. DrawBandGradient fills a rectangle of a white
 * image in equal bands, which colorAt then reads back pixel by pixel.
 */
#include "Pixels.h"

#include "platform/draw/Gradient.h"
#include "support/PaletteLook.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace drawtest;

TEST(ColorMath, MixingRoundsAsAsked)
{
    // Step 1 of 2 is the midpoint. Each channel is 255 × 1 / 2 = 127.5, and the default rounding
    // takes it to the even neighbour.
    EXPECT_EQ(MixColors(clBlack, clWhite, 1, 2), RGB(128, 128, 128)) << "127.5 to the even 128";
    EXPECT_EQ(MixColors(clBlack, RGB(5, 7, 9), 1, 2), RGB(2, 4, 4)) << "2.5, 3.5, 4.5 halves to even";
    EXPECT_EQ(MixColors(clBlack, clWhite, 1, 2, TRounding::Truncate), RGB(127, 127, 127));
    // Truncation applies to the distance moved, not to the resulting value. The channel is 255 -
    // trunc(63.75) = 192, whereas truncating 191.25 would give 191.
    EXPECT_EQ(MixColors(clWhite, clBlack, 1, 4, TRounding::Truncate), RGB(192, 192, 192))
        << "truncating a falling step: 255 - 63.75 = 191.25 -> 255 - 63";
    EXPECT_EQ(MixColors(clBtnFace, clWhite, 0, 1), RGB(240, 240, 240)) << "system colours resolved";
    // With zero steps the first colour comes back unchanged.
    EXPECT_EQ(MixColors(clRed, clBlue, 3, 0), clRed) << "no division by zero";
    EXPECT_EQ(MixColors(clNone, clBlue, 1, 2), clNone);
    EXPECT_EQ(MixColors(clRed, clNone, 1, 2), clNone);
    EXPECT_EQ(BlendColors(clWhite, clBlack, 255), clBlack);
    // The alpha weights the second colour by alpha / 255. Red is 200 - 100 × 128 / 255 = 149.8,
    // giving 150. Green is 100 + 100 × 128 / 255 = 150.2, giving 150. Blue is 50 × 128 / 255 =
    // 25.1, giving 25.
    EXPECT_EQ(BlendColors(RGB(200, 100, 0), RGB(100, 200, 50), 128), RGB(150, 150, 25));
    // Lightening by 50 moves each channel halfway to 255: 177.5 → 178, 127.5 → 128, 227.5 → 228.
    // Darkening by 50 halves each channel instead.
    EXPECT_EQ(LightenColor(RGB(100, 0, 200), 50), RGB(178, 128, 228));
    EXPECT_EQ(DarkenColor(RGB(100, 0, 200), 50), RGB(50, 0, 100));
    EXPECT_EQ(DarkenColor(clRed, 400), clBlack) << "percentages beyond 100 stop at black";
}

// A caption in the palette's text keeps it where it reads on its face, and
// becomes black or white where a dark palette's light text meets a light
// face of the program's own; a light palette's text is written as given,
// on any face, and a fixed caption colour stays.
TEST(ColorMath, ACaptionInThePalettesTextReadsOnItsFace)
{
    // The ratio runs from 1 for equal colours up to 21 for black against white.
    EXPECT_DOUBLE_EQ(contrastRatio(clBlack, clWhite), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(clRed, clRed), 1.0);
    const TColor pink = RGB(255, 187, 185), darkFace = RGB(0x35, 0x35, 0x35);
    // The readable column is what readableOn must return. The palette's text turns black only
    // where a dark palette meets a light face. A dark face, a fixed colour and clNone are kept as
    // given.
    const struct {
        bool darkPalette;
        TColor face, text, readable;
    } cases[] = {
        {false, pink, clWindowText, clWindowText},
        {true, pink, clWindowText, clBlack},
        {true, clWhite, clBtnText, clBlack},
        {true, darkFace, clWindowText, clWindowText},
        {false, darkFace, clWindowText, clWindowText},
        {true, pink, clWhite, clWhite},
        {false, clWhite, clGray, clGray},
        {true, clNone, clWindowText, clWindowText},
        {true, pink, clNone, clNone},
    };
    for (const auto &c : cases) {
        // The look is built inside the loop, so each case runs under the palette it names.
        const testsupport::PaletteLook look(c.darkPalette ? testsupport::darkPalette() : QApplication::palette());
        EXPECT_EQ(readableOn(c.face, c.text), c.readable)
            << std::hex << c.face << " " << c.text << " " << c.darkPalette;
    }
}

// A coloured text of the program's own keeps its colour where it reads; on
// a dark palette's dark face it is lightened until it does. A light
// palette, or a light face, leaves it as given.
TEST(ColorMath, AColouredTextIsLightenedOnADarkPalettesFaceUntilItReads)
{
    const TColor green = RGB(0, 128, 0), darkFace = RGB(0x35, 0x35, 0x35), cream = RGB(250, 250, 200);
    {
        const testsupport::PaletteLook look(testsupport::darkPalette());
        EXPECT_EQ(legibleOn(clWhite, green), green);
        const TColor lighter = legibleOn(darkFace, green);
        // Lightening stops once the contrast against the face reaches 3.
        EXPECT_GE(contrastRatio(darkFace, lighter), 3.0);
        EXPECT_GT(GetGValue(lighter), GetRValue(lighter)) << "still green";
        EXPECT_EQ(legibleOn(cream, clYellow), clYellow) << "a fixed face and colour are the program's own";
        EXPECT_EQ(legibleOn(clNone, green), green);
        // Black on the dark face has no hue to keep, so it becomes white.
        EXPECT_EQ(legibleOn(darkFace, clBlack), clWhite) << "a grey turns white";
        EXPECT_EQ(legibleOn(clWhite, clBlack), clBlack);
        EXPECT_EQ(legibleOn(clWhite, clBtnText), clBlack) << "the palette's light text on a light face";
    }
    // Under the application's own palette, every colour below comes back unchanged, even on the
    // dark face.
    const testsupport::PaletteLook look(QApplication::palette());
    EXPECT_EQ(legibleOn(darkFace, green), green);
    EXPECT_EQ(legibleOn(darkFace, clBlack), clBlack);
    EXPECT_EQ(legibleOn(cream, clYellow), clYellow);
    EXPECT_EQ(legibleOn(darkFace, clBtnText), clBtnText);
}

TEST(Gradient, BandsFillTheRectangleExactly)
{
    QImage image = whiteImage(10, 3);
    TCanvas canvas(&image);
    // The rectangle covers rows 0 and 1 only: 4 bands across 10 columns, running from black to
    // white.
    DrawBandGradient(canvas, Rect(0, 0, 10, 2), clBlack, clWhite, 4, TGradientAxis::Horizontal);
    // Starts at 0, 2.5 -> 2, 5, 7.5 -> 8; colours 0, 63.75 -> 64, 127.5 -> 128, 191.25 -> 191.
    const int expected[10] = {0, 0, 64, 64, 64, 128, 128, 128, 191, 191};
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(colorAt(image, x, 0), RGB(expected[x], expected[x], expected[x])) << x;
        EXPECT_EQ(colorAt(image, x, 1), colorAt(image, x, 0));
        // The bottom edge of the rectangle is exclusive, so row 2 keeps the white of the image.
        EXPECT_EQ(colorAt(image, x, 2), clWhite) << "nothing below the rectangle";
    }

    QImage tall = whiteImage(2, 6);
    TCanvas vertical(&tall);
    // There are 3 truncated bands over 6 rows of red to blue. Band 1 (rows 2–3) is 255 × 2 / 3 =
    // 170 red and 85 blue. Band 2 (rows 4–5) is 85 red and 170 blue. Column 1 lies outside the
    // rectangle.
    DrawBandGradient(vertical, Rect(0, 0, 1, 6), clRed, clBlue, 3, TGradientAxis::Vertical, TRounding::Truncate);
    EXPECT_EQ(colorAt(tall, 0, 0), clRed);
    EXPECT_EQ(colorAt(tall, 0, 2), RGB(170, 0, 85));
    EXPECT_EQ(colorAt(tall, 0, 5), RGB(85, 0, 170));
    EXPECT_EQ(colorAt(tall, 1, 3), clWhite);
}

TEST(Gradient, NothingForBadBandsRectanglesOrColours)
{
    // A band count of zero or below, an empty rectangle with left equal to right, and a clNone
    // colour each leave the image untouched.
    for (const int bands : {0, -3}) {
        QImage image = whiteImage(4, 4);
        TCanvas canvas(&image);
        DrawBandGradient(canvas, Rect(0, 0, 4, 4), clRed, clBlue, bands, TGradientAxis::Vertical);
        DrawBandGradient(canvas, Rect(4, 0, 0, 4), clRed, clBlue, 4, TGradientAxis::Vertical);
        DrawBandGradient(canvas, Rect(0, 0, 4, 4), clNone, clBlue, 4, TGradientAxis::Vertical);
        EXPECT_EQ(picture(image), rows("....", "....", "....", "...."));
    }
    QImage image = whiteImage(3, 1);
    TCanvas canvas(&image);
    // Band 13 starts at 13 × 3 / 16 = 2.44, which rounds to 2. Band 14 starts at 2.63, which
    // rounds to 3 and lies beyond the image. Band 13's colour is 255 × 13 / 16 = 207.19, giving
    // 207.
    DrawBandGradient(canvas, Rect(0, 0, 3, 1), clBlack, clWhite, 16, TGradientAxis::Horizontal);
    EXPECT_EQ(colorAt(image, 2, 0), RGB(207, 207, 207)) << "more bands than pixels: band 13 of 16 covers the last";
}
