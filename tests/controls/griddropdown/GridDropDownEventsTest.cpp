// Choosing a row, the popup grid's events handed on, and handlers that
// show dialogs, move the current cell or free the drop-down.
#include "GridDropDownFixture.h"
#include "support/EnglishFormat.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace griddroptest;
using namespace controls::griddd;
using controls::TExStringGrid;

TEST(GridDropDown, AClickOnADataRowChoosesItAndAnyOtherClickNothing)
{
    // Row r of the popup shows item r - 1 below the header row, so the click on row 3 chooses item
    // 2, "Bravo".
    GridDropDownWindow w;
    w.openPopup();
    w.grid().AddCheckBox(1, 2, false, false);
    // The right button, and the check box, choose nothing.
    editortest::mouse(w.grid(), QEvent::MouseButtonPress, w.cellCentre(0, 3), Qt::RightButton);
    editortest::mouse(w.grid(), QEvent::MouseButtonRelease, w.cellCentre(0, 3), Qt::RightButton);
    EXPECT_TRUE(w.open());
    const platform::TRect box = w.grid().CellRect(1, 2);
    // The check box's place inside the cell is not fixed, so the cell is scanned left to right for
    // the first x that hits it, and that point is clicked once at the cell's vertical middle.
    for (int x = box.Left; x < box.Right; ++x)
        if (w.grid().IsInCheckBox(1, 2, x, (box.Top + box.Bottom) / 2)) {
            editortest::click(w.grid(), {x, (box.Top + box.Bottom) / 2});
            break;
        }
    EXPECT_TRUE(w.open());
    // An empty log means neither the right-button click nor the check-box click raised OnSelect.
    EXPECT_TRUE(w.log.isEmpty());
    editortest::click(w.grid(), w.cellCentre(0, 3));
    EXPECT_FALSE(w.open());
    EXPECT_EQ(w.log, (QStringList{"OnSelect 2 \"Bravo\""}));
}

TEST(GridDropDown, EnterChoosesTheCurrentRowClosesAndRaisesOnSelect)
{
    GridDropDownWindow w;
    // Opening on item 0 puts the popup on row 1; one Down moves it to row 2, so Return chooses
    // item 1, "Beta".
    w.dropDown->setItemIndex(0);
    w.openPopup();
    w.type(Qt::Key_Down);
    w.type(Qt::Key_Return);
    EXPECT_FALSE(w.open());
    EXPECT_EQ(w.log, (QStringList{"OnSelect 1 \"Beta\""}));
}

TEST(GridDropDown, EnterStraightAfterOpeningKeepsTheRowItOpenedOn)
{
    GridDropDownWindow w;
    w.dropDown->setItemIndex(2);
    w.openPopup();
    // Item 2 opens on row 3, the one-row offset of the header, and Return with no move in between
    // keeps that item.
    ASSERT_EQ(w.grid().Row(), 3);
    w.type(Qt::Key_Return);
    EXPECT_FALSE(w.open());
    EXPECT_EQ(w.dropDown->ItemIndex(), 2);
    EXPECT_EQ(w.log, (QStringList{"OnSelect 2 \"Bravo\""}));
}

TEST(GridDropDown, EscapePutsBackTheItemTheRowMovesChose)
{
    GridDropDownWindow w;
    // Each row move while open chooses its item at once, so Text already reads "Bravo" after Down;
    // Escape then restores item 1 and its text from before the popup opened.
    w.dropDown->setItemIndex(1);
    w.openPopup();
    w.type(Qt::Key_Down);
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("Bravo"));
    w.type(Qt::Key_Escape);
    EXPECT_FALSE(w.open());
    EXPECT_EQ(w.dropDown->ItemIndex(), 1);
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("Beta"));
}

// The wheel in the popup moves its row and chooses nothing, and a close
// that keeps the choice afterwards keeps the item the keys chose.
TEST(GridDropDown, TheWheelMovesThePopupsRowAndChoosesNothing)
{
    GridDropDownWindow w;
    w.dropDown->setItemIndex(0);
    w.openPopup();
    w.type(Qt::Key_Down);
    ASSERT_EQ(w.dropDown->ItemIndex(), 1);
    const QPoint at = w.cellCentre(0, 2);
    // A wheel delta of -120 is one notch towards the user; it moves the popup's current row from 2
    // to 3 but leaves the chosen item at 1.
    QWheelEvent wheel(QPointF(at), w.grid().mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w.grid(), &wheel);
    EXPECT_EQ(w.grid().Row(), 3);
    EXPECT_EQ(w.dropDown->ItemIndex(), 1);
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("Beta"));
    // HideDropDown(false) must not turn the wheel's row into a choice either; the item chosen by
    // the key stays.
    w.dropDown->HideDropDown(false);
    EXPECT_EQ(w.dropDown->ItemIndex(), 1);
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("Beta"));
}

// A completion the edit still holds (B pressed, its release not yet come)
// is applied by the Enter release too, as by every release: its item
// chosen and the completed part selected again.
TEST(GridDropDown, EnterInAnEditedCellClosesThePopupOnlyInTheLookupColumn)
{
    // Four runs: without and then with a pending completion, each with the edited cell first in
    // column 1 and then in the lookup column 0.
    for (const bool completing : {false, true}) {
        for (const int col : {1, 0}) {
            GridDropDownWindow w;
            w.dropDown->setGridEditable(true);
            w.dropDown->setRowSelect(false);
            if (completing) {
                // Shift+B sent to the drop-down's own edit before opening completes it to "Beta"
                // with "eta" selected, and no key release follows, so the completion is still
                // pending.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::ShiftModifier, QStringLiteral("B"));
                QApplication::sendEvent(w.dropDown, &press);
                ASSERT_EQ(w.dropDown->selectedText(), QStringLiteral("eta"));
            }
            w.openPopup();
            w.grid().MoveColRow(col, 2, true, true);
            w.grid().ShowEditor();
            ASSERT_TRUE(w.grid().EditorMode());
            int key = Qt::Key_Return;
            // With the editor open, Return is consumed by the drop-down (key set to 0); the
            // release then ends the edit, and only in column 0 does it close the popup as well.
            w.dropDown->HandleKeyDown(key, Qt::NoModifier);
            EXPECT_EQ(key, 0);
            w.dropDown->HandleKeyUp(Qt::Key_Return, Qt::NoModifier);
            EXPECT_FALSE(w.grid().EditorMode());
            EXPECT_EQ(w.open(), col != 0) << col;
            EXPECT_EQ(w.dropDown->Text(), QStringLiteral("Beta"));
            EXPECT_EQ(w.dropDown->ItemIndex(), 1);
            if (completing) {
                // With a pending completion, the release reapplies it in both columns, so the
                // expected selection and cursor hold whether or not the popup closed.
                EXPECT_EQ(w.dropDown->selectedText(), QStringLiteral("eta")) << col;
                EXPECT_EQ(w.dropDown->cursorPosition(), 1) << col;
            }
        }
    }
}

// Enter typed into the cell's editor (which has the keyboard) reaches the
// drop-down: the edit ends, and in the lookup column the popup closes too;
// OnGridKeyDown hears it.
TEST(GridDropDown, EnterTypedIntoACellsEditorClosesThePopupOnlyInTheLookupColumn)
{
    for (const int col : {1, 0}) {
        GridDropDownWindow w;
        w.dropDown->setGridEditable(true);
        w.dropDown->setRowSelect(false);
        int gridKeys = 0;
        w.dropDown->OnGridKeyDown = [&](QObject *, int &, Qt::KeyboardModifiers) { ++gridKeys; };
        w.openPopup();
        w.grid().MoveColRow(col, 2, true, true);
        w.grid().ShowEditor();
        settle();
        ASSERT_TRUE(w.grid().EditorMode());
        // The editor holds the keyboard, not the popup grid, so the keys below reach the drop-down
        // through the editor.
        ASSERT_NE(QApplication::focusWidget(), &w.grid());
        w.type(Qt::Key_X, "x");
        w.type(Qt::Key_Return, "\r");
        settle();
        EXPECT_FALSE(w.grid().EditorMode()) << col;
        EXPECT_EQ(w.open(), col != 0) << col;
        // The typed "x" is kept in the edited cell in both columns, and only one of the two keys
        // is heard by OnGridKeyDown.
        EXPECT_EQ(w.grid().Cells(col, 2), "x") << col;
        EXPECT_EQ(w.dropDown->ItemIndex(), 1) << col;
        EXPECT_EQ(gridKeys, 1) << col;
    }
}

// After a sort the rows no longer follow the items: Enter that ends a cell's
// edit chooses the item its row shows.
TEST(GridDropDown, EnterEndingACellEditAfterASortChoosesTheItemOfTheRow)
{
    GridDropDownWindow w;
    w.dropDown->setGridEditable(true);
    w.dropDown->setRowSelect(false);
    w.dropDown->setSorting(gsSingleColumn);
    w.openPopup();
    // A click on header 1 sorts the rows, after which row 1 shows Beta, item 1, where before the
    // sort it showed item 0.
    editortest::click(w.grid(), w.cellCentre(1, 0));
    ASSERT_EQ(w.column(0), (QStringList{"Name", "Beta", "Bravo", "Alpha"}));
    w.grid().MoveColRow(1, 1, true, true);
    w.grid().ShowEditor();
    ASSERT_TRUE(w.grid().EditorMode());
    int key = Qt::Key_Return;
    w.dropDown->HandleKeyDown(key, Qt::NoModifier);
    // Return on row 1 chooses the item that row shows after the sort, Beta, not the item at row
    // index minus one.
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("Beta"));
    EXPECT_EQ(w.dropDown->ItemIndex(), 1);
}

TEST(GridDropDown, ThePopupGridsEventsReachTheirHandlersUnchanged)
{
    GridDropDownWindow w;
    w.openPopup();
    TExColGrid &grid = w.grid();
    QStringList seen;
    // Each case installs one drop-down handler and fires the matching popup-grid event directly;
    // its expected text is the handler's view of the arguments, then, for arguments passed by
    // reference, the value the caller reads back, joined with '|'.
    struct Case {
        const char *name;
        std::function<void()> install;
        std::function<void()> fire;
        QString expected;
    };
    // who names the sender "grid" only when the popup grid itself is passed through unchanged, and
    // "?" for any other object.
    const auto who = [&](QObject *sender) { return sender == &grid ? QStringLiteral("grid") : QStringLiteral("?"); };
    TCustomExGridDropDown &d = *w.dropDown;
    const Case cases[] = {
        {"AnchorEnter",
         [&] {
             d.OnGridAnchorEnter = [&](TExStringGrid *s, int r, int c, const QString &a) {
                 seen << QStringLiteral("%1 %2 %3 %4").arg(who(s)).arg(r).arg(c).arg(a);
             };
         },
         [&] { grid.OnAnchorEnter(&grid, 2, 1, "http://a"); }, "grid 2 1 http://a"},
        {"AnchorHint",
         [&] {
             d.OnGridAnchorHint = [&](TExStringGrid *s, int r, int c, QString &a) {
                 seen << QStringLiteral("%1 %2 %3 %4").arg(who(s)).arg(r).arg(c).arg(a);
                 // The handler sees the caller's "x" and writes "changed", which the caller must
                 // read back, proving the reference reaches the handler.
                 a = "changed";
             };
         },
         [&] {
             QString a = "x";
             grid.OnAnchorHint(&grid, 1, 0, a);
             seen << a;
         },
         "grid 1 0 x|changed"},
        {"CheckBoxClick",
         [&] {
             d.OnGridCheckBoxClick = [&](TExStringGrid *s, int c, int r, bool st) {
                 seen << QStringLiteral("%1 %2 %3 %4").arg(who(s)).arg(c).arg(r).arg(st);
             };
         },
         [&] { grid.OnCheckBoxClick(&grid, 1, 3, true); }, "grid 1 3 1"},
        {"ColumnSizing",
         [&] {
             d.OnGridColumnSizing = [&](TExStringGrid *s, int c, int size) {
                 seen << QStringLiteral("%1 %2 %3").arg(who(s)).arg(c).arg(size);
             };
         },
         [&] { grid.OnColumnSizing(&grid, 1, 77); }, "grid 1 77"},
        {"RowSize",
         [&] {
             d.OnGridRowSize = [&](TExStringGrid *s, int r, bool &allow) {
                 seen << QStringLiteral("%1 %2 %3").arg(who(s)).arg(r).arg(allow);
                 // The handler is shown the caller's true and answers false; both appear in the
                 // expected text, before and after the bar.
                 allow = false;
             };
         },
         [&] {
             bool allow = true;
             grid.OnRowSize(&grid, 2, allow);
             seen << QString::number(allow);
         },
         "grid 2 1|0"},
        {"GridRowMoved",
         [&] {
             d.OnGridRowMoved = [&](TExStringGrid *s, int f, int t) {
                 seen << QStringLiteral("%1 %2 %3").arg(who(s)).arg(f).arg(t);
             };
         },
         [&] { grid.OnGridRowMoved(&grid, 1, 3); }, "grid 1 3"},
        {"GetEditorType",
         [&] {
             d.OnGridGetEditorType = [&](TExStringGrid *s, int c, int r, controls::TEditorType &e) {
                 seen << QStringLiteral("%1 %2 %3 %4").arg(who(s)).arg(c).arg(r).arg(int(e));
                 // The handler replaces the editor type; the expected text holds the type it was
                 // given and the one the caller reads back, both as integers.
                 e = controls::edSpinEdit;
             };
         },
         [&] {
             controls::TEditorType e = controls::edNormal;
             grid.OnGetEditorType(&grid, 1, 2, e);
             seen << QString::number(int(e));
         },
         "grid 1 2 0|1"},
        {"GetDisplText",
         [&] {
             d.OnGridGetDiplText = [&](controls::TBaseGrid *s, int c, int r, QString &v) {
                 seen << QStringLiteral("%1 %2 %3 %4").arg(who(s)).arg(c).arg(r).arg(v);
             };
         },
         [&] {
             QString v = "shown";
             grid.OnGetDisplText(&grid, 0, 1, v);
         },
         "grid 0 1 shown"},
        {"GridHint",
         [&] {
             d.OnGridHint = [&](TExStringGrid *s, int r, int c, QString &h) {
                 seen << QStringLiteral("%1 %2 %3 %4").arg(who(s)).arg(r).arg(c).arg(h);
             };
         },
         [&] {
             QString h = "hint";
             grid.OnGridHint(&grid, 3, 1, h);
         },
         "grid 3 1 hint"},
        {"RightClickCell",
         [&] {
             d.OnGridRightClickCell = [&](TExStringGrid *s, int r, int c) {
                 seen << QStringLiteral("%1 %2 %3").arg(who(s)).arg(r).arg(c);
             };
         },
         [&] { grid.OnRightClickCell(&grid, 2, 0); }, "grid 2 0"},
        {"TopLeftChanged", [&] { d.OnGridTopLeftChanged = [&](QObject *s) { seen << who(s); }; },
         [&] { grid.OnTopLeftChanged(&grid); }, "grid"},
        {"SearchEditChange",
         [&] {
             d.OnGridSearchEditChange = [&](TExStringGrid *s, const QString &v, bool &def) {
                 seen << QStringLiteral("%1 %2 %3").arg(who(s)).arg(v).arg(def);
             };
         },
         [&] {
             bool def = true;
             grid.OnSearchEditChange(&grid, "find", def);
         },
         "grid find 1"},
        {"CanDeleteRow",
         [&] {
             d.OnGridCanDeleteRow = [&](TExStringGrid *s, int r, bool &can) {
                 seen << QStringLiteral("%1 %2 %3").arg(who(s)).arg(r).arg(can);
                 can = false;
             };
         },
         [&] {
             bool can = true;
             grid.OnCanDeleteRow(&grid, 2, can);
             seen << QString::number(can);
         },
         "grid 2 1|0"},
        {"DeleteRow",
         [&] {
             d.OnGridDeleteRow = [&](TExStringGrid *s, int r) { seen << QStringLiteral("%1 %2").arg(who(s)).arg(r); };
         },
         [&] { grid.OnAutoDeleteRow(&grid, 2); }, "grid 2"},
        {"RowMove",
         [&] {
             d.OnGridRowMove = [&](TExStringGrid *s, int r, bool &allow) {
                 seen << QStringLiteral("%1 %2 %3").arg(who(s)).arg(r).arg(allow);
                 allow = false;
             };
         },
         [&] {
             bool allow = true;
             grid.OnRowMove(&grid, 2, allow);
             seen << QString::number(allow);
         },
         "grid 2 1|0"},
        {"RowMoving",
         [&] {
             d.OnGridRowMoving = [&](TExStringGrid *s, int r, bool &allow) {
                 seen << QStringLiteral("%1 %2 %3").arg(who(s)).arg(r).arg(allow);
                 allow = false;
             };
         },
         [&] {
             bool allow = true;
             grid.OnRowMoving(&grid, 3, allow);
             seen << QString::number(allow);
         },
         "grid 3 1|0"},
        {"ColumnMove",
         [&] {
             d.OnGridColumnMove = [&](TExStringGrid *s, int c, bool &allow) {
                 seen << QStringLiteral("%1 %2 %3").arg(who(s)).arg(c).arg(allow);
                 allow = false;
             };
         },
         [&] {
             bool allow = true;
             grid.OnColumnMove(&grid, 1, allow);
             seen << QString::number(allow);
         },
         "grid 1 1|0"},
        {"ColumnMoving",
         [&] {
             d.OnGridColumnMoving = [&](TExStringGrid *s, int c, bool &allow) {
                 seen << QStringLiteral("%1 %2 %3").arg(who(s)).arg(c).arg(allow);
                 allow = false;
             };
         },
         [&] {
             bool allow = true;
             grid.OnColumnMoving(&grid, 0, allow);
             seen << QString::number(allow);
         },
         "grid 0 1|0"},
        {"GetCellGradient",
         [&] {
             d.OnGridGetCellGradient = [&](TExStringGrid *s, int r, int c, platform::TColor &from, platform::TColor &to,
                                           platform::TColor &mirror, platform::TColor &mirrorTo,
                                           controls::TCellGradientDirection &gd) {
                 seen << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                             .arg(who(s))
                             .arg(r)
                             .arg(c)
                             .arg(from)
                             .arg(to)
                             .arg(mirror)
                             .arg(mirrorTo)
                             .arg(int(gd));
                 to = platform::clRed;
                 gd = controls::GradientHorizontal;
             };
         },
         [&] {
             // Four distinct colours mark each slot, so the handler's line shows every colour
             // arrived in its own place; only the second colour and the direction are changed and
             // read back.
             platform::TColor from = 1, to = 2, mirror = 3, mirrorTo = 4;
             controls::TCellGradientDirection gd = controls::GradientVertical;
             grid.OnGetCellGradient(&grid, 2, 1, from, to, mirror, mirrorTo, gd);
             seen << QStringLiteral("%1 %2").arg(to).arg(int(gd));
         },
         QStringLiteral("grid 2 1 1 2 3 4 0|%1 1").arg(platform::clRed)},
        {"EllipsClick",
         [&] {
             d.OnGridEllipsClick = [&](TExStringGrid *s, int c, int r, QString &v) {
                 seen << QStringLiteral("%1 %2 %3 %4").arg(who(s)).arg(c).arg(r).arg(v);
                 v = "picked";
             };
         },
         [&] {
             QString v = "typed";
             grid.OnEllipsClick(&grid, 1, 2, v);
             seen << v;
         },
         "grid 1 2 typed|picked"},
        {"MouseMove",
         [&] {
             d.OnGridMouseMove = [&](TExStringGrid *s, platform::TShiftState sh, int x, int y) {
                 seen << QStringLiteral("%1 %2 %3 %4").arg(who(s)).arg(sh.toInt()).arg(x).arg(y);
             };
         },
         [&] { grid.OnMouseMove(&grid, platform::ssShift, 12, 34); },
         QStringLiteral("grid %1 12 34").arg(platform::TShiftState(platform::ssShift).toInt())},
        {"InsertCol",
         [&] {
             d.OnGridInsertCol = [&](TExStringGrid *s, int c) { seen << QStringLiteral("%1 %2").arg(who(s)).arg(c); };
         },
         [&] { grid.OnAutoInsertCol(&grid, 3); }, "grid 3"},
    };
    // Fired first without a handler, then again with one installed, each case on a cleared list.
    for (const Case &c : cases) {
        seen.clear();
        // Silent without a handler, heard with one.
        c.fire();
        // Without a handler nothing is heard; at most the caller's own read-back adds one line.
        EXPECT_TRUE(seen.isEmpty() || seen.size() == 1) << c.name;
        seen.clear();
        c.install();
        c.fire();
        EXPECT_EQ(seen.join('|'), c.expected) << c.name;
    }
}

TEST(GridDropDown, RealMovesAndHeaderDragsInThePopupReachTheDropDownsHandlers)
{
    GridDropDownWindow w;
    // Column moving set on the drop-down is carried to the popup grid as goColMoving, which the
    // assertion after opening checks.
    w.dropDown->setColumnMoving(true);
    QStringList seen;
    w.dropDown->OnGridMouseMove = [&](TExStringGrid *, platform::TShiftState, int x, int y) {
        seen << QStringLiteral("move %1 %2").arg(x).arg(y);
    };
    w.dropDown->OnGridColumnMoving = [&](TExStringGrid *, int col, bool &allow) {
        seen << QStringLiteral("moving %1").arg(col);
        // Refusing the move keeps the columns as they were, which the check on header cell (0,0)
        // confirms.
        allow = false;
    };
    w.openPopup();
    ASSERT_TRUE(w.grid().Options().testFlag(controls::goColMoving));
    const QPoint from = w.cellCentre(0, 0);
    const QPoint to = w.cellCentre(1, 0);
    // A hover with no button, a press, a move with the left button held, then the release; the
    // handler sees the two moves in order with the moving notice between them.
    QMouseEvent hover(QEvent::MouseMove, QPointF(from), w.grid().mapToGlobal(QPointF(from)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&w.grid(), &hover);
    editortest::mouse(w.grid(), QEvent::MouseButtonPress, from);
    QMouseEvent drag(QEvent::MouseMove, QPointF(to), w.grid().mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&w.grid(), &drag);
    editortest::mouse(w.grid(), QEvent::MouseButtonRelease, to);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("move %1 %2").arg(from.x()).arg(from.y()), "moving 1",
                                 QStringLiteral("move %1 %2").arg(to.x()).arg(to.y())}));
    // The refused drop leaves the columns where they were.
    EXPECT_EQ(w.grid().Cells(0, 0), QStringLiteral("Name"));
}

TEST(GridDropDown, ThePopupGridSortsByItsOwnComparison)
{
    GridDropDownWindow w;
    // Sorting is switched on, yet the popup grid is left with no compare handlers of its own.
    w.dropDown->setSorting(gsSingleColumn);
    w.openPopup();
    EXPECT_FALSE(w.grid().OnCustomCompare);
    EXPECT_FALSE(w.grid().OnRawCompare);
}

// The popup grid's numbers take its float format; the owner may choose
// another.
TEST(GridDropDown, NumbersShowInThePopupsFloatFormatUnlessTheOwnerChanges)
{
    // The English locale holds for the whole test, so the decimal point in "12.00" and "12.0" does
    // not depend on the machine's settings.
    const testsupport::EnglishLocale english;
    GridDropDownWindow w({{"Alpha", "12"}, {"Beta", "7"}});
    w.openPopup();
    // The popup formats the numeric column 1 with two decimals and leaves the text column as it
    // is.
    EXPECT_EQ(w.grid().GetFormattedCell(1, 1), QStringLiteral("12.00"));
    EXPECT_EQ(w.grid().GetFormattedCell(0, 1), QStringLiteral("Alpha"));
    w.type(Qt::Key_Escape);
    // The handler is set while the popup is closed and takes effect when it is opened again,
    // giving one decimal.
    w.dropDown->OnGridGetFloatFormat = [](TExStringGrid *, int, int, bool &isFloat, QString &format) {
        isFloat = true;
        format = QStringLiteral("%.1f");
    };
    w.openPopup();
    EXPECT_EQ(w.grid().GetFormattedCell(1, 1), QStringLiteral("12.0"));
}

TEST(GridDropDown, AlignmentAndColourStartFromTheColumns)
{
    GridDropDownWindow w;
    w.dropDown->Columns()[1].setAlignment(controls::multicol::taRightJustify);
    w.dropDown->Columns()[1].setColor(platform::clYellow);
    QString seen;
    // The handler records the horizontal alignment it was given as a number and then centres it;
    // the colour handler records Y when the brush already starts yellow.
    w.dropDown->OnGridGetAlignment = [&](TExStringGrid *, int, int, controls::TAlignment &h, controls::TVAlignment &) {
        seen += QString::number(int(h));
        h = controls::taCenter;
    };
    w.dropDown->OnGridGetCellColor = [&](TExStringGrid *, int, int, controls::TGridDrawState, platform::TBrush &b,
                                         platform::TFont &) { seen += b.Color() == platform::clYellow ? "Y" : "n"; };
    w.openPopup();
    // Opening may already paint and run both handlers, so only the direct calls below are counted.
    seen.clear();
    controls::TAlignment h = controls::taLeftJustify;
    controls::TVAlignment v = controls::vtaTop;
    w.grid().OnGetAlignment(&w.grid(), 1, 1, h, v);
    EXPECT_EQ(h, controls::taCenter);
    platform::TBrush brush;
    platform::TFont font;
    w.grid().OnGetCellColor(&w.grid(), 1, 1, {}, brush, font);
    // The digit is the alignment the handler received, which must be the column's rather than the
    // caller's left justification, and Y shows the brush started with the column's colour.
    EXPECT_EQ(seen, QStringLiteral("1Y"));
}

namespace {

// A real modal dialog that its own timer closes.
void showModalDialog(QWidget *parent, bool &shown)
{
    // exec runs a nested event loop; the timer, owned by the dialog, records after 50 ms whether
    // the dialog is visible and accepts it, so exec returns and the handler ends.
    QDialog dialog(parent);
    dialog.resize(120, 80);
    QTimer::singleShot(50, &dialog, [&] {
        shown = dialog.isVisible();
        dialog.accept();
    });
    dialog.exec();
}

} // namespace

TEST(GridDropDown, ADialogShownFromAButtonAnchorOrEllipsisHandlerLeavesThePopupOpen)
{
    enum From { Button, Anchor, Ellipsis };
    // Each of the three handlers shows a modal dialog; the popup must survive it and have its
    // activation block cleared once the handler returns.
    for (const From from : {Button, Anchor, Ellipsis}) {
        GridDropDownWindow w;
        bool shown = false;
        w.dropDown->OnGridAnchorClick = [&](TExStringGrid *, int, int, const QString &, bool &) {
            showModalDialog(&w.window, shown);
        };
        w.dropDown->OnGridButtonClick = [&](TExStringGrid *, int, int) { showModalDialog(&w.window, shown); };
        w.dropDown->OnGridEllipsClick = [&](TExStringGrid *, int, int, QString &) {
            showModalDialog(&w.window, shown);
        };
        w.openPopup();
        ASSERT_TRUE(w.open());
        if (from == Anchor) {
            bool autoHandle = true;
            // The grid events are raised directly, so only the drop-down's forwarding around its
            // handlers is tested, not the clicks that would raise them.
            w.grid().OnAnchorClick(&w.grid(), 1, 0, "x", autoHandle);
        } else if (from == Button) {
            w.grid().OnButtonClick(&w.grid(), 0, 1);
        } else {
            QString value = "v";
            w.grid().OnEllipsClick(&w.grid(), 0, 1, value);
        }
        settle();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(w.open()) << from;
        EXPECT_FALSE(static_cast<controls::TDropDownForm &>(w.popup()).BlockActivate());
    }
}

TEST(GridDropDown, ADialogShownFromAnUnblockedHandlerClosesThePopup)
{
    // What the flag is for: without it the dialog takes the popup away.
    GridDropDownWindow w;
    bool shown = false;
    // The right-click forwarder does not block activation, so the dialog taking the focus closes
    // the popup.
    w.dropDown->OnGridRightClickCell = [&](TExStringGrid *, int, int) { showModalDialog(&w.window, shown); };
    w.openPopup();
    w.grid().OnRightClickCell(&w.grid(), 1, 0);
    settle();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(w.open());
}

TEST(GridDropDown, HandlersThatMoveTheCurrentCellOrFreeTheDropDownEndCleanly)
{
    // Six runs: a handler in OnSelect, OnChange or OnDropUp either moves the popup's current cell
    // or deletes the drop-down while it is still handling the key.
    enum Where { InSelect, InChange, InDropUp };
    for (const Where where : {InSelect, InChange, InDropUp}) {
        for (const bool free : {false, true}) {
            auto w = std::make_unique<GridDropDownWindow>();
            // The guarded pointer turns null once the drop-down is deleted, so later handler calls
            // and the test can tell it is gone and never touch it.
            QPointer<TCustomExGridDropDown> dropDown = w->dropDown;
            // Once freed, later calls do nothing; otherwise the move is made only while the
            // drop-down still has its popup grid.
            const auto act = [&] {
                if (!dropDown)
                    return;
                if (free)
                    delete dropDown.data();
                else if (dropDown->GetExColGrid())
                    dropDown->GetExColGrid()->MoveColRow(0, 1, true, true);
            };
            if (where == InSelect)
                w->dropDown->OnSelect = [&](QObject *) { act(); };
            else if (where == InChange)
                w->dropDown->OnChange = [&](QObject *) { act(); };
            else
                w->dropDown->OnDropUp = [&](QObject *, bool) { act(); };
            w->openPopup();
            w->type(Qt::Key_Down);
            // A handler run by the Down key may already have freed the drop-down, and then no
            // Return is sent.
            if (dropDown)
                w->type(Qt::Key_Return);
            settle();
            EXPECT_EQ(dropDown.isNull(), free) << where;
            // Destroying the window last must cope with a drop-down already deleted by a handler.
            w.reset();
        }
    }
}

// A header move or drag in the popup grid ends by letting the popup close
// again; its start blocks nothing of the drop-down's own.
TEST(GridDropDown, TheEndOfABlockedFocusInThePopupGridClearsTheBlock)
{
    GridDropDownWindow w;
    w.openPopup();
    auto &form = static_cast<controls::TDropDownForm &>(w.popup());
    // The block is set by hand, not by the grid, to show that the start of a block focus leaves it
    // and the end clears it anyway.
    form.setBlockActivate(true);
    w.grid().DoStartBlockFocus();
    EXPECT_TRUE(form.BlockActivate());
    w.grid().DoEndBlockFocus();
    EXPECT_FALSE(form.BlockActivate());
}

TEST(GridDropDown, ATypedCharacterInThePopupGridTellsKeyDownThenKeyPressThenKeyUp)
{
    GridDropDownWindow w;
    w.openPopup();
    QStringList heard;
    w.dropDown->OnGridKeyDown = [&](QObject *sender, int &key, Qt::KeyboardModifiers) {
        // Key down and key press both name the drop-down as sender, not the popup grid.
        EXPECT_EQ(sender, w.dropDown);
        heard << QStringLiteral("down %1").arg(key);
    };
    w.dropDown->OnGridKeyPress = [&](QObject *sender, QChar &key) {
        EXPECT_EQ(sender, w.dropDown);
        heard << QStringLiteral("press ") + key;
    };
    w.dropDown->OnGridKeyUp = [&](QObject *, int &key, Qt::KeyboardModifiers) {
        heard << QStringLiteral("up %1").arg(key);
    };
    w.typeText(QStringLiteral("b"));
    // 66 is the value of Qt::Key_B; the events come in the order down, press, up, and the typed b
    // moves the popup to row 2, Beta.
    EXPECT_EQ(heard, (QStringList{"down 66", "press b", "up 66"}));
    EXPECT_EQ(w.grid().Row(), 2);
}
