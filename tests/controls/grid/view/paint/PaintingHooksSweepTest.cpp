// A descendant of the string grid counts its painting and printing hooks
// on each way the grid draws its cells: on screen, printed, in a print
// preview, on one drawn page, as the picture of a drag and in an HTML
// export, with the owner's handlers set and not set.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/view/print/GridPrinting.h"
#include "platform/draw/Canvas.h"
#include "platform/print/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <string>
#include <vector>

using namespace controls;

namespace {

// Each override counts its call under its own name and then calls the base, so the grid draws as
// it otherwise would.
class PaintHookCountingGrid : public TExStringGrid {
public:
    std::map<std::string, int> calls;
    void clear() { calls.clear(); }
    // A const lookup with find, so a hook that was never called counts 0 and adds no entry.
    int n(const char *name) const
    {
        const auto it = calls.find(name);
        return it == calls.end() ? 0 : it->second;
    }

    void DoGetCellColor(int ACol, int ARow, TGridDrawState AState, platform::TBrush &ABrush,
                        platform::TFont &AFont) override
    {
        ++calls["DoGetCellColor"];
        TExStringGrid::DoGetCellColor(ACol, ARow, AState, ABrush, AFont);
    }
    void DoGetCellPrintColor(int ACol, int ARow, TGridDrawState AState, platform::TBrush &ABrush,
                             platform::TFont &AFont) override
    {
        ++calls["DoGetCellPrintColor"];
        TExStringGrid::DoGetCellPrintColor(ACol, ARow, AState, ABrush, AFont);
    }
    void DoGetCellBorder(int ACol, int ARow, platform::TPen &APen, TCellBorders &Borders) override
    {
        ++calls["DoGetCellBorder"];
        TExStringGrid::DoGetCellBorder(ACol, ARow, APen, Borders);
    }
    void DoGetCellPrintBorder(int ACol, int ARow, platform::TPen &APen, TCellBorders &Borders) override
    {
        ++calls["DoGetCellPrintBorder"];
        TExStringGrid::DoGetCellPrintBorder(ACol, ARow, APen, Borders);
    }
    void DoPrintGetPageNum(int PageNum, int PageColNum, QString &PageNumString) override
    {
        ++calls["DoPrintGetPageNum"];
        TExStringGrid::DoPrintGetPageNum(PageNum, PageColNum, PageNumString);
    }
    void PrintCellContentSize(int ACol, int ARow, platform::TPoint &Size, double Scale, int AvailWidth,
                              int AvailHeight) override
    {
        ++calls["PrintCellContentSize"];
        TExStringGrid::PrintCellContentSize(ACol, ARow, Size, Scale, AvailWidth, AvailHeight);
    }
    void CellContentSize(int ACol, int ARow, platform::TSize &Size, int Margin) override
    {
        ++calls["CellContentSize"];
        TExStringGrid::CellContentSize(ACol, ARow, Size, Margin);
    }
    void DoGetAlignment(int ACol, int ARow, TAlignment &HAlign, TVAlignment &VAlign) override
    {
        ++calls["DoGetAlignment"];
        TExStringGrid::DoGetAlignment(ACol, ARow, HAlign, VAlign);
    }
    void DoGetWordWrap(int ACol, int ARow, bool &WordWrap) override
    {
        ++calls["DoGetWordWrap"];
        TExStringGrid::DoGetWordWrap(ACol, ARow, WordWrap);
    }
    void DoGetDisplText(int ACol, int ARow, QString &Value) const override
    {
        // The override is const, yet the count still has to change, hence the cast.
        ++const_cast<PaintHookCountingGrid *>(this)->calls["DoGetDisplText"];
        TExStringGrid::DoGetDisplText(ACol, ARow, Value);
    }
    QString GetFormattedCell(int ACol, int ARow) const override
    {
        ++const_cast<PaintHookCountingGrid *>(this)->calls["GetFormattedCell"];
        return TExStringGrid::GetFormattedCell(ACol, ARow);
    }
    TCellGraphic *GetCellGraphic(int ACol, int ARow) override
    {
        ++calls["GetCellGraphic"];
        return TExStringGrid::GetCellGraphic(ACol, ARow);
    }
    bool DoIsPasswordCell(int ACol, int ARow) override
    {
        ++calls["DoIsPasswordCell"];
        return TExStringGrid::DoIsPasswordCell(ACol, ARow);
    }
    void RenderCell(platform::TCanvas &ACanvas, int ACol, int ARow, platform::TRect ARect,
                    TGridDrawState AState) override
    {
        ++calls["RenderCell"];
        TExStringGrid::RenderCell(ACanvas, ACol, ARow, ARect, AState);
    }
    void PaintDesignHelper(platform::TCanvas &ACanvas) override
    {
        ++calls["PaintDesignHelper"];
        TExStringGrid::PaintDesignHelper(ACanvas);
    }
};

struct PaintingHooksSweep : testing::Test {
    PaintHookCountingGrid grid;
    // The recording printer and the page image share one size, 559 x 794 at 96 dots per inch.
    platform::TRecordingPrinter printer{QSize(559, 794), 96};
    QImage page{QSize(559, 794), QImage::Format_ARGB32_Premultiplied};
    void SetUp() override
    {
        grid.resize(300, 200);
        grid.setColCount(3);
        grid.setRowCount(4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setCells(c, r, QStringLiteral("%1.5").arg(c * 10 + r));
        // A check box gives the grid a cell that holds more than text.
        grid.AddCheckBox(1, 2, true, false);
        // Page numbers are placed on the page, which gives the print paths a reason to ask for the
        // page number text.
        grid.PrintSettings().PageNr = ppBottomRight;
        grid.PrintSettings().PrintGraphics = true;
        // Printing goes to the recording printer.
        grid.Printing().setPrinter(&printer);
        page.fill(Qt::white);
    }
    // Installs owner handlers that do nothing, so the sweep can check the hooks are still asked
    // once handlers exist.
    void handlers()
    {
        grid.OnGetCellColor = [](TExStringGrid *, int, int, TGridDrawState, platform::TBrush &, platform::TFont &) {};
        grid.OnGetCellPrintColor = [](TExStringGrid *, int, int, TGridDrawState, platform::TBrush &,
                                      platform::TFont &) {};
        grid.OnGetAlignment = [](TExStringGrid *, int, int, TAlignment &, TVAlignment &) {};
        grid.Printing().OnPrintGetPageNum = [](TExStringGrid *, int, int, QString &) {};
        grid.Printing().OnGetCellPrintBorder = [](TExStringGrid *, int, int, platform::TPen &, TCellBorders &) {};
    }
    void run(const std::string &p)
    {
        // Counts are reset first, so each path is judged by its own calls alone.
        grid.clear();
        if (p == "paint") {
            grid.grab();
        } else if (p == "print") {
            grid.Printing().Print();
        } else if (p == "preview") {
            platform::TCanvas canvas(&page);
            grid.Printing().PrintPreview(canvas, {0, 0, page.width(), page.height()});
            canvas.endPainting();
        } else if (p == "page") {
            platform::TCanvas canvas(&page);
            // Draws one page into a rect larger than the image.
            grid.Printing().PrintDraw(canvas, {0, 0, 1479, 2101});
            canvas.endPainting();
        } else if (p == "drag picture") {
            grid.SelectionToForm({0, 0, 2, 3});
        } else if (p == "html") {
            // The temporary folder is removed when it goes out of scope. The path is given with a
            // trailing slash.
            QTemporaryDir dir;
            grid.SaveToHTMLString(dir.path() + u'/');
        }
    }
};

} // namespace

// Each path asks the hooks its rules name for it, and the screen's and the
// printer's colour and border hooks stay apart.
TEST_F(PaintingHooksSweep, EachDrawingPathAsksItsHooksWithOrWithoutHandlers)
{
    const std::vector<const char *> screen = {
        "RenderCell",     "DoGetCellColor",   "DoGetCellBorder", "DoGetAlignment",   "DoGetWordWrap",
        "DoGetDisplText", "GetFormattedCell", "GetCellGraphic",  "DoIsPasswordCell", "PaintDesignHelper"};
    // The printed paths share the text, alignment and graphic hooks with the screen, but ask for
    // their own colour, border and content size hooks.
    const std::vector<const char *> printed = {"DoGetCellPrintColor", "DoGetCellPrintBorder", "DoGetAlignment",
                                               "DoGetWordWrap",       "DoGetDisplText",       "GetFormattedCell",
                                               "GetCellGraphic",      "PrintCellContentSize", "DoPrintGetPageNum"};
    // Handlers stay set once installed, so the second round runs every path with them.
    for (const bool withHandlers : {false, true}) {
        if (withHandlers)
            handlers();
        for (const char *path : {"paint", "drag picture"}) {
            SCOPED_TRACE(testing::Message() << path << (withHandlers ? ", handlers" : ""));
            run(path);
            for (const char *hook : screen)
                EXPECT_GT(grid.n(hook), 0) << hook;
            // Screen paths must leave the printer's colour, border and size hooks untouched.
            for (const char *hook : {"DoGetCellPrintColor", "DoGetCellPrintBorder", "PrintCellContentSize"})
                EXPECT_EQ(grid.n(hook), 0) << hook;
        }
        for (const char *path : {"print", "preview", "page"}) {
            SCOPED_TRACE(testing::Message() << path << (withHandlers ? ", handlers" : ""));
            run(path);
            for (const char *hook : printed)
                EXPECT_GT(grid.n(hook), 0) << hook;
            // Printed paths must not render screen cells or ask the screen's colour and border
            // hooks.
            for (const char *hook : {"RenderCell", "DoGetCellColor", "DoGetCellBorder"})
                EXPECT_EQ(grid.n(hook), 0) << hook;
        }
        SCOPED_TRACE(withHandlers ? "html, handlers" : "html");
        run("html");
        // The HTML export asks for colours, alignment, text, formatting and graphics; nothing is
        // asserted about the other hooks.
        for (const char *hook :
             {"DoGetCellColor", "DoGetAlignment", "DoGetDisplText", "GetFormattedCell", "GetCellGraphic"})
            EXPECT_GT(grid.n(hook), 0) << hook;
    }
}
