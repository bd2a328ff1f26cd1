// Where a cell's graphic lands by its alignments and the text's, by the
// screen's rules and the paper's, and a check box on a printed page.
#include "controls/grid/view/paint/GraphicPlacement.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/view/print/GridPrinting.h"
#include "platform/print/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

using namespace controls;
using platform::TRect;

namespace {

// A room of 100 x 40 and a text that keeps all of it to begin with.
const TRect kRoom{0, 0, 100, 40};

const TPlacementRules kScreen{.inset = 1, .centreExactFit = false, .underTextOnEdge = true};
const TPlacementRules kPaper{.inset = 4, .centreExactFit = true, .underTextOnEdge = false};

struct PlaceCase {
    const char *name;
    TGraphicToPlace graphic;
    std::optional<TTextBeside> beside;
    TPlacementRules rules;
    TRect graphicAt;
    TRect textKeeps;
};

std::string shown(const TRect &r)
{
    std::ostringstream out;
    out << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
    return out.str();
}

bool same(const TRect &a, const TRect &b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

} // namespace

TEST(GraphicPlacementTest, EachAlignmentPutsTheGraphicAndLeavesTheTextItsSide)
{
    const TTextBeside left{taLeftJustify, 20};
    const TTextBeside right{taRightJustify, 20};
    const TTextBeside centre{taCenter, 20};
    const TTextBeside noText{taCenter, 0};
    const PlaceCase cases[] = {
        // On the screen, beside the measured text; the text is painted first
        // and keeps its rectangle unless the graphic takes a side of it.
        {"left top", {ctBitmap, {10, 8}, haLeft, vaTop}, left, kScreen, {1, 1, 11, 9}, {11, 0, 100, 40}},
        {"right bottom", {ctBitmap, {10, 8}, haRight, vaBottom}, left, kScreen, {89, 31, 99, 39}, {0, 0, 89, 40}},
        {"centre", {ctBitmap, {10, 8}, haCenter, vaCenter}, left, kScreen, {45, 16, 55, 24}, kRoom},
        {"before right text",
         {ctBitmap, {10, 8}, haBeforeText, vaUnderText},
         right,
         kScreen,
         {70, 32, 80, 40},
         {80, 0, 100, 32}},
        {"before centred text",
         {ctBitmap, {10, 8}, haBeforeText, vaTop},
         centre,
         kScreen,
         {35, 1, 45, 9},
         {45, 0, 100, 40}},
        {"after left text", {ctBitmap, {10, 8}, haAfterText, vaTop}, left, kScreen, {20, 1, 30, 9}, {0, 0, 20, 40}},
        {"after right text", {ctBitmap, {10, 8}, haAfterText, vaTop}, right, kScreen, {89, 1, 99, 9}, {0, 0, 89, 40}},
        {"after centred text",
         {ctBitmap, {10, 8}, haAfterText, vaTop},
         centre,
         kScreen,
         {55, 1, 65, 9},
         {0, 0, 55, 40}},
        {"full", {ctBitmap, {10, 8}, haFull, vaFull}, left, kScreen, kRoom, kRoom},
        {"as wide as the room, screen", {ctBitmap, {100, 8}, haCenter, vaTop}, left, kScreen, {1, 1, 101, 9}, kRoom},
        // A check box goes by the text's alignment, at the top or 1 pixel
        // above the bottom, and is never stretched.
        {"check box top", {ctCheckBox, {13, 13}, haLeft, vaTop}, left, kScreen, {1, 1, 14, 14}, kRoom},
        {"check box bottom", {ctCheckBox, {13, 13}, haLeft, vaBottom}, left, kScreen, {1, 26, 14, 39}, kRoom},
        {"check box centre", {ctCheckBox, {13, 13}, haLeft, vaCenter}, left, kScreen, {1, 13, 14, 26}, kRoom},
        {"check box full", {ctCheckBox, {13, 13}, haFull, vaFull}, left, kScreen, {1, 1, 14, 14}, kRoom},
        {"check box before right text", {ctCheckBox, {13, 13}, haLeft, vaTop}, right, kScreen, {66, 1, 79, 14}, kRoom},
        {"check box before centred text",
         {ctRadioButton, {13, 13}, haLeft, vaTop},
         centre,
         kScreen,
         {27, 1, 40, 14},
         kRoom},
        {"check box centred alone", {ctCheckBox, {13, 13}, haLeft, vaTop}, noText, kScreen, {43, 1, 56, 14}, kRoom},
        {"data check box in place of the text",
         {ctDataCheckBox, {13, 13}, haLeft, vaTop},
         right,
         kScreen,
         {86, 1, 99, 14},
         kRoom},
        // On paper, where the text is laid after the graphic: before the text
        // is at the left and after it at the right, and the text gives up that
        // side; under the text the inset stays below.
        {"paper left", {ctBitmap, {10, 8}, haLeft, vaTop}, std::nullopt, kPaper, {4, 4, 14, 12}, {14, 0, 100, 40}},
        {"paper before",
         {ctBitmap, {10, 8}, haBeforeText, vaTop},
         std::nullopt,
         kPaper,
         {4, 4, 14, 12},
         {14, 0, 100, 40}},
        {"paper after",
         {ctBitmap, {10, 8}, haAfterText, vaBottom},
         std::nullopt,
         kPaper,
         {86, 28, 96, 36},
         {0, 0, 86, 40}},
        {"paper under",
         {ctBitmap, {10, 8}, haCenter, vaUnderText},
         std::nullopt,
         kPaper,
         {45, 28, 55, 36},
         {0, 0, 100, 28}},
        {"paper above",
         {ctBitmap, {10, 8}, haCenter, vaAboveText},
         std::nullopt,
         kPaper,
         {45, 4, 55, 12},
         {0, 12, 100, 40}},
        {"as wide as the room, paper", {ctBitmap, {100, 40}, haCenter, vaCenter}, std::nullopt, kPaper, kRoom, kRoom},
        {"paper check box bottom",
         {ctCheckBox, {13, 13}, haLeft, vaBottom},
         std::nullopt,
         kPaper,
         {4, 23, 17, 36},
         {17, 0, 100, 40}},
    };
    for (const PlaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TGraphicPlacement placed = placeCellGraphic(c.graphic, kRoom, kRoom, c.beside, c.rules);
        EXPECT_TRUE(same(placed.graphic, c.graphicAt)) << shown(placed.graphic);
        EXPECT_TRUE(same(placed.text, c.textKeeps)) << shown(placed.text);
    }
}

TEST(GraphicPlacementTest, ControlGlyphsAreTheCheckBoxesAndRadioButtons)
{
    for (const TCellType kind :
         {ctCheckBox, ctTriStateCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctRadioButton})
        EXPECT_TRUE(isControlGlyph(kind)) << int(kind);
    for (const TCellType kind : {ctNone, ctBitmap, ctIcon, ctProgress, ctButton, ctNode})
        EXPECT_FALSE(isControlGlyph(kind)) << int(kind);
}

// A check box alone in a tall printed cell stands at the top, in the middle
// or at the bottom as it does on the screen.
TEST(PrintedCheckBoxTest, APrintedCheckBoxFollowsItsVerticalAlignment)
{
    TExStringGrid grid;
    platform::TRecordingPrinter printer{{874, 1240}, 150};
    grid.setColCount(2);
    grid.setRowCount(2);
    grid.setRowHeights(1, 60);
    grid.Printing().setPrinter(&printer);
    grid.PrintSettings().Borders = pbNoborder;
    grid.PrintSettings().PrintGraphics = true;
    // The rows print as tall as on the screen.
    grid.PrintSettings().NoAutoSizeRow = true;
    const auto boxFor = [&](TVAlignment va) {
        grid.setVAlignment(va);
        grid.AddCheckBox(1, 1, true, false);
        grid.Printing().Print();
        grid.RemoveCheckBox(1, 1);
        EXPECT_FALSE(printer.Pages.empty());
        QRect ink;
        if (printer.Pages.empty())
            return ink;
        const QImage page = printer.Pages.front().convertToFormat(QImage::Format_ARGB32);
        printer.Pages.clear();
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    };
    const QRect top = boxFor(vtaTop);
    const QRect middle = boxFor(vtaCenter);
    const QRect bottom = boxFor(vtaBottom);
    ASSERT_FALSE(top.isEmpty());
    ASSERT_FALSE(middle.isEmpty());
    ASSERT_FALSE(bottom.isEmpty());
    EXPECT_EQ(top.size(), bottom.size());
    EXPECT_EQ(top.left(), bottom.left());
    // 60 screen pixels are about 94 at 150 dpi; the box is about 20.
    EXPECT_GT(bottom.top() - top.top(), 60);
    EXPECT_LE(std::abs((middle.top() - top.top()) - (bottom.top() - middle.top())), 2);
}
