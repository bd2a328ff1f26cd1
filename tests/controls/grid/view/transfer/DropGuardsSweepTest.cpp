// Drops and pastes against the settings that refuse a cell: the cell's
// ReadOnly, an OnCanEditCell that refuses, goEditing off, and a column
// grid's read-only column.
#include "../KeyFixture.h"
#include "../MouseEvents.h"
#include "DropAt.h"

#include "controls/base/editors/GridDrag.h"
#include "controls/base/editors/InputPaths.h"
#include "controls/grid/model/DragDropSettings.h"
#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/view/transfer/GridOleDrop.h"

#include "support/EventLoop.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

using namespace controls;
using viewtest::centre;
using viewtest::dropAt;

namespace {

// Each refusal pairs a name, used for the scoped trace and compared against in the first test,
// with a setter that makes cell (1,1) of a fresh grid refuse edits in its own way.
struct DropRefusal {
    const char *name;
    std::function<void(TExStringGrid &)> set;
};

// The cell ReadOnly and OnCanEditCell setters refuse only cell (1,1), while goEditing off refuses
// every cell. The first test's expectation for cell (2,1) depends on that difference and picks it
// by the name "goEditing off".
const DropRefusal kDropRefusals[] = {
    {"cell ReadOnly", [](TExStringGrid &g) { g.setReadOnly(1, 1, true); }},
    {"OnCanEditCell refuses",
     [](TExStringGrid &g) {
         // CanEdit is left untouched for every other cell, so only cell (1,1) is refused and its
         // neighbours still take what is dropped.
         g.OnCanEditCell = [](TExStringGrid *, int ARow, int ACol, bool &CanEdit) {
             if (ARow == 1 && ACol == 1)
                 CanEdit = false;
         };
     }},
    {"goEditing off", [](TExStringGrid &g) { g.setOptions(g.Options() & ~TGridOptions(goEditing)); }},
};

} // namespace

// The dropped text "5\t6" splits at the tab: "5" aims at the drop cell (1,1) and "6" at the next
// cell (2,1). The refused cell must keep "12" whatever the refusal.
TEST(DropGuardsSweep, ATextDroppedOnARefusedCellLeavesIt)
{
    for (const DropRefusal &refusal : kDropRefusals) {
        SCOPED_TRACE(refusal.name);
        // A new grid for each refusal, so a handler or a cleared option set for one case cannot
        // carry into the next.
        TExStringGrid grid;
        grid.resize(400, 300);
        grid.setColCount(4);
        grid.setRowCount(4);
        // goEditing is switched on first, so the refusal under test is the only thing that stops
        // the write; the goEditing-off setter clears it again.
        grid.setOptions(grid.Options() | goEditing);
        // Without this setting the grid has no drop target, and dropAt would have none to call.
        grid.DragDropSettings().setOleDropTarget(true);
        grid.setCells(1, 1, QStringLiteral("12"));
        grid.setCells(2, 1, QStringLiteral("34"));
        // The refusal is applied last, after the starting values are in place and just before the
        // drop.
        refusal.set(grid);
        QMimeData data;
        data.setText(QStringLiteral("5\t6"));
        // Only copy is offered; the effect answered is ignored and the cells themselves are
        // checked.
        dropAt(grid, data, centre(grid.CellRect(1, 1)), DROPEFFECT_COPY);
        EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("12"));
        // The next cell takes its field unless the whole grid refuses.
        EXPECT_EQ(grid.Cells(2, 1),
                  QLatin1String(refusal.name) == "goEditing off" ? QStringLiteral("34") : QStringLiteral("6"));
    }
}

// A web address with its text beside it, one without, and rich text: the
// drops that write the cell under the point whole.
const struct CellDrop {
    const char *name;
    std::function<void(QMimeData &)> fill;
} kCellDrops[] = {
    {"web address with text",
     [](QMimeData &d) {
         d.setUrls({QUrl(QStringLiteral("http://example.invalid/a"))});
         d.setText(QStringLiteral("http://example.invalid/a"));
     }},
    {"web address alone", [](QMimeData &d) { d.setUrls({QUrl(QStringLiteral("http://example.invalid/a"))}); }},
    {"rich text", [](QMimeData &d) { d.setData(mime::RichText, QByteArrayLiteral("{\\rtf1 x}")); }},
};

TEST(DropGuardsSweep, ACellDroppedWholeOnARefusedCellLeavesIt)
{
    // Rich-text drops are enabled through a free function rather than on a grid, so the setting
    // outlasts each grid; it is switched off again at the end of the test.
    AllowRTFDragDrop(true);
    for (const CellDrop &drop : kCellDrops) {
        for (const DropRefusal &refusal : kDropRefusals) {
            // Three payloads times three refusals gives nine rounds; the trace names both parts of
            // each.
            SCOPED_TRACE(std::string(drop.name) + ", " + refusal.name);
            TExStringGrid grid;
            grid.resize(400, 300);
            grid.setColCount(4);
            grid.setRowCount(4);
            grid.setOptions(grid.Options() | goEditing);
            grid.DragDropSettings().setOleDropTarget(true);
            grid.setCells(1, 1, QStringLiteral("12"));
            refusal.set(grid);
            QMimeData data;
            drop.fill(data);
            dropAt(grid, data, centre(grid.CellRect(1, 1)), DROPEFFECT_COPY);
            // Each of these payloads writes only the cell under the point, so with any refusal,
            // goEditing off included, cell (1,1) keeps "12".
            EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("12"));
        }
    }
    AllowRTFDragDrop(false);
}

// With no refusal set, an address carried without text reaches OnOleDropURL and is then written
// into the cell whole.
TEST(DropGuardsSweep, AWebAddressDroppedWithoutTextIsWrittenWhole)
{
    TExStringGrid grid;
    grid.resize(400, 300);
    grid.setColCount(4);
    grid.setRowCount(4);
    grid.setOptions(grid.Options() | goEditing);
    grid.DragDropSettings().setOleDropTarget(true);
    grid.setCells(1, 1, QStringLiteral("12"));
    QString asked;
    // The handler only records the address and leaves its bool alone, so the grid goes on to write
    // the cell itself.
    grid.OnOleDropURL = [&asked](TExStringGrid *, int, int, const QString &URL, bool &) { asked = URL; };
    QMimeData data;
    // Entry 1 of kCellDrops is "web address alone": URLs set, no text.
    kCellDrops[1].fill(data);
    dropAt(grid, data, centre(grid.CellRect(1, 1)), DROPEFFECT_COPY);
    EXPECT_EQ(asked, QStringLiteral("http://example.invalid/a"));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("http://example.invalid/a"));
}

// Six input paths are tried on column 1 of a column grid marked ReadOnly; each must leave "12" in
// place and the grid out of edit mode.
TEST(DropGuardsSweep, AReadOnlyColumnOfAColumnGridKeepsItsCellsOnEveryPath)
{
    // The clipboard text serves the two paste paths; it is set once, before the loop.
    QApplication::clipboard()->setText(QStringLiteral("345"));
    for (const char *path : {"Ctrl+V", "Shift+Insert", "drop", "typed key", "F2", "input method"}) {
        SCOPED_TRACE(path);
        // A shown parent window gives the grid real focus, which the key and input-method paths
        // need.
        QWidget window;
        auto *grid = new TExColumnGrid(&window);
        window.resize(400, 300);
        grid->setGeometry(0, 0, 400, 300);
        grid->setColCount(4);
        grid->setRowCount(4);
        grid->setOptions(grid->Options() | goEditing);
        grid->DragDropSettings().setOleDropTarget(true);
        grid->Columns().Items(1)->ReadOnly = true;
        grid->setCells(1, 1, QStringLiteral("12"));
        window.show();
        window.activateWindow();
        grid->setFocus();
        // Waits, at most five seconds, for the window system to hand the focus to the grid.
        testsupport::processEventsUntil([grid] { return grid->hasFocus(); }, std::chrono::seconds(5));
        // Every path acts on cell (1,1), which lies in the read-only column.
        grid->FocusCell(1, 1);
        const std::string p = path;
        if (p == "Ctrl+V")
            editortest::key(*grid, Qt::Key_V, {}, Qt::ControlModifier);
        else if (p == "Shift+Insert")
            editortest::key(*grid, Qt::Key_Insert, {}, Qt::ShiftModifier);
        else if (p == "drop") {
            QMimeData data;
            data.setText(QStringLiteral("345"));
            dropAt(*grid, data, centre(grid->CellRect(1, 1)), DROPEFFECT_COPY);
        } else if (p == "typed key")
            editortest::key(*grid, Qt::Key_7, QStringLiteral("7"));
        else if (p == "F2")
            editortest::key(*grid, Qt::Key_F2);
        else
            editortest::commitText(*grid, QStringLiteral("345"));
        // Posted events are flushed, so that an edit started late by a key or by committed text
        // would show before the checks.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("12"));
        // A typed key or F2 would open the editor in an editable cell; in the read-only column it
        // must stay closed.
        EXPECT_FALSE(grid->EditorMode());
    }
}
