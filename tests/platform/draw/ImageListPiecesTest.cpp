/*
 * Checks how TImageList cuts an added bitmap strip into pieces of the list's size. In each case a
 * strip is added to an empty list, and the test checks the number of pieces, their size and
 * format, and sampled pixels. A second test adds a mask along with the strip, where white pixels
 * in the mask clear the matching picture pixels. Every piece comes out as ARGB32 premultiplied.
 */
#include "platform/draw/Bitmap.h"
#include "platform/draw/ImageList.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

using namespace platform;

namespace {

struct Piece {
    int index;
    QPoint at;
    // Pieces are stored premultiplied, so an expected colour with alpha must be premultiplied
    // before comparing.
    QRgb pixel; // premultiplied
};

struct Case {
    const char *name;
    QImage strip;
    QSize listSize;
    int pieces;
    std::vector<Piece> expected;
};

QImage filled(int width, int height, QImage::Format format, QRgb colour)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// Red on the left half, green on the right.
QImage twoColours()
{
    // A 32 × 16 strip holds exactly two 16 × 16 pieces, told apart by colour.
    QImage image = filled(32, 16, QImage::Format_RGB32, qRgb(255, 0, 0));
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            image.setPixel(x, y, qRgb(0, 255, 0));
    return image;
}

// A half alpha with nonzero channels makes premultiplication visible, because qPremultiply scales
// each channel by 128 / 255.
const QRgb halfOrange = qRgba(200, 100, 50, 128);

std::vector<Case> cases()
{
    return {
        {"a strip of two pictures gives two pieces",
         twoColours(),
         {16, 16},
         2,
         {{0, {0, 0}, qRgb(255, 0, 0)}, {0, {15, 15}, qRgb(255, 0, 0)}, {1, {0, 0}, qRgb(0, 255, 0)}}},
        {"a picture with alpha is kept premultiplied",
         filled(16, 16, QImage::Format_ARGB32, halfOrange),
         {16, 16},
         1,
         {{0, {5, 5}, qPremultiply(halfOrange)}}},
        {"below a picture lower than the list the piece is transparent",
         filled(16, 8, QImage::Format_RGB32, qRgb(0, 0, 255)),
         {16, 16},
         1,
         {{0, {3, 7}, qRgb(0, 0, 255)}, {0, {3, 8}, 0}, {0, {15, 15}, 0}}},
        {"a strip narrower than two pieces gives the first",
         twoColours().copy(0, 0, 24, 16),
         {16, 16},
         1,
         {{0, {0, 0}, qRgb(255, 0, 0)}, {0, {15, 0}, qRgb(255, 0, 0)}}},
    };
}

TEST(ImageListPiecesTest, EachPieceHoldsItsPartOfTheStrip)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        TImageList list;
        list.SetSize(c.listSize.width(), c.listSize.height());
        // Add returns the index of the first piece it adds, which is 0 for an empty list.
        EXPECT_EQ(list.Add(TBitmap(c.strip)), 0);
        ASSERT_EQ(list.Count(), c.pieces);
        for (int i = 0; i < c.pieces; ++i) {
            // In the third case the strip is only 8 rows high, so rows 8 to 15 of the piece read
            // as 0, fully transparent. In the fourth case the strip is 24 wide, so its last 8
            // columns make no piece.
            const QImage piece = list.imageAt(i);
            EXPECT_EQ(piece.size(), c.listSize);
            EXPECT_EQ(piece.format(), QImage::Format_ARGB32_Premultiplied);
        }
        for (const Piece &p : c.expected)
            EXPECT_EQ(list.imageAt(p.index).pixel(p.at), p.pixel) << "piece " << p.index;
    }
}

TEST(ImageListPiecesTest, WhiteInTheMaskClearsThePixel)
{
    TImageList list;
    list.SetSize(16, 16);
    // The mask starts all black, which keeps every pixel.
    TBitmap mask(filled(32, 16, QImage::Format_RGB32, qRgb(0, 0, 0)));
    QImage maskImage = mask.image();
    maskImage.setPixel(2, 3, qRgb(255, 255, 255));
    // Column 18 lies in the second piece, at 18 - 16 = 2, which the check of piece 1 at (2, 4)
    // reads.
    maskImage.setPixel(18, 4, qRgb(255, 255, 255));
    mask.Assign(maskImage);
    ASSERT_EQ(list.Add(TBitmap(twoColours()), &mask), 0);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.imageAt(0).pixel(2, 3), 0u);
    EXPECT_EQ(list.imageAt(0).pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(list.imageAt(1).pixel(2, 4), 0u);
    EXPECT_EQ(list.imageAt(1).pixel(2, 3), qRgb(0, 255, 0));
}

} // namespace
