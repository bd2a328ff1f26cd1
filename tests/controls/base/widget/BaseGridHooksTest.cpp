// A descendant of the base grid replaces its hooks, and the grid takes each
// replacement where it asks: for shown texts, the first look of a cell's
// properties, the lines of column 0, the fills of fixed and selected cells,
// and the column undo makes current.
#include "BaseGridProbe.h"
#include "controls/base/CellText.h"
#include "controls/base/widget/ExGridUndoRedo.h"
#include "platform/ui/QtColor.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace controls;
using platform::TColor;

namespace {

// The brush colour the descendant's look gives every new record, so a record that carries it was
// made through that hook.
constexpr TColor kHookRed = 0x0000FF;

// Reads one pixel back as a TColor, so it compares directly with the grid's own colour values.
TColor hookPixel(const QImage &image, int x, int y) { return platform::fromQColor(QColor(image.pixel(x, y))); }

// The flags and the counter are public, so each test can switch a hook on or read how often the
// grid asked.
class HookedGrid : public gridtest::ProbeBaseGrid {
public:
    bool nodes = false;
    bool vclStyles = false;
    // Counts IsFixed calls. The painter test resets it before each painter, so each count is that
    // painter's alone.
    int fixedAsked = 0;

    // Still answers as the probe does, so counting the questions leaves every cell's look
    // unchanged.
    bool IsFixed(int ACol, int ARow) override
    {
        ++fixedAsked;
        return ProbeBaseGrid::IsFixed(ACol, ARow);
    }
    bool HasNodes() override { return nodes; }
    bool UsesVCLStyles() override { return vclStyles; }
    // Shifts every column by one, so a test can tell that a current column came through this hook.
    int DisplColIndex(int ACol) const override { return ACol + 1; }

protected:
    // Appends a mark that shows the hook ran: "a" shows as "a!".
    void DoGetDisplText(int ACol, int ARow, QString &Value) const override { Value += u'!'; }
    // Upper-cases the text, so the wide hook's work shows as the "A" in "A!".
    void DoGetDisplWideText(int ACol, int ARow, QString &Value) const override { Value = Value.toUpper(); }
    void GetCellVisuals(int ACol, int ARow, platform::TFont &AFont, platform::TBrush &ABrush, TColor &AColorTo,
                        TColor &AMirrorColor, TColor &AMirrorColorTo, TAlignment &HA, TVAlignment &VA, bool &WW,
                        TCellGradientDirection &GD) override
    {
        // Takes the base look first. Only the brush, the horizontal alignment and the gradient
        // direction then differ from a record made without this hook.
        TBaseGrid::GetCellVisuals(ACol, ARow, AFont, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, HA, VA, WW, GD);
        ABrush.setColor(kHookRed);
        HA = taRightJustify;
        GD = GradientHorizontal;
    }
};

// 6 x 6 cells of 64 x 24 from the top left.
struct BaseGridHooksTest : testing::Test {
    HookedGrid grid;
    void SetUp() override { gridtest::makeSixBySix(grid); }
};

} // namespace

TEST_F(BaseGridHooksTest, ShownTextsGoThroughTheDescendantsDisplayHooks)
{
    // Only rows 0 to 2 are normal rows, and the display hooks reach those alone.
    grid.FNormalRowCount = 3;
    grid.SetGridCell(1, 1, QStringLiteral("a"));
    grid.SetGridCell(1, 4, QStringLiteral("a"));
    EXPECT_EQ(grid.Cells(1, 1), "a!");
    EXPECT_EQ(grid.Cells(1, 4), "a") << "rows from FNormalRowCount on show their raw text";
    // An empty handler is enough. The grid runs the descendant's wide hook only while this event
    // is set, and the text then comes back encoded.
    grid.OnGetDisplWideText = [](TBaseGrid *, int, int, QString &) {};
    EXPECT_EQ(DecodeWideCellText(grid.Cells(1, 1)), "A!") << "the wide hook runs while the event is assigned";
}

TEST_F(BaseGridHooksTest, NewPropertiesTakeTheDescendantsFirstLook)
{
    // The first call creates the record, and the descendant's GetCellVisuals gives it its first
    // look.
    const TCellProperties &p = grid.CellProperties(2, 2);
    EXPECT_EQ(p.BrushColor(), kHookRed);
    EXPECT_EQ(p.FAlignment, taRightJustify);
    EXPECT_EQ(p.FGradientDirection, GradientHorizontal);
}

TEST_F(BaseGridHooksTest, NodesTakeTheBottomLineOffColumnZero)
{
    const QImage lined = grid.paintToImage();
    grid.nodes = true;
    const QImage nodes = grid.paintToImage();
    // The bottom lines of the fixed cell (0, 2) and the normal one (1, 2).
    EXPECT_EQ(hookPixel(lined, 30, 71), TColor(0x808080));
    // y 71 is the last pixel row of row 2 (48 to 71). With nodes, the fixed cell's dark line is
    // gone there.
    EXPECT_NE(hookPixel(nodes, 30, 71), TColor(0x808080));
    // x 94 lies in column 1 (64 to 127), whose normal line stays.
    EXPECT_EQ(hookPixel(nodes, 94, 71), TColor(0xC0C0C0)) << "other columns keep theirs";
}

TEST_F(BaseGridHooksTest, VclStylesLeaveFixedAndSelectedCellsUnfilled)
{
    // Selects cell (2, 2), while cell (0, 2) is fixed. Both lie in row 2, which spans y 48 to 71.
    grid.setSelection({2, 2, 2, 2});
    grid.CellProperties(2, 2); // red, by the first look
    const QImage filled = grid.paintToImage();
    grid.vclStyles = true;
    const QImage styled = grid.paintToImage();
    const TColor face = platform::ColorToRGB(platform::clBtnFace);
    EXPECT_EQ(hookPixel(filled, 30, 60), face);
    EXPECT_NE(hookPixel(styled, 30, 60), face) << "fixed cell";
    // x 150 lies in column 2, the selected cell, which its first look filled red.
    EXPECT_EQ(hookPixel(filled, 150, 60), kHookRed);
    EXPECT_NE(hookPixel(styled, 150, 60), kHookRed) << "selected cell";
    // x 214 lies in column 3, an unselected normal cell.
    EXPECT_EQ(hookPixel(filled, 214, 60), hookPixel(styled, 214, 60)) << "a normal cell is filled either way";
}

// Both painters ask whether the cell paints as fixed, the one without the
// content too.
TEST_F(BaseGridHooksTest, EveryCellPainterAsksTheDescendantWhetherTheCellIsFixed)
{
    using Painter = void (TBaseGrid::*)(platform::TCanvas &, int, int, platform::TRect, TGridDrawState);
    // Pointers to members let one loop call both painters with the same arguments.
    const std::pair<const char *, Painter> painters[] = {
        {"PaintCell", &TBaseGrid::PaintCell},
        {"PaintCellExt", &TBaseGrid::PaintCellExt},
    };
    for (const auto &[name, paint] : painters) {
        SCOPED_TRACE(name);
        QImage image(64, 24, QImage::Format_ARGB32_Premultiplied);
        platform::TCanvas canvas(&image);
        grid.fixedAsked = 0;
        (grid.*paint)(canvas, 2, 2, platform::Rect(0, 0, 64, 24), TGridDrawState());
        EXPECT_EQ(grid.fixedAsked, 1);
    }
}

TEST_F(BaseGridHooksTest, UndoMakesTheDescendantsColumnCurrent)
{
    TExGridUndoRedo undo;
    grid.setUndoRedo(&undo);
    // Column 1, row 2, from empty to "x". Undo makes the cell current through DisplColIndex, which
    // turns column 1 into 2.
    undo.RegisterChange(1, 2, QString(), QStringLiteral("x"));
    undo.Undo();
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 2);
    // Unlinks the grid from the undo object before both leave scope.
    grid.setUndoRedo(nullptr);
}
