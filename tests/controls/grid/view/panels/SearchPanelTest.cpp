// The search panel and the floating footer driven by real key presses,
// clicks and wheel turns.
#include "../KeyFixture.h"
#include "controls/grid/model/FloatingFooter.h"

#include "controls/base/SearchFooter.h"
#include "controls/base/ThemeNotifier.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/view/panels/FooterPanel.h"
#include "controls/grid/view/panels/SearchPanel.h"
#include "platform/draw/ImageList.h"

#include "controls/base/editors/ExCheckBox.h"
#include "controls/base/editors/GridButton.h"

#include <QFontMetrics>
#include <QPointer>
#include <QWheelEvent>

using namespace controls;

namespace {

// Fixture for the search panel: a 30-row grid whose body cells hold text such as "r3c2", two hits
// that differ only in case, and a shown search footer with captions that carry accelerators. Every
// footer action the grid reports is recorded, so tests read the latest one from the back of the
// list.
struct SearchPanelGrid : viewtest::KeyGrid {
    // Each OnSearchFooterAction call appends the action with its cell as (column, row); a search
    // that finds nothing shows up here as (-1, -1).
    std::vector<std::pair<TExStringGrid::TSearchAction, QPoint>> actions;
    TSearchPanel *panel = nullptr;

    void SetUp() override
    {
        viewtest::KeyGrid::SetUp();
        // Rows 1 to 29 and columns 1 to 4 are filled; row 29 is the last row the cursor can reach.
        grid->setRowCount(30);
        for (int r = 1; r < 30; ++r)
            for (int c = 1; c < 5; ++c)
                grid->setCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
        // Both hits count while match case is off: typing "needle" stops at (2, 3), and Return
        // goes on to "Needle" at (3, 20).
        grid->setCells(2, 3, QStringLiteral("needle"));
        grid->setCells(3, 20, QStringLiteral("Needle"));
        TSearchFooter &sf = grid->SearchFooter();
        // The "&" marks the accelerator letter: Alt+N, Alt+P and Alt+H run these buttons, and the
        // shown caption drops the "&".
        sf.setFindNextCaption(QStringLiteral("Find &next"));
        sf.setFindPrevCaption(QStringLiteral("Find &previous"));
        sf.setHighLightCaption(QStringLiteral("&Highlight"));
        sf.setMatchCaseCaption(QStringLiteral("Match case"));
        sf.setVisible(true);
        // Taken only after the footer is visible, so the panel exists for every test of this
        // fixture.
        panel = grid->SearchPanel();
        // The handler ignores the grid and the text and keeps only the action and its cell.
        grid->OnSearchFooterAction = [this](TExStringGrid *, const QString &, int c, int r,
                                            TExStringGrid::TSearchAction a) { actions.emplace_back(a, QPoint(c, r)); };
    }
    int lastRowBottom() const
    {
        // Column 1 stands for the whole row; only the bottom edge is used.
        const platform::TRect r = grid->CellRect(1, grid->RowCount() - 1);
        return r.Bottom;
    }
    bool lastRowAbovePanel() const
    {
        // True when the view reaches the last row and that row ends no lower than 2 pixels under
        // the panel's top; with a client height of 300 and a 32-pixel panel its bottom may be at
        // most 270.
        return grid->TopRow() + grid->VisibleRowCount() >= grid->RowCount() - 1
               && lastRowBottom() <= grid->ClientHeight() - TSearchPanel::PanelHeight + 2;
    }
};

// Gives the rectangle in the parent's coordinates, that is, inside the panel.
QRect geometryOf(QWidget *w) { return w->geometry(); }

} // namespace

TEST_F(SearchPanelGrid, LayoutAndMirroring)
{
    // The panel is the client's full width and 32 pixels high at its bottom. Left to right come
    // the exit button at 5, the edit at 25 and 110 wide, then three 90-wide buttons 5 apart (140 +
    // 90 + 5 = 235, 235 + 95 = 330), and the match-case box at 425.
    EXPECT_EQ(panel->geometry(), QRect(0, grid->ClientHeight() - 32, grid->ClientWidth(), 32));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(geometryOf(&panel->Edit()).topLeft(), QPoint(25, 6));
    EXPECT_EQ(panel->Edit().width(), 110);
    EXPECT_EQ(geometryOf(&panel->ForwardButton()), QRect(140, 5, 90, 23));
    EXPECT_EQ(geometryOf(&panel->BackwardButton()), QRect(235, 5, 90, 23));
    EXPECT_EQ(geometryOf(&panel->HiliteButton()), QRect(330, 5, 90, 23));
    EXPECT_EQ(geometryOf(&panel->ExitButton()), QRect(5, 7, 14, 14));
    EXPECT_EQ(panel->MatchCase().x(), 425);
    grid->SearchFooter().setShowHighLight(false);
    // With the highlight button hidden, the box moves into that button's slot at 330.
    EXPECT_EQ(panel->MatchCase().x(), 330);
    grid->setRightToLeft(true);
    // The layout is run by hand after the mode changes, so the positions checked next are those of
    // this call.
    panel->layoutControls();
    // Mirrored, a control's left edge is the panel width less its own width less its left-to-right
    // offset: width - 110 - 25 for the edit.
    EXPECT_EQ(panel->Edit().x(), panel->width() - 110 - 25);
    EXPECT_EQ(panel->ExitButton().x(), panel->width() - 14 - 5);
    // The box goes along, clear of the mirrored edit and buttons.
    EXPECT_EQ(panel->MatchCase().x(), panel->width() - panel->MatchCase().width() - 330);
    // Also beside the highlight button: left where it stands left to right,
    // it would lie over the mirrored edit and hide the typed text.
    grid->SearchFooter().setShowHighLight(true);
    panel->layoutControls();
    EXPECT_EQ(panel->MatchCase().x(), panel->width() - panel->MatchCase().width() - 425);
    // The four controls the box must never cover; the class name in the message tells which one
    // overlapped.
    for (QWidget *w : std::initializer_list<QWidget *>{&panel->Edit(), &panel->ForwardButton(),
                                                       &panel->BackwardButton(), &panel->HiliteButton()})
        EXPECT_FALSE(panel->MatchCase().geometry().intersects(w->geometry())) << w->metaObject()->className();
    // The buttons start disabled and the accelerators show without "&".
    EXPECT_FALSE(panel->ForwardButton().isEnabled());
    // The "&" from the caption given in SetUp is gone from what the button shows.
    EXPECT_EQ(panel->ForwardButton().Caption(), QStringLiteral("Find next"));
}

TEST_F(SearchPanelGrid, TypingFindsAndANoHitTurnsTheEditRed)
{
    grid->SearchFooter().AlwaysHighLight = false;
    // Ctrl+F on the grid must put focus in the edit; the assert stops the test there, since the
    // keystrokes below go to the edit.
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), &panel->Edit());
    // Each letter is typed on its own. With auto search on, the grid moves to the first hit and
    // reports saFindFirst.
    QTest::keyClicks(&panel->Edit(), QStringLiteral("needle"));
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(2, 3));
    EXPECT_FALSE(panel->NotFound());
    EXPECT_TRUE(panel->ForwardButton().isEnabled());
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back().first, TExStringGrid::saFindFirst);
    // "needlezz" matches no cell, so the panel reports no hit and paints the edit's base pure red.
    QTest::keyClicks(&panel->Edit(), QStringLiteral("zz"));
    EXPECT_TRUE(panel->NotFound());
    EXPECT_EQ(panel->Edit().palette().color(QPalette::Base), QColor(255, 0, 0));
    // Two backspaces give "needle" again, which has hits, so the not-found state clears.
    QTest::keyClick(&panel->Edit(), Qt::Key_Backspace);
    QTest::keyClick(&panel->Edit(), Qt::Key_Backspace);
    EXPECT_FALSE(panel->NotFound());
}

TEST_F(SearchPanelGrid, ReturnFindsNextAndCtrlReturnPrevious)
{
    panel->Edit().setFocus();
    QTest::keyClicks(&panel->Edit(), QStringLiteral("needle"));
    // Return searches on from the current hit at (2, 3) and lands on "Needle" at (3, 20).
    QTest::keyClick(&panel->Edit(), Qt::Key_Return);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(3, 20));
    EXPECT_EQ(actions.back().first, TExStringGrid::saFindNext);
    // Ctrl+Return searches backwards, back to (2, 3).
    QTest::keyClick(&panel->Edit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(2, 3));
    EXPECT_EQ(actions.back().first, TExStringGrid::saFindPrevious);
    // The hit is shown above the panel.
    EXPECT_LE(grid->CellRect(2, 3).Bottom, grid->ClientHeight() - 32 + 2);
}

TEST_F(SearchPanelGrid, AcceleratorsRunTheButtons)
{
    panel->Edit().setFocus();
    QTest::keyClicks(&panel->Edit(), QStringLiteral("needle"));
    // Typing has already recorded actions; clearing makes the count below the Alt+N press alone.
    actions.clear();
    QTest::keyClick(&panel->Edit(), Qt::Key_N, Qt::AltModifier);
    // Exactly one action: the accelerator must run the button once, not also act as typed text.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions.back().first, TExStringGrid::saFindNext);
    QTest::keyClick(&panel->Edit(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(actions.back().first, TExStringGrid::saFindPrevious);
    // Alt+H toggles the highlight button, which tags the hits.
    QTest::keyClick(&panel->Edit(), Qt::Key_H, Qt::AltModifier);
    // The highlight button toggles: it stays down after Alt+H.
    EXPECT_TRUE(panel->HiliteButton().Down());
    // Highlighting writes tags into the cell's own text, so Cells reads the tagged string.
    EXPECT_EQ(grid->Cells(2, 3), QStringLiteral("<hi>needle</hi>"));
    QTest::mouseClick(&panel->HiliteButton(), Qt::LeftButton);
    // Clicking the down button turns highlighting off and gives the cell back its plain text.
    EXPECT_EQ(grid->Cells(2, 3), QStringLiteral("needle"));
    // From the grid too; a letter without an accelerator does nothing.
    grid->setFocus();
    actions.clear();
    // The same Alt+N sent to the grid adds one more action.
    key(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(actions.size(), 1u);
    // Alt+Q matches no caption's accelerator, so the count stays at one.
    key(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(SearchPanelGrid, KeysKeepTheLastRowAboveThePanel)
{
    // Forty Downs is more than the 29 rows, so the cursor reaches the last row whatever row it
    // started on.
    for (int i = 0; i < 40; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 29);
    EXPECT_TRUE(lastRowAbovePanel());
    const int top = grid->TopRow();
    // More Downs change nothing: the loop ends where TopRow cannot grow.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->TopRow(), top);
    EXPECT_TRUE(lastRowAbovePanel());
}

TEST_F(SearchPanelGrid, WheelKeepsTheLastRowAboveThePanel)
{
    // Twenty notches down, each an angle delta of -120 at (50, 50) with no pixel delta, which is
    // more than enough to reach the end.
    for (int i = 0; i < 20; ++i) {
        const QPointF pos(50, 50);
        QWheelEvent ev(pos, grid->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid, &ev);
    }
    EXPECT_TRUE(lastRowAbovePanel());
}

TEST_F(SearchPanelGrid, CloseHidesThePanel)
{
    // The exit button raises OnSearchFooterClose and hides both the footer setting and the panel
    // widget.
    bool closed = false;
    grid->OnSearchFooterClose = [&](QObject *) { closed = true; };
    QTest::mouseClick(&panel->ExitButton(), Qt::LeftButton);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(grid->SearchFooter().Visible());
    EXPECT_FALSE(panel->isVisible());
}

// The panel comes with the grid's window: its event is told when the grid
// is first shown, once, also when the footer is never used.
TEST(SearchPanelCreation, TheEventComesWithTheGridsWindowOnce)
{
    QWidget window;
    // The window is the grid's parent, so the grid is freed with the window at the end of the
    // test.
    auto *grid = new TExStringGrid(&window);
    int created = 0;
    TSearchPanel *seen = nullptr;
    // The sender is the grid; its panel is kept to check that it exists and is hidden when the
    // event comes.
    grid->OnCreatedSearchFooter = [&](QObject *sender) {
        ++created;
        seen = static_cast<TExStringGrid *>(sender)->SearchPanel();
    };
    EXPECT_EQ(created, 0) << "no window yet";
    // The first show gives the grid its window, which raises the event once.
    window.show();
    EXPECT_EQ(created, 1);
    EXPECT_NE(seen, nullptr);
    EXPECT_FALSE(seen->isVisible()) << "the footer stays hidden until asked for";
    window.hide();
    // Hiding and showing again must not create the panel a second time.
    window.show();
    EXPECT_EQ(created, 1);
}

// --- the floating footer -------------------------------------------------------------------------

namespace {

// Fixture for the floating footer: rows 1 to 4 of column 1 hold 1 to 4, and row 5, the last, is
// the footer row showing column 1's sum, 1 + 2 + 3 + 4 = 10, as "10.00".
struct FooterViewGrid : viewtest::KeyGrid {
    void SetUp() override
    {
        viewtest::KeyGrid::SetUp();
        grid->setRowCount(6);
        for (int r = 1; r < 5; ++r)
            grid->setCells(1, r, QString::number(r));
        grid->FloatingFooter().setVisible(true);
        grid->FloatingFooter().setColumnCalc(1, acSUM);
    }
};

} // namespace

TEST_F(FooterViewGrid, ThePanelShowsTheLastRowAndTheGridDoesNot)
{
    TFooterPanel *panel = grid->FooterPanel();
    ASSERT_TRUE(panel->isVisible());
    // The panel is one pixel lower than a default row and sits flush with the client's bottom.
    EXPECT_EQ(panel->height(), grid->DefaultRowHeight() - 1);
    EXPECT_EQ(panel->y() + panel->height(), grid->ClientHeight());
    EXPECT_EQ(grid->Cells(1, 5), QStringLiteral("10.00"));
    // Down from the last data row stops there: the footer row is no cell.
    at(1, 4);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 4);
    // Right of the columns the panel shows the grid's colour.
    grid->setColor(0x00FF00);
    const QImage image = panel->paintToImage();
    // Sampled 5 pixels in from the right, past the last column.
    EXPECT_EQ(image.pixelColor(image.width() - 5, panel->height() / 2), QColor(0, 255, 0));
}

TEST_F(FooterViewGrid, AClickOnTheFooterIsAClickOnTheLastRow)
{
    std::vector<QPoint> clicks;
    // The event passes row before column; the vector stores (column, row).
    grid->OnClickCell = [&](TExStringGrid *, int ARow, int ACol) { clicks.emplace_back(ACol, ARow); };
    TFooterPanel *panel = grid->FooterPanel();
    // 5 pixels past columns 0 and 1 lands in column 2 of the footer row, row 5.
    const int x = grid->ColWidths(0) + grid->ColWidths(1) + 5;
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], QPoint(2, 5));
    QString asked;
    grid->OnGridHint = [&](TExStringGrid *, int ARow, int ACol, QString &) {
        asked = QStringLiteral("%1,%2").arg(ACol).arg(ARow);
    };
    // A tooltip request 5 pixels in names column 0 of the footer row.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(panel, &help);
    EXPECT_EQ(asked, QStringLiteral("0,5"));
    // With two fixed columns each names itself.
    grid->setFixedCols(2);
    for (const int c : {0, 1}) {
        // Column c is found c widths of column 0, plus one grid line each, from the left, 5 pixels
        // in.
        const int x = c * (grid->ColWidths(0) + grid->LineWidth()) + 5;
        QHelpEvent over(QEvent::ToolTip, QPoint(x, 5), panel->mapToGlobal(QPoint(x, 5)));
        QApplication::sendEvent(panel, &over);
        EXPECT_EQ(asked, QStringLiteral("%1,5").arg(c));
    }
}

// The footer names its columns as the grid shows them, as a click on a
// cell does: a hidden column to the left does not count.
TEST_F(FooterViewGrid, AColumnIsNamedAsShownPastAHiddenOne)
{
    // With column 1 hidden, the second shown column is grid column 2, and both the click and the
    // hint must name column 2, not 1.
    grid->HideColumn(1);
    std::vector<QPoint> clicks;
    grid->OnClickCell = [&](TExStringGrid *, int ARow, int ACol) { clicks.emplace_back(ACol, ARow); };
    QString asked;
    grid->OnGridHint = [&](TExStringGrid *, int ARow, int ACol, QString &) {
        asked = QStringLiteral("%1,%2").arg(ACol).arg(ARow);
    };
    TFooterPanel *panel = grid->FooterPanel();
    const QPoint p(grid->ColWidths(0) + grid->ColWidths(1) + 5, 5); // the second shown column
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, p);
    QHelpEvent help(QEvent::ToolTip, p, panel->mapToGlobal(p));
    QApplication::sendEvent(panel, &help);
    // The footer row is the grid's last row, as in the fixture.
    const int footerRow = grid->RowCount() - 1;
    EXPECT_EQ(clicks, (std::vector<QPoint>{QPoint(2, footerRow)}));
    EXPECT_EQ(asked, QStringLiteral("2,%1").arg(footerRow));
}

TEST_F(FooterViewGrid, EveryStylePaints)
{
    grid->setCells(2, 1, QStringLiteral("two"));
    at(1, 1);
    grid->FloatingFooter().setColor(0x0000FF);
    // Style order does not matter: each pass sets its style, template and handler afresh.
    for (TFooterStyle style : {fsFixedLastRow, fsColumnPreview, fsCustomPreview, fsCustomPaint}) {
        grid->FloatingFooter().setFooterStyle(style);
        grid->FloatingFooter().setCustomTemplate(QStringLiteral("Row: <#2>"));
        bool painted = false;
        QObject *sender = nullptr;
        // The handler captures this pass's locals by reference and is cleared before they go out
        // of scope, so no later paint writes into them.
        grid->OnFooterPaint = [&](QObject *Sender, int, platform::TCanvas &, platform::TRect) {
            painted = true;
            sender = Sender;
        };
        const QImage image = grid->FooterPanel()->paintToImage();
        // Every style but the custom preview hands painting to OnFooterPaint.
        EXPECT_EQ(painted, style != fsCustomPreview) << style;
        if (painted) {
            EXPECT_EQ(sender, grid->FooterPanel()) << "the panel that paints is the sender; style " << style;
        }
        grid->OnFooterPaint = nullptr;
        // Only fsFixedLastRow keeps a fixed footer row in the grid.
        EXPECT_EQ(grid->FixedFooters(), style == fsFixedLastRow ? 1 : 0);
    }
}

// FooterCanvas is the canvas the footer paints on while it paints, so that
// an owner may draw through it; between paints it measures in the grid's
// font.
TEST_F(FooterViewGrid, FooterCanvasIsThePaintingCanvasAndMeasuresInTheGridsFont)
{
    grid->FloatingFooter().setFooterStyle(fsCustomPaint);
    bool same = false;
    TExStringGrid *g = grid;
    grid->OnFooterPaint = [&](QObject *, int, platform::TCanvas &canvas, platform::TRect r) {
        // Compares addresses: the canvas passed in must be the very object FooterCanvas returns
        // while painting.
        same = &canvas == &g->FooterCanvas();
        // 0x0000FF shows as red in the pixel check: the low byte is the red channel.
        g->FooterCanvas().Brush().setColor(0x0000FF);
        g->FooterCanvas().FillRect(r);
    };
    const QImage image = grid->FooterPanel()->paintToImage();
    EXPECT_TRUE(same);
    EXPECT_EQ(image.pixelColor(10, image.height() / 2), QColor(255, 0, 0)) << "drawn through FooterCanvas";
    grid->OnFooterPaint = nullptr;

    const QString text = QStringLiteral("Total of the column");
    // Outside a paint the canvas still measures text.
    const int normal = grid->FooterCanvas().TextWidth(text);
    EXPECT_GT(normal, 0);
    grid->Font().setSize(grid->Font().Size() * 2);
    // Doubling the font's size must widen the text by more than half: a 100-pixel width must pass
    // 150.
    EXPECT_GT(grid->FooterCanvas().TextWidth(text), normal * 3 / 2);
}

TEST_F(FooterViewGrid, SelectionToFormGivesOnePictureForEitherCorner)
{
    // The fixed-line colour is red in this byte order, and the left edge of the picture checks for
    // it.
    grid->setGridFixedLineColor(0x0000FF);
    // The same selection with its corners given the other way round must give the same picture.
    const auto a = grid->SelectionToForm(TGridRect{0, 1, 2, 3});
    const auto b = grid->SelectionToForm(TGridRect{2, 3, 0, 1});
    const QImage pa = a->grab().toImage();
    const QImage pb = b->grab().toImage();
    ASSERT_EQ(pa.size(), pb.size());
    EXPECT_EQ(pa, pb);
    // The form comes back hidden and as a tool window; the caller shows it.
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(a->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(pa.pixelColor(0, pa.height() / 2), QColor(255, 0, 0));
}

// The picture belongs to whoever asked for it: deleting the grid first
// leaves it whole, for its holder to free.
TEST(SelectionToFormOwner, ThePictureOutlivesTheGrid)
{
    auto *grid = new TExStringGrid;
    grid->resize(300, 200);
    // The caller owns the form through the unique_ptr, not through the grid.
    std::unique_ptr<QWidget> form = grid->SelectionToForm(TGridRect{1, 1, 2, 2});
    // A QPointer turns null when its widget is destroyed, which shows whether deleting the grid
    // took the form with it.
    const QPointer<QWidget> watch(form.get());
    delete grid;
    EXPECT_FALSE(watch.isNull());
    // If the grid did free it, releasing stops the unique_ptr from deleting it a second time.
    if (watch.isNull())
        (void)form.release(); // freed with the grid already
}

TEST_F(SearchPanelGrid, ShowingThePanelOverTheFirstRowsDoesNotScroll)
{
    grid->SearchFooter().setVisible(false);
    // Hidden, then scrolled to the first body row, then shown again: the panel covers the bottom
    // rows but must not move the view.
    grid->setTopRow(1);
    grid->SearchFooter().setVisible(true);
    EXPECT_EQ(grid->TopRow(), 1);
    // A resized grid keeps the panel at its bottom.
    grid->resize(400, 250);
    // The geometry is worked out again for the new size: 32 high at the bottom of the client.
    EXPECT_EQ(panel->geometry(), QRect(0, grid->ClientHeight() - 32, grid->ClientWidth(), 32));
}

TEST_F(SearchPanelGrid, ASearchColumnLimitsTheButtonsWithoutAutoSearch)
{
    TSearchFooter &sf = grid->SearchFooter();
    // Without auto search only Return or the buttons search, and only column 3 is looked at.
    sf.AutoSearch = false;
    sf.SearchColumn = 3;
    panel->Edit().setFocus();
    QTest::keyClicks(&panel->Edit(), QStringLiteral("needle"));
    // Without AutoSearch typing finds nothing by itself.
    EXPECT_TRUE(actions.empty());
    QTest::keyClick(&panel->Edit(), Qt::Key_Return);
    // Column 3 holds only "Needle", so the first search skips "needle" in column 2.
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(3, 20));
    QTest::keyClick(&panel->Edit(), Qt::Key_Return);
    // A second search finds no further hit in the column and reports the cell (-1, -1).
    EXPECT_EQ(actions.back().second, QPoint(-1, -1));
    // Another text starts again at the first cell.
    QTest::keyClick(&panel->Edit(), Qt::Key_Backspace);
    QTest::keyClick(&panel->Edit(), Qt::Key_Return);
    EXPECT_EQ(actions.back().second, QPoint(3, 20));
}

TEST_F(FooterViewGrid, RightToLeftMirrorsTheFooter)
{
    grid->setColor(0x00FF00);
    TFooterPanel *panel = grid->FooterPanel();
    const QImage ltr = panel->paintToImage();
    grid->setRightToLeft(true);
    const QImage rtl = panel->paintToImage();
    // The panel may switch the mode while it draws, but the grid's own setting must be back
    // afterwards.
    EXPECT_TRUE(grid->RightToLeft()) << "the grid's own mode comes back after the panel drew";
    // The grid's colour is left of the columns now.
    EXPECT_EQ(rtl.pixelColor(4, panel->height() / 2), QColor(0, 255, 0));
    EXPECT_NE(rtl.pixelColor(rtl.width() - 5, panel->height() / 2), QColor(0, 255, 0));
    EXPECT_EQ(ltr.pixelColor(ltr.width() - 5, panel->height() / 2), QColor(0, 255, 0));
    std::vector<QPoint> clicks;
    grid->OnClickCell = [&](TExStringGrid *, int ARow, int ACol) { clicks.emplace_back(ACol, ARow); };
    // The left-to-right click point mirrored across the panel: width - 1 - x still hits column 2
    // of row 5.
    const int x = panel->width() - 1 - (grid->ColWidths(0) + grid->ColWidths(1) + 5);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], QPoint(2, 5));
}

TEST_F(FooterViewGrid, ThePreviewDrawsASelectedCellInBlack)
{
    grid->setCells(1, 1, QStringLiteral("WWWWWW"));
    at(1, 1);
    // White selection text would vanish on the light preview; the preview must still draw the cell
    // dark.
    grid->setSelectionTextColor(0xFFFFFF);
    grid->FloatingFooter().setFooterStyle(fsColumnPreview);
    grid->FloatingFooter().setColumn(1);
    const QImage image = grid->FooterPanel()->paintToImage();
    int dark = 0;
    // The one-pixel border is skipped, so only the drawn text adds dark pixels (lightness under
    // 60).
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            dark += image.pixelColor(x, y).lightness() < 60;
    EXPECT_GT(dark, 10);
    // The selection colour changed for painting must be restored afterwards.
    EXPECT_EQ(grid->Appearance().SelectionTextColor, 0xFFFFFFu) << "the grid's own colour comes back";
}

// The custom preview is drawn as the grid's cells are: its template shows
// the grid's images.
TEST_F(FooterViewGrid, TheCustomPreviewShowsTheGridsImages)
{
    // One 16 by 16 red image at index 0, which the template names through "idx:0".
    platform::TImageList images(16, 16);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.Add(red);
    grid->setGridImages(&images);
    grid->FloatingFooter().setFooterStyle(fsCustomPreview);
    grid->FloatingFooter().setCustomTemplate(QStringLiteral(R"(<IMG src="idx:0">)"));
    const QImage image = grid->FooterPanel()->paintToImage();
    int reds = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            reds += image.pixelColor(x, y) == QColor(Qt::red);
    // More than 20 of the image's 256 pixels must be red.
    EXPECT_GT(reds, 20);
    // The list is local to the test, so the grid must let go of it before the list is destroyed.
    grid->setGridImages(nullptr);
}

TEST_F(SearchPanelGrid, TheButtonsFollowTheGridsControlStyle)
{
    // Gives the flat and XP flags of the three buttons in button order.
    const auto looks = [&] {
        std::vector<std::pair<bool, bool>> flatAndXP;
        for (const TExGridButton *b : {&panel->ForwardButton(), &panel->BackwardButton(), &panel->HiliteButton()})
            flatAndXP.emplace_back(b->Flat(), b->AutoXPStyle());
        return flatAndXP;
    };
    const struct {
        TControlStyle style;
        bool flat, xpStyle;
    } cases[] = {{csFlat, true, true} /* csTheme's XP style stays */,
                 {csClassic, false, false},
                 {csFlat, true, false},
                 {csWinXP, false, true},
                 {csFlat, true, true},
                 {csBorland, true, true} /* left as it was */,
                 {csTheme, false, true},
                 {csGlyph, false, true},
                 {csClassic, false, false}};
    for (const auto &c : cases) {
        TGridControlLook look = grid->ControlLook();
        look.ControlStyle = c.style;
        grid->setControlLook(look);
        grid->SearchFooter().setColor(grid->SearchFooter().Color() ^ 1); // any change re-applies
        // All three buttons must carry the same pair.
        EXPECT_EQ(looks(), (std::vector<std::pair<bool, bool>>(3, {c.flat, c.xpStyle}))) << int(c.style);
    }
    // A grid that adapts to the visual style makes its buttons adapt, flat.
    grid->setAutoThemeAdapt(true);
    // The colour change re-applies the look, now with theme adaptation on.
    grid->SearchFooter().setColor(grid->SearchFooter().Color() ^ 1);
    for (const TExGridButton *b : {&panel->ForwardButton(), &panel->BackwardButton(), &panel->HiliteButton()}) {
        EXPECT_TRUE(b->AutoThemeAdapt());
        EXPECT_TRUE(b->Flat());
    }
    // The process-wide notifier the adapting grid started goes with the
    // test, so that a later test's notifier watches that test's settings.
    grid->setAutoThemeAdapt(false);
    delete SharedThemeNotifier(nullptr);
}

TEST_F(FooterViewGrid, TheFooterRowTakesNoRoomAtTheEndOfTheView)
{
    // Forty rows, so the view must scroll to reach the end.
    grid->setRowCount(40);
    TFooterPanel *panel = grid->FooterPanel();
    ASSERT_GT(panel->height(), 0);
    // The last data row, just above the footer row: 38 of 0 to 39.
    const int lastData = grid->RowCount() - 2;
    // Half a row more than fits, so that the rows do not end flush.
    for (int h : {300, 300 + grid->DefaultRowHeight() / 2}) {
        grid->resize(500, h);
        // Pending events are handled so that the new size is laid out before scrolling.
        drain();
        // Asked for more, the view stops at the last data row.
        grid->setTopRow(grid->RowCount() - 1);
        // Asking for the footer row as top row is clamped to the highest top row allowed.
        EXPECT_EQ(grid->TopRow(), grid->MaxTopRow());
        at(1, lastData - 1);
        key(Qt::Key_Down);
        EXPECT_EQ(grid->Row(), lastData);
        // A Down on the last data row stays there: the footer row is no cell to move to.
        key(Qt::Key_Down);
        EXPECT_EQ(grid->Row(), lastData);
        EXPECT_EQ(grid->TopRow(), grid->MaxTopRow());
        EXPECT_LE(grid->TopRow() + grid->VisibleRowCount(), grid->RowCount() - 1) << "the footer row is no visible row";
        const platform::TRect r = grid->CellRect(1, lastData);
        EXPECT_LE(r.Bottom, panel->y()) << "the last data row ends above the panel";
        // The gap above the panel is less than one row, so no whole row's room is wasted.
        EXPECT_LT(panel->y() - r.Bottom, grid->DefaultRowHeight()) << "no row's room is left empty above it";
        // Scrolled one row less, the last data row is under the panel.
        grid->setTopRow(grid->TopRow() - 1);
        // One row less scrolled, the last data row is no longer fully above the panel.
        EXPECT_LT(grid->TopRow() + grid->VisibleRowCount(), lastData + 1);
    }
}

TEST_F(SearchPanelGrid, TheDefaultCaptionsFitTheirButtons)
{
    for (const TExGridButton *b : {&panel->ForwardButton(), &panel->BackwardButton(), &panel->HiliteButton()}) {
        // Each button is 90 wide, and its glyph, spacing and caption text together must fit in it.
        EXPECT_EQ(b->width(), 90);
        EXPECT_LE(b->Glyph().Width() + b->Spacing() + QFontMetrics(b->font()).horizontalAdvance(b->Caption()), 90)
            << qPrintable(b->Caption());
    }
    // A caption that fits keeps the panel's font as it is.
    EXPECT_EQ(panel->HiliteButton().font(), panel->font());
}

// Scrolled to the end of rows that do not fill the height evenly, the
// footer stands right under the last data row: no strip of nothing between.
TEST_F(FooterViewGrid, AtTheEndOfTheViewTheFooterFollowsTheLastRow)
{
    grid->setRowCount(40);
    // Nine rows and 11 pixels, so the rows do not end flush with the bottom.
    grid->resize(grid->width(), 9 * grid->DefaultRowHeight() + 11);
    grid->FloatingFooter().setVisible(false);
    // Hiding and showing again lays the panel out for the new height.
    grid->FloatingFooter().setVisible(true);
    TFooterPanel *panel = grid->FooterPanel();
    // The panel's resting place at the client's bottom while the view is not at the end.
    const int bottom = grid->ClientHeight() - panel->height();
    EXPECT_EQ(panel->y(), bottom);
    grid->setTopRow(grid->RowCount() - 1);
    const int last = grid->RowCount() - 2;
    ASSERT_EQ(grid->TopRow(), grid->MaxTopRow());
    const platform::TRect r = grid->CellRect(1, last);
    // At the end of the view the panel follows the last data row, just past its grid line, and so
    // stands higher than its resting place.
    EXPECT_EQ(panel->y(), r.Bottom + grid->LineWidth());
    EXPECT_LT(panel->y(), bottom);
    // Scrolled back to the first body row, the panel returns to the bottom.
    grid->setTopRow(grid->FixedRows());
    EXPECT_EQ(panel->y(), bottom) << "back at the bottom once scrolled back";
}
