/*
 * Tests the per-cell graphics of TExStringGrid: which objects a cell owns and frees, how a cell's
 * kind is reported and replaced, and how pictures and image lists are measured. Some tests hold a
 * weak_ptr from ownedPayload() to see the moment a grid-created object is freed. Others compare
 * addresses to tell a grid-held copy from the caller's own object. Small subclasses override
 * GridImageList, GetCellType and GetCellGraphicSize to show that adding, removing and sizing go
 * through what a descendant reports.
 */
#include "GridFixture.h"

#include "controls/base/paint/FilePicture.h"
#include "platform/draw/ImageList.h"

#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

using namespace controls;

namespace {

TEST(StringGridGraphics, AnAddOverACreatedPayloadFreesIt)
{
    TExStringGrid grid;
    QImage *created = grid.CreateBitmap(1, 1, false, haLeft, vaTop);
    ASSERT_NE(created, nullptr);
    // The weak_ptr watches the bitmap CreateBitmap made without keeping it alive, so its expiring
    // shows the grid freed it.
    const std::weak_ptr<void> life = grid.GetCellGraphic(1, 1)->ownedPayload();
    EXPECT_FALSE(life.expired());
    QIcon icon;
    grid.AddIcon(1, 1, &icon, haLeft, vaTop);
    // Putting an icon over the created bitmap released the bitmap.
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(grid.GetCellType(1, 1), ctIcon);
    EXPECT_EQ(grid.GetBitmap(1, 1), nullptr);
    // A caller's payload stays the caller's: the cell holds a copy.
    QImage mine(4, 4, QImage::Format_RGB32);
    grid.AddBitmap(2, 2, &mine, true, haLeft, vaTop);
    ASSERT_NE(grid.GetBitmap(2, 2), nullptr);
    // A different address with equal contents means the cell keeps a copy, so removing it leaves
    // the caller's 4-pixel-wide image untouched.
    EXPECT_NE(grid.GetBitmap(2, 2), &mine);
    EXPECT_EQ(*grid.GetBitmap(2, 2), mine);
    EXPECT_TRUE(grid.RemoveBitmap(2, 2));
    EXPECT_EQ(mine.width(), 4);
}

} // namespace

namespace {

// A cell outside the grid takes no graphic and hands no object back.
TEST(StringGridGraphics, CellsOutsideTheGridTakeNoGraphic)
{
    TExStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(3);
    QImage mine(2, 2, QImage::Format_RGB32);
    // In a 3x3 grid, column 3 and row 3 lie one past the last index and -1 lies before the first,
    // so each of the four cells is refused.
    for (const auto &[col, row] : {std::pair{3, 1}, {1, 3}, {-1, 1}, {1, -1}}) {
        EXPECT_EQ(grid.CreateBitmap(col, row, false, haLeft, vaTop), nullptr);
        EXPECT_EQ(grid.CreateFilePicture(col, row, false, noStretch, 0, haLeft, vaTop), nullptr);
        // AddBitmap returns nothing, so the refusal is checked by the cell still having no
        // graphic.
        grid.AddBitmap(col, row, &mine, false, haLeft, vaTop);
        EXPECT_EQ(grid.GetCellGraphic(col, row), nullptr);
    }
    EXPECT_EQ(mine.width(), 2) << "the caller's picture stays the caller's";
}

TEST(StringGridGraphics, AddingKeepsTheCellTextEmptyOrNot)
{
    TExStringGrid grid;
    grid.setCells(1, 2, QStringLiteral("text"));
    QImage bmp;
    grid.AddBitmap(1, 2, &bmp, false, haLeft, vaTop);
    grid.AddBitmap(1, 3, &bmp, false, haLeft, vaTop);
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("text"));
    EXPECT_TRUE(grid.Cells(1, 3).isEmpty());
    QIcon icon;
    grid.AddIcon(1, 3, &icon, haLeft, vaTop);
    // The cell now holds an icon, so RemoveBitmap returns false and leaves the icon in place.
    EXPECT_FALSE(grid.RemoveBitmap(1, 3)); // an icon is no bitmap
    EXPECT_EQ(grid.GetCellType(1, 3), ctIcon);
}

TEST(StringGridGraphics, TheSharedRowCheckBoxIsNeverACellsToFree)
{
    TExStringGrid grid;
    // With HotmailRowSelect on, column 0 answers with the grid's one shared row check box graphic
    // rather than an object of the cell's own.
    grid.changeMouseActions([](TMouseActions &m) { m.HotmailRowSelect = true; });
    TCellGraphic *shared = grid.GetCellGraphic(0, 3);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, grid.SharedRowCheckGraphic());
    EXPECT_EQ(grid.GetCellType(0, 3), ctRowCheckBox);
    // RemoveCellGraphic refuses the shared object, and it stays in the cell with its kind
    // unchanged.
    EXPECT_FALSE(grid.RemoveCellGraphic(0, 3));
    EXPECT_EQ(grid.GetCellGraphic(0, 3), shared);
    EXPECT_EQ(shared->FCellType, ctRowCheckBox);
    // Its state is the row's selection.
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    // With DisjunctRowSelect on, clicking the box selects row 3, and the shared graphic's
    // FCellBoolean then reads true for that row.
    EXPECT_TRUE(grid.ClickCellCheckBox(0, 3, false));
    EXPECT_TRUE(grid.RowSelect(3));
    EXPECT_TRUE(grid.GetCellGraphic(0, 3)->FCellBoolean);
}

TEST(StringGridGraphics, KindsAnswerEmptyForNothingAndNegativeIndexes)
{
    TExStringGrid grid;
    EXPECT_EQ(grid.GetCellType(1, 1), ctEmpty);
    EXPECT_EQ(grid.GetCellType(-1, 1), ctEmpty);
    EXPECT_FALSE(grid.HasCheckBox(-1, -1));
    // A cell with no graphic reports ctEmpty, while a freshly attached graphic with nothing set
    // reports ctNone.
    grid.AttachNewCellGraphic(2, 2);
    EXPECT_EQ(grid.GetCellType(2, 2), ctNone);
}

TEST(StringGridGraphics, AnglesComeIntoZeroTo360)
{
    struct Case {
        int angle;
        int stored;
    };
    // Worked values: -30 + 360 = 330, 370 - 360 = 10, and -1000000 + 2778 * 360 = 80. A positive
    // multiple such as 720 is kept as 360, while -360 becomes 0.
    const Case cases[] = {{-30, 330}, {720, 360}, {360, 360}, {0, 0}, {370, 10}, {-360, 0}, {-1000000, 80}};
    for (const Case &c : cases) {
        TCellGraphic g;
        g.SetAngle(c.angle);
        EXPECT_EQ(g.FCellAngle, c.stored) << c.angle;
        // SetAngle also turns the graphic into the rotated kind.
        EXPECT_EQ(g.FCellType, ctRotated);
    }
    TExStringGrid grid;
    grid.AddRotated(1, 1, -30, QStringLiteral("up"));
    int angle = 0;
    EXPECT_TRUE(grid.IsRotated(1, 1, angle));
    EXPECT_EQ(angle, 330);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("up"));
}

TEST(StringGridGraphics, ImageListKindsNeedTheImages)
{
    TExStringGrid grid;
    QImage bmp;
    grid.AddBitmap(1, 1, &bmp, false, haLeft, vaTop);
    // With no image list set, AddImageIdx is ignored and the bitmap stays.
    grid.AddImageIdx(1, 1, 3, haLeft, vaTop);
    EXPECT_EQ(grid.GetCellType(1, 1), ctBitmap);
    platform::TImageList images;
    grid.setGridImages(&images);
    grid.AddImageIdx(1, 1, 3, haLeft, vaTop);
    int idx = -1;
    EXPECT_TRUE(grid.GetImageIdx(1, 1, idx));
    EXPECT_EQ(idx, 3);
    grid.AddDataImage(2, 2, 4, haLeft, vaTop);
    // AddDataImage writes the index into the cell text, and RemoveDataImage clears it again.
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("4"));
    grid.RemoveDataImage(2, 2);
    EXPECT_TRUE(grid.Cells(2, 2).isEmpty());
    grid.AddMultiImage(3, 3, 0, haLeft, vaTop);
    ASSERT_NE(grid.CellImages(3, 3), nullptr);
    // A multi-image cell hands out its own list of indexes, which can be added to.
    grid.CellImages(3, 3)->Add(7);
}

TEST(StringGridGraphics, RadioGroupsOwnOnlyWhatTheyCreate)
{
    TExStringGrid grid;
    QStringList options{"a", "b", "c"};
    grid.AddRadio(1, 1, 0, 2, &options);
    ASSERT_NE(grid.GetRadioStrings(1, 1), nullptr);
    // AddRadio keeps a copy of the options. CreateRadio below gives the cell a list of its own, so
    // appending to it leaves the caller's list at three entries.
    EXPECT_EQ(*grid.GetRadioStrings(1, 1), options) << "the cell's own copy";
    int idx = -1;
    EXPECT_TRUE(grid.GetRadioIdx(1, 1, idx));
    EXPECT_EQ(idx, 2);
    QStringList *own = grid.CreateRadio(1, 1, 1, -1);
    own->append(QStringLiteral("x"));
    EXPECT_EQ(options.size(), 3);
    const std::weak_ptr<void> life = grid.GetCellGraphic(1, 1)->ownedPayload();
    grid.setCells(1, 1, QStringLiteral("x"));
    // An index of -1 clears the cell text, here the "x" set just before.
    EXPECT_TRUE(grid.SetRadioIdx(1, 1, -1));
    EXPECT_TRUE(grid.Cells(1, 1).isEmpty());
    EXPECT_TRUE(grid.RemoveRadio(1, 1));
    // The list CreateRadio made is freed when the radio is removed.
    EXPECT_TRUE(life.expired());
}

} // namespace

namespace {

TEST(StringGridGraphics, PicturesMeasureByTheirStretchMode)
{
    TExStringGrid grid;
    QImage *picture = grid.CreatePicture(1, 1, false, StretchWithAspectRatio, 0, haLeft, vaTop);
    *picture = QImage(100, 50, QImage::Format_RGB32);
    // StretchWithAspectRatio fits the 100x50 picture into a 60x60 box while keeping its 2:1 shape:
    // 60 wide and 30 high.
    EXPECT_EQ(grid.GetCellGraphic(1, 1)->GetPictureSize(60, 60, false), QSize(60, 30));
    EXPECT_EQ(grid.GetPicture(1, 1), picture);
    TFilePicture *file = grid.CreateFilePicture(2, 2, false, Stretch, 10, haLeft, vaTop);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(grid.GetFilePicture(2, 2), file);
    // In Stretch mode with 10, a 60x50 box gives 50x40, each side 10 less than the box.
    EXPECT_EQ(grid.GetCellGraphic(2, 2)->GetPictureSize(60, 50, false), QSize(50, 40));
    QImage bmp;
    grid.AddBitmap(3, 3, &bmp, false, haLeft, vaTop);
    // A bitmap cell has no stretch mode and reports an empty QSize.
    EXPECT_EQ(grid.GetCellGraphic(3, 3)->GetPictureSize(60, 60, false), QSize());
}

} // namespace

namespace {

// Column 2 points into a list of larger images than the grid's.
class PerColumnImagesGrid : public TExStringGrid {
public:
    platform::TImageList wide{24, 20};
    void *GridImageList(int ACol, int ARow) const override
    {
        // The override is const, so the member list is cast to non-const to be returned; every
        // column except 2 falls back to the grid's own list.
        return ACol == 2 ? const_cast<platform::TImageList *>(&wide) : TExStringGrid::GridImageList(ACol, ARow);
    }
};

TEST(StringGridGraphics, ADescendantGivesACellAnImageListOfItsOwn)
{
    PerColumnImagesGrid grid;
    platform::TImageList images{8, 8};
    grid.setGridImages(&images);
    grid.AddImageIdx(1, 1, 0, haLeft, vaTop);
    grid.AddImageIdx(2, 1, 0, haLeft, vaTop);
    EXPECT_EQ(grid.GetCellGraphicSize(1, 1).cx, 8);
    // Column 1 is measured with the grid's 8-wide images and column 2 with the 24-wide list, even
    // though both use index 0.
    EXPECT_EQ(grid.GetCellGraphicSize(2, 1).cx, 24);
}

// Cell (1, 1) reports a bitmap whatever object it holds.
class ReportedKindGrid : public TExStringGrid {
public:
    TCellType GetCellType(int ACol, int ARow) override
    {
        return ACol == 1 && ARow == 1 ? ctBitmap : TExStringGrid::GetCellType(ACol, ARow);
    }
};

TEST(StringGridGraphics, TheRemovalsGoByTheKindADescendantReports)
{
    ReportedKindGrid grid;
    QIcon icon;
    grid.AddIcon(1, 1, &icon, haLeft, vaTop);
    grid.AddIcon(2, 1, &icon, haLeft, vaTop);
    // Cell (1, 1) holds an icon but reports a bitmap, so RemoveIcon refuses it, RemoveBitmap
    // removes it and no graphic object is left. Cell (2, 1) reports its real kind, so there it
    // goes the other way.
    EXPECT_FALSE(grid.RemoveIcon(1, 1));
    EXPECT_TRUE(grid.RemoveBitmap(1, 1));
    EXPECT_EQ(grid.GetGraphicObjectEx(1, 1), nullptr);
    EXPECT_FALSE(grid.RemoveBitmap(2, 1));
    EXPECT_TRUE(grid.RemoveIcon(2, 1));
}

// Room for a picture the descendant draws itself beside the text.
class PictureRoomGrid : public TExStringGrid {
public:
    platform::TSize GetCellGraphicSize(int ACol, int ARow) override
    {
        // Only cell (1, 2) claims 90 pixels; every other cell keeps the size the grid works out.
        return ACol == 1 && ARow == 2 ? platform::TSize{90, 10} : TExStringGrid::GetCellGraphicSize(ACol, ARow);
    }
};

TEST(StringGridGraphics, ADescendantsGraphicSizeWidensAnAutoSizedColumn)
{
    TExStringGrid plain;
    PictureRoomGrid grid;
    for (TExStringGrid *g : {&plain, static_cast<TExStringGrid *>(&grid)}) {
        g->setCells(1, 2, QStringLiteral("ab"));
        g->AutoSizeCol(1);
    }
    // Both grids hold "ab" in (1, 2). The descendant's column comes out exactly 90 wider, the
    // width it reports, so AutoSizeCol measures through the overridable size.
    EXPECT_EQ(grid.ColWidths(1), plain.ColWidths(1) + 90);
}

} // namespace
