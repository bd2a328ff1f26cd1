#include "FramedBands.h"
#include "controls/base/html/DrawHtmlText.h"
#include "controls/dropdown/paint/ColumnCellPainting.h"
#include "controls/dropdown/paint/Gradient.h"
#include "controls/dropdown/paint/ImageAndText.h"
#include "controls/dropdown/paint/TextFitting.h"

#include "platform/draw/ColorMath.h"
#include "platform/draw/Fonts.h"
#include "support/FixedLocale.h"

#include <QImage>
#include <QLocale>
#include <QRegion>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace controls;
using namespace platform;
using namespace gradienttest;

namespace {

QImage blank(int width, int height, QRgb ground = qRgb(255, 255, 255))
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(ground);
    return image;
}

int gray(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    EXPECT_EQ(qRed(p), qGreen(p));
    EXPECT_EQ(qRed(p), qBlue(p));
    return qRed(p);
}

// The box of the dark pixels: the text's ink.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

void useTextFont(TCanvas &canvas)
{
    canvas.Font().setName(QStringLiteral("Tahoma"));
    canvas.Font().setHeight(-11);
    canvas.Font().setColor(clBlack);
}

TEST(DrawGradient, BlackToWhiteInEightyStepsAcrossAHundredPixels)
{
    QImage image = blank(100, 10, qRgb(255, 0, 0));
    TCanvas canvas(&image);
    DrawGradient(canvas, clBlack, clWhite, 80, Rect(0, 0, 100, 10), true);
    canvas.endPainting();
    // Band i starts at nearest(i * 99 / 80): band 40 at 50 with 40 * 255 / 80
    // = 127.5, to the even 128; band 79 at 98, 252, and it covers the
    // right edge.
    EXPECT_EQ(gray(image, 0, 5), 0);
    EXPECT_EQ(gray(image, 50, 5), 128);
    EXPECT_EQ(gray(image, 98, 5), 252);
    EXPECT_EQ(gray(image, 99, 5), 252);
    // No gaps: every pixel of every row is a grey of the gradient.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_NE(image.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
    // The bands never get lighter to the left.
    for (int x = 1; x < 100; ++x)
        EXPECT_GE(gray(image, x, 0), gray(image, x - 1, 0)) << x;
}

TEST(DrawGradient, StacksBandsFromTheTopWhenVertical)
{
    QImage image = blank(10, 100);
    TCanvas canvas(&image);
    DrawGradient(canvas, clBlack, clWhite, 80, Rect(0, 0, 10, 100), false);
    canvas.endPainting();
    EXPECT_EQ(gray(image, 5, 0), 0);
    EXPECT_EQ(gray(image, 5, 50), 128);
    EXPECT_EQ(gray(image, 5, 99), 252);
    EXPECT_EQ(gray(image, 9, 50), 128);
}

TEST(DrawGradient, ZeroStepsPaintOneBandOfTheFirstColour)
{
    QImage image = blank(40, 20);
    TCanvas canvas(&image);
    DrawGradient(canvas, RGB(10, 20, 30), clWhite, 0, Rect(5, 5, 35, 15), true);
    canvas.endPainting();
    EXPECT_EQ(image.pixel(5, 5), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(34, 14), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(35, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(20, 15), qRgb(255, 255, 255));
}

TEST(DrawGradient, NegativeStepsPaintNothing)
{
    for (const bool horizontal : {true, false}) {
        QImage image = blank(40, 20, qRgb(255, 0, 0));
        TCanvas canvas(&image);
        canvas.Pen().setColor(clBlue);
        canvas.Brush().setColor(clLime);
        DrawGradient(canvas, RGB(10, 20, 30), clWhite, -3, Rect(5, 5, 35, 15), horizontal);
        EXPECT_EQ(canvas.Pen().Color(), clBlue) << horizontal;
        EXPECT_EQ(canvas.Brush().Color(), clLime) << horizontal;
        canvas.endPainting();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), qRgb(255, 0, 0)) << horizontal << " " << x << "," << y;
    }
}

// A header cell of a list with no drop-down is graded by its own bands over
// its whole height: band i starts at nearest(i * 100 / 80), so row 98 is
// band 78 (248.6, to 249), where a gradient one pixel short would show band
// 79's 252 already.
TEST(ColumnCell, AHeaderWithoutADropDownIsGradedOverItsWholeHeight)
{
    QImage image = blank(10, 100, qRgb(255, 0, 0));
    TCanvas canvas(&image);
    multicol::TColumnCellLook look;
    look.header = true;
    look.headerColor = clBlack;
    look.headerColorTo = clWhite;
    look.horzLine = false;
    look.vertLine = false;
    multicol::paintColumnCell(canvas, Rect(0, 0, 10, 100), look, {});
    canvas.endPainting();
    const struct {
        int row;
        int gray;
    } rows[] = {{0, 0}, {50, 128}, {97, 245}, {98, 249}, {99, 252}};
    for (const auto &r : rows)
        EXPECT_EQ(gray(image, 5, r.row), r.gray) << r.row;
}

TEST(DrawFaceRect, FillsSolidOrGradientThenFramesInTheBorderColour)
{
    QImage image = blank(30, 20);
    TCanvas canvas(&image);
    DrawFaceRect(&canvas, Rect(0, 0, 30, 20), RGB(0, 0, 200), clNone, clRed, 1, gdHorizontal);
    canvas.endPainting();
    EXPECT_EQ(image.pixel(15, 10), qRgb(0, 0, 200));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(29, 19), qRgb(255, 0, 0));

    QImage gradient = blank(20, 100);
    TCanvas gradientCanvas(&gradient);
    DrawFaceRect(&gradientCanvas, Rect(0, 0, 20, 100), clBlack, clWhite, clNone, 1, gdVertical);
    gradientCanvas.endPainting();
    EXPECT_LT(qRed(gradient.pixel(10, 1)), qRed(gradient.pixel(10, 98)));
    EXPECT_EQ(qRed(gradient.pixel(1, 50)), qRed(gradient.pixel(18, 50)));

    // Neither colour: nothing but the frame; no canvas: nothing at all.
    QImage framed = blank(10, 10);
    TCanvas framedCanvas(&framed);
    DrawFaceRect(&framedCanvas, Rect(0, 0, 10, 10), clNone, clNone, clBlue, 2, gdHorizontal);
    framedCanvas.endPainting();
    EXPECT_EQ(framed.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(framed.pixel(1, 5), qRgb(0, 0, 255));
    DrawFaceRect(nullptr, Rect(0, 0, 10, 10), clRed, clNone, clBlue, 1, gdHorizontal);
}

TEST(DrawImageAndText, CentresTextWithoutImagesAndStartsItEightPixelsRightOfAnImage)
{
    QImage plain = blank(120, 24);
    TCanvas plainCanvas(&plain);
    useTextFont(plainCanvas);
    plainCanvas.Brush().setStyle(TBrushStyle::bsClear);
    DrawImageAndText(&plainCanvas, Rect(0, 0, 120, 24), QStringLiteral("Heat"), -1, nullptr);
    plainCanvas.endPainting();
    const QRect centred = inkBox(plain);
    ASSERT_FALSE(centred.isEmpty());
    EXPECT_LE(std::abs(centred.left() - (119 - centred.right())), 2);

    TImageList images(16, 16);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    images.Add(QPixmap::fromImage(red));
    QImage withImage = blank(120, 24);
    TCanvas imageCanvas(&withImage);
    useTextFont(imageCanvas);
    imageCanvas.Brush().setStyle(TBrushStyle::bsClear);
    DrawImageAndText(&imageCanvas, Rect(0, 0, 120, 24), QStringLiteral("Heat"), 0, &images);
    imageCanvas.endPainting();
    EXPECT_EQ(withImage.pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_EQ(withImage.pixel(19, 19), qRgb(255, 0, 0));
    EXPECT_EQ(withImage.pixel(3, 12), qRgb(255, 255, 255));
    const QRect text = inkBox(withImage.copy(20, 0, 100, 24)).translated(20, 0);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.left(), 24);
    EXPECT_LE(text.left(), 26);
}

TEST(DrawGlyphTransparent, PaintsTheGlyphsGroundInTheBackColour)
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(qRgb(255, 0, 255));
    picture.setPixel(3, 3, qRgb(0, 0, 0));
    const TBitmap glyph(picture);
    QImage image = blank(20, 20, qRgb(1, 2, 3));
    TCanvas canvas(&image);
    DrawGlyphTransparent(canvas, glyph, RGB(200, 210, 220), Rect(4, 4, 10, 10));
    canvas.endPainting();
    EXPECT_EQ(image.pixel(4, 4), qRgb(200, 210, 220));
    EXPECT_EQ(image.pixel(7, 7), qRgb(0, 0, 0));
    // Only r's size of the glyph.
    EXPECT_EQ(image.pixel(10, 10), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(9, 9), qRgb(200, 210, 220));
    // A place larger than the glyph: past the glyph the canvas stays.
    TCanvas again(&image);
    DrawGlyphTransparent(again, glyph, RGB(200, 210, 220), Rect(10, 10, 20, 20));
    again.endPainting();
    EXPECT_EQ(image.pixel(17, 17), qRgb(200, 210, 220));
    EXPECT_EQ(image.pixel(18, 18), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(19, 12), qRgb(1, 2, 3));
}

TEST(TextFitting, MeasuresAndCutsCaptions)
{
    QImage image = blank(10, 10);
    TCanvas canvas(&image);
    useTextFont(canvas);
    EXPECT_EQ(MeasureTextSize(canvas, QString()), QSize(0, 0));
    const QSize size = MeasureTextSize(canvas, QStringLiteral("Volume"));
    EXPECT_EQ(size.width(), canvas.TextWidth(QStringLiteral("Volume")));
    EXPECT_GT(size.height(), 0);

    const QString text = QStringLiteral("Energy total");
    const int width = canvas.TextWidth(text);
    EXPECT_EQ(FitTextWithEllipsis(canvas, text, width, true), text);
    const QString cut = FitTextWithEllipsis(canvas, text, width - 1, true);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(text.startsWith(cut.chopped(3)));
    EXPECT_LT(canvas.TextWidth(cut), width - 1);
    // The longest beginning that fits: one character more does not.
    const QString longer = text.left(cut.size() - 3 + 1) + QStringLiteral("...");
    EXPECT_GE(canvas.TextWidth(longer), width - 1);
    const QString bare = FitTextWithEllipsis(canvas, text, width / 2, false);
    EXPECT_FALSE(bare.endsWith(QStringLiteral("...")));
    EXPECT_LT(canvas.TextWidth(bare), width / 2);
    // Nothing fits: the whole text.
    EXPECT_EQ(FitTextWithEllipsis(canvas, text, 0, true), text);
}

TEST(DrawHtmlCaption, MeasuresWithoutPaintingAndDrawsTheSameSize)
{
    QImage image = blank(200, 40);
    TCanvas canvas(&image);
    useTextFont(canvas);
    EXPECT_EQ(DrawHtmlCaption(canvas, QString(), Rect(0, 0, 200, 40), nullptr, true, nullptr), QSize(0, 0));
    const QString text = QStringLiteral("<B>Meter</B> 12");
    const QSize measured = DrawHtmlCaption(canvas, text, Rect(0, 0, 200, 40), nullptr, false, nullptr);
    canvas.endPainting();
    EXPECT_TRUE(inkBox(image).isEmpty());
    EXPECT_GT(measured.width(), 0);
    EXPECT_GT(measured.height(), 0);
    const QSize drawn = DrawHtmlCaption(canvas, text, Rect(0, 0, 200, 40), nullptr, true, nullptr);
    canvas.endPainting();
    EXPECT_EQ(drawn, measured);
    const QRect ink = inkBox(image);
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.right(), measured.width());
}

// Through a hundred thousand captions each with a word of its own, the
// word they share stays held, and the words met once do not pile up.
TEST(TWordWidths, KeepsTheWordTheCaptionsShare)
{
    QImage image = blank(1, 1);
    TCanvas canvas(&image);
    useTextFont(canvas);
    const QString shared = QStringLiteral("Meter ");
    const int sharedWidth = canvas.TextWidth(shared);
    TWordWidths words;
    qsizetype most = 0;
    for (int i = 0; i < 100000; ++i) {
        ASSERT_EQ(words.width(canvas, shared), sharedWidth) << i;
        words.width(canvas, QString::number(i));
        most = std::max(most, words.count());
    }
    // Words met once until the table is full and lets go of some: the
    // shared one stays.
    for (int i = 0;; ++i) {
        const qsizetype held = words.count();
        words.width(canvas, QStringLiteral("x%1").arg(i));
        if (words.count() <= held)
            break;
    }
    EXPECT_TRUE(words.holds(shared));
    EXPECT_FALSE(words.holds(QStringLiteral("0")));
    EXPECT_LE(most, 4096);
    EXPECT_EQ(words.width(canvas, QStringLiteral("99999")), canvas.TextWidth(QStringLiteral("99999")));
}

// A word met in a view of a caption is held on its own: the caption going
// or changing later leaves the word and its width as they were.
TEST(TWordWidths, HoldsAWordMetInAViewOfACaptionThatGoes)
{
    QImage image = blank(1, 1);
    TCanvas canvas(&image);
    useTextFont(canvas);
    TWordWidths words;
    auto caption = std::make_unique<QString>(QString::fromLatin1("Meter WWWW"));
    const int width = words.width(canvas, QStringView(*caption).sliced(6));
    EXPECT_EQ(width, canvas.TextWidth(QStringLiteral("WWWW")));
    caption->fill(u'i');
    caption.reset();
    EXPECT_TRUE(words.holds(QStringLiteral("WWWW")));
    EXPECT_FALSE(words.holds(QStringLiteral("iiii")));
    EXPECT_EQ(words.width(canvas, QStringLiteral("WWWW")), width);
    EXPECT_EQ(words.count(), 1);
}

// A caption's measure is the renderer's own to the pixel, whatever the
// caption, in either font, with either text direction, on a line as wide
// as the item selector gives and on one narrow enough to wrap. The words
// met are kept across the captions, as a list measuring its items keeps
// them, and each caption is measured again with them all known.
TEST(MeasureHtmlCaption, GivesTheRenderersSizeForEveryCaption)
{
    const QStringList captions{
        QString(),
        QStringLiteral("Meter 000001"),
        QStringLiteral("Meter  000001"),
        QStringLiteral("   leading"),
        QStringLiteral("trailing   "),
        QStringLiteral(" "),
        QStringLiteral("     "),
        QStringLiteral("Tab\there"),
        QStringLiteral("\tleading tab"),
        QStringLiteral("Line\r\nbreak"),
        QStringLiteral("Line\nfeed"),
        QStringLiteral("Z\u00E4hler Gr\u00F6\u00DFe Stra\u00DFe"),
        QStringLiteral("\u05DE\u05D5\u05E0\u05D4 \u05DE\u05D9\u05DD 12"),
        QStringLiteral("\u0639\u062F\u0627\u062F \u0627\u0644\u0645\u064A\u0627\u0647"),
        QStringLiteral("Water \u05DE\u05D9\u05DD meter"),
        QStringLiteral("\u6C34\u8868 \u7B2C\u4E00"),
        QStringLiteral("no\u00A0break\u00A0space"),
        QStringLiteral("AV To Wa office ffi"),
        QStringLiteral("&Open"),
        QStringLiteral("Fish && Chips"),
        QStringLiteral("trailing &"),
        QStringLiteral("&amp; &lt;x&gt;"),
        QStringLiteral("a > b"),
        QStringLiteral("<B>Meter</B> 12"),
        QStringLiteral("word ").repeated(300),
        QStringLiteral("x").repeated(2000),
        QStringLiteral("short ") + QStringLiteral("y").repeated(2000) + QStringLiteral(" end"),
    };
    const auto renderers = [](TCanvas &canvas, const QString &text, const TRect &r) {
        if (text.isEmpty())
            return QSize(0, 0);
        THtmlDrawParams params;
        params.MeasureOnly = true;
        params.ShadowColor = clGray;
        params.HoverBackColor = clNone;
        params.HoverTextColor = clNone;
        params.AnchorColor = clBlue;
        THtmlDrawResult result;
        DrawHtmlText(canvas, text, r, params, result);
        return QSize(result.MaxLineWidth, result.TotalHeight);
    };
    const struct {
        QString name;
        int height;
        bool bold;
    } fonts[] = {{QStringLiteral("Tahoma"), -11, false}, {QStringLiteral("DejaVu Serif"), -21, true}};
    for (const QLocale &locale : {QLocale(QLocale::English), QLocale(QLocale::Arabic)}) {
        const testsupport::FixedLocale fixed(locale);
        for (const auto &font : fonts) {
            QImage image = blank(1, 1);
            TCanvas canvas(&image);
            canvas.Font().setName(font.name);
            canvas.Font().setHeight(font.height);
            FontStyle style;
            style.bold = font.bold;
            canvas.Font().setStyle(style);
            // Lines as wide as the item selector gives, narrow ones, and
            // ones at the edges where "Meter 000001" wraps, or where its
            // number is as wide as a line.
            const int meter = canvas.TextWidth(QStringLiteral("Meter "));
            const int number = canvas.TextWidth(QStringLiteral("000001"));
            std::vector<TRect> rooms{Rect(0, 0, 1000, 500), Rect(0, 0, 60, 500), Rect(0, 0, 1, 500)};
            for (const int edge : {meter + number, number})
                for (const int more : {0, 1, 2})
                    rooms.push_back(Rect(0, 0, edge + more, 500));
            for (const TRect &room : rooms) {
                TWordWidths words;
                for (int pass = 0; pass < 2; ++pass)
                    for (const QString &caption : captions)
                        EXPECT_EQ(MeasureHtmlCaption(canvas, caption, room, nullptr, words),
                                  renderers(canvas, caption, room))
                            << qPrintable(font.name) << " width " << room.Width() << " " << qPrintable(locale.name())
                            << " pass " << pass << ": \"" << qPrintable(caption.left(40)) << "\"";
                // And without words known before, as DrawHtmlCaption measures.
                for (const QString &caption : captions)
                    EXPECT_EQ(DrawHtmlCaption(canvas, caption, room, nullptr, false, nullptr),
                              renderers(canvas, caption, room))
                        << qPrintable(font.name) << ": \"" << qPrintable(caption.left(40)) << "\"";
            }
        }
    }
}

} // namespace

namespace {

QImage drawnGradient(QSize size, TColor from, TColor to, int steps, const TRect &r, bool horizontal,
                     const Target &target = {})
{
    QImage image = prepared(size, target);
    TCanvas canvas(&image);
    setUp(canvas, target);
    DrawGradient(canvas, from, to, steps, r, horizontal);
    canvas.endPainting();
    return image;
}

} // namespace

// Painted once, a gradient is kept as a picture that later paints copy:
// the first paint and every later one show the bands exactly.
TEST(DrawGradient, FilledBandsShowTheSamePixelsAsFramedOnes)
{
    struct Case {
        QSize size;
        TRect r;
        int steps;
        bool horizontal;
    };
    const Case cases[] = {
        {{100, 10}, Rect(0, 0, 100, 10), 80, true},    {{100, 10}, Rect(0, 0, 100, 10), 80, false},
        {{200, 160}, Rect(1, 1, 199, 159), 80, false}, {{200, 160}, Rect(1, 1, 199, 159), 80, true},
        {{30, 30}, Rect(2, 3, 20, 25), 7, true},       {{30, 30}, Rect(2, 3, 20, 25), 200, false},
        {{8, 8}, Rect(0, 0, 1, 1), 80, true},          {{8, 8}, Rect(0, 0, 3, 8), 1, true},
        {{60, 22}, Rect(0, 0, 60, 22), 40, false},     {{40, 20}, Rect(-5, -5, 50, 30), 80, false},
    };
    for (int paint = 1; paint <= 2; ++paint)
        for (const Case &c : cases)
            EXPECT_EQ(drawnGradient(c.size, RGB(10, 200, 30), RGB(240, 20, 180), c.steps, c.r, c.horizontal),
                      framedBands(c.size, RGB(10, 200, 30), RGB(240, 20, 180), c.steps, c.r, c.horizontal))
                << "paint " << paint << ": " << c.r.Left << "," << c.r.Top << "," << c.r.Right << "," << c.r.Bottom
                << " steps " << c.steps << (c.horizontal ? " horizontal" : " vertical");
}

// The bands stay as they are on every kind of pixel, through a clip of
// several parts (the popup's, around its list) and past a moved origin.
TEST(DrawGradient, ShowsTheSameBandsThroughClipsOriginsAndKindsOfPixel)
{
    const QRegion aroundList = QRegion(0, 0, 200, 170) - QRegion(10, 25, 170, 120);
    const QRegion scattered = QRegion(5, 5, 40, 150) + QRegion(60, 0, 10, 170) + QRegion(100, 40, 90, 10);
    const Target targets[] = {
        {QImage::Format_ARGB32_Premultiplied, {0, 0}, {}}, {QImage::Format_RGB32, {3, -2}, {}},
        {QImage::Format_ARGB32, {0, 0}, aroundList},       {QImage::Format_RGB32, {-4, 6}, scattered},
        {QImage::Format_RGB16, {0, 0}, aroundList},        {QImage::Format_RGB888, {2, 2}, scattered},
    };
    const QSize size(200, 170);
    for (const Target &target : targets)
        for (const bool horizontal : {true, false})
            for (int paint = 1; paint <= 2; ++paint)
                EXPECT_EQ(drawnGradient(size, RGB(255, 255, 255), RGB(208, 222, 240), 80, Rect(1, 1, 199, 169),
                                        horizontal, target),
                          framedBands(size, RGB(255, 255, 255), RGB(208, 222, 240), 80, Rect(1, 1, 199, 169),
                                      horizontal, target))
                    << "format " << target.format << " origin " << target.origin.X << "," << target.origin.Y
                    << (target.clip ? " clipped " : " ") << (horizontal ? "horizontal" : "vertical") << " paint "
                    << paint;
}

// Many gradients in turn, more than are kept: each shows its own bands,
// the first again after the others.
TEST(DrawGradient, EachOfManyGradientsInTurnShowsItsOwnBands)
{
    std::vector<int> widths;
    for (int width = 20; width < 80; width += 3)
        widths.push_back(width);
    widths.push_back(widths.front());
    for (const int width : widths) {
        const TColor to = RGB(width, 255 - width, 128);
        EXPECT_EQ(drawnGradient({100, 30}, clBlack, to, 80, Rect(2, 2, 2 + width, 28), width % 2 == 0),
                  framedBands({100, 30}, clBlack, to, 80, Rect(2, 2, 2 + width, 28), width % 2 == 0))
            << width;
    }
}

// The pen and the brush are left as the last band set them, for what the
// caller draws next.
TEST(DrawGradient, LeavesThePenAndTheBrushInTheLastBandsColour)
{
    for (int paint = 1; paint <= 2; ++paint) {
        QImage image = blank(100, 10);
        TCanvas canvas(&image);
        canvas.Pen().setStyle(TPenStyle::psDash);
        canvas.Brush().setStyle(TBrushStyle::bsClear);
        DrawGradient(canvas, clBlack, clWhite, 80, Rect(0, 0, 100, 10), true);
        EXPECT_EQ(canvas.Pen().Color(), RGB(252, 252, 252));
        EXPECT_EQ(canvas.Brush().Color(), RGB(252, 252, 252));
        EXPECT_EQ(canvas.Pen().Style(), TPenStyle::psSolid);
        EXPECT_EQ(canvas.Brush().Style(), TBrushStyle::bsSolid);
    }
}
