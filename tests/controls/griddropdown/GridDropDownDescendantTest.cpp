// A descendant's own item class: the grid drop-down makes its items through
// CreateItems, and the items' collection makes each item of the class its
// GetItemClass names, when adding, inserting and assigning alike.
#include "GridDropDownFixture.h"

#include "support/GridEvents.h"

#include <gtest/gtest.h>

#include <functional>

using namespace griddroptest;
using namespace controls::griddd;
using controls::multicol::makeDropDownItem;
using controls::multicol::TDropDownItemClass;

namespace {

// An item that keeps a code beside its texts.
class TCodedItem : public TDropDownItem {
public:
    using TDropDownItem::TDropDownItem;
    QString code() const { return m_code; }
    void setCode(const QString &code)
    {
        m_code = code;
        changed();
    }
    void Assign(const TDropDownItem &source) override
    {
        TDropDownItem::Assign(source);
        if (const auto *coded = dynamic_cast<const TCodedItem *>(&source))
            m_code = coded->m_code;
    }

private:
    QString m_code;
};

class TCodedItems : public TDropDownItems {
public:
    TDropDownItemClass GetItemClass() const override { return &makeDropDownItem<TCodedItem>; }
};

class TCodedGridDropDown : public TCustomExGridDropDown {
public:
    using TCustomExGridDropDown::TCustomExGridDropDown;

protected:
    std::unique_ptr<TDropDownItems> CreateItems() override { return std::make_unique<TCodedItems>(); }
};

TCodedItem *coded(TDropDownItem *item) { return dynamic_cast<TCodedItem *>(item); }

TEST(GridDropDownDescendant, ItsItemsAreOfTheClassItsCollectionNames)
{
    QWidget window;
    auto *dropDown = controls::TExCustomDropDown::create<TCodedGridDropDown>(&window);
    dropDown->Columns().Add()->setHeader("Name");
    TCodedItem *alpha = coded(dropDown->Items().Add());
    ASSERT_NE(alpha, nullptr);
    alpha->setText({"Alpha"});
    alpha->setCode("A1");
    ASSERT_NE(coded(dropDown->Items().Insert(0)), nullptr);

    // Assigned items are made of the class again and carry their code.
    TCodedItems other;
    for (const char *name : {"Beta", "Bravo"}) {
        TCodedItem *item = coded(other.Add());
        item->setText({QString::fromLatin1(name)});
        item->setCode(QString::fromLatin1(name).left(2));
    }
    dropDown->setItems(other);
    ASSERT_EQ(dropDown->Items().Count(), 2);
    EXPECT_EQ(coded(dropDown->Items().Items(1))->code(), QStringLiteral("Br"));
    EXPECT_EQ(dropDown->Items()[1].Text(), QStringList{"Bravo"});

    // The popup shows them as any items.
    dropDown->EndUpdate();
    dropDown->ShowDropDown();
    settle();
    ASSERT_TRUE(dropDown->DroppedDown());
    EXPECT_EQ(dropDown->GetExColGrid()->Cells(0, 2), QStringLiteral("Bravo"));
    dropDown->setItemIndex(1);
    EXPECT_EQ(dropDown->Text(), QStringLiteral("Bravo"));
    dropDown->HideDropDown(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

namespace {

// A popup grid that keeps the even rows out of any filter's result.
class EvenRowsOutColGrid : public TExColGrid {
public:
    using TExColGrid::TExColGrid;
    bool MatchFilter(int ARow) override { return ARow % 2 == 1 && TExColGrid::MatchFilter(ARow); }
};

// A popup grid that names each move of its current cell it was asked about.
class AskingColGrid : public TExColGrid {
public:
    using TExColGrid::TExColGrid;
    QList<QPoint> asked;

protected:
    bool SelectCell(int col, int row) override
    {
        asked << QPoint(col, row);
        return TExColGrid::SelectCell(col, row);
    }
};

QStringList shownTexts(const TExColGrid &grid)
{
    QStringList shown;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        shown << grid.Cells(0, r);
    return shown;
}

} // namespace

TEST(GridDropDownDescendant, APopupGridsOwnMatchDecidesItsNarrowDown)
{
    // The popup's narrow-down reads the entry once for all rows; a popup
    // grid of a class of its own is still asked for each row.
    for (const bool descendant : {false, true}) {
        const std::unique_ptr<TExColGrid> grid =
            descendant ? std::make_unique<EvenRowsOutColGrid>() : std::make_unique<TExColGrid>();
        grid->setColCount(1);
        grid->setRowCount(6);
        const QStringList texts{"a1", "a2", "B3", "a4", "a5"};
        for (int r = 1; r <= 5; ++r)
            grid->setCells(0, r, texts[r - 1]);
        grid->NarrowDownTo(QStringLiteral("A"), 0);
        EXPECT_EQ(shownTexts(*grid), descendant ? QStringList({"a1", "a5"}) : QStringList({"a1", "a2", "a4", "a5"}))
            << descendant;
    }
}

// The popup grid asks its SelectCell before each move of its current cell,
// whatever moves it.
TEST(GridDropDownDescendant, APopupGridsOwnSelectCellAnswersEachMove)
{
    const auto press = [](QWidget &g, QPoint p) {
        gridtest::press(g, p);
        gridtest::release(g, p);
    };
    const auto wheel = [](QWidget &g, QPoint p) { gridtest::wheel(g, p, -120); };
    struct Case {
        const char *name;
        std::function<void(AskingColGrid &)> drive;
        QList<QPoint> asked;
    };
    const Case cases[] = {
        {"a key", [](AskingColGrid &g) { g.KeyDown(platform::VK_DOWN, {}); }, {QPoint(0, 2)}},
        {"a click",
         [&](AskingColGrid &g) {
             const platform::TRect r = g.CellRect(1, 3);
             press(g, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
         },
         {QPoint(1, 3)}},
        // The lines a notch scrolls, up to the last row.
        {"the wheel", [&](AskingColGrid &g) { wheel(g, QPoint(10, 30)); }, {QPoint(0, 3)}},
    };
    for (const Case &c : cases) {
        QWidget window;
        auto *grid = new AskingColGrid(&window);
        grid->setColCount(2);
        grid->setRowCount(4);
        grid->setGeometry(0, 0, 200, 150);
        window.show();
        grid->MoveColRow(0, 1, true, false);
        grid->asked.clear();
        c.drive(*grid);
        EXPECT_EQ(grid->asked, c.asked) << c.name;
    }
}

namespace {

using controls::TExStringGrid;

// A grid drop-down that logs its forwarders and its popup key step, and
// keeps typed characters for itself.
class TLoggingGridDropDown : public TCustomExGridDropDown {
public:
    using TCustomExGridDropDown::TCustomExGridDropDown;
    QStringList calls;
    bool swallowKeys = false;

    void ControlKeyPress(QChar &key) override
    {
        calls << QStringLiteral("ControlKeyPress ") + key;
        if (swallowKeys)
            key = QChar();
        else
            TCustomExGridDropDown::ControlKeyPress(key);
    }

protected:
    void GridAnchorEnter(TExStringGrid *Sender, int ARow, int ACol, const QString &Anchor) override
    {
        calls << QStringLiteral("GridAnchorEnter %1 %2 %3").arg(ARow).arg(ACol).arg(Anchor);
        TCustomExGridDropDown::GridAnchorEnter(Sender, ARow, ACol, Anchor);
    }
    void GridGetCellColor(TExStringGrid *Sender, int ARow, int ACol, controls::TGridDrawState AState,
                          platform::TBrush &ABrush, platform::TFont &AFont) override
    {
        TCustomExGridDropDown::GridGetCellColor(Sender, ARow, ACol, AState, ABrush, AFont);
        if (ARow == 2)
            ABrush.setColor(platform::clRed);
    }
    void GridMouseDown(TExStringGrid *Sender, platform::TMouseButton Button, platform::TShiftState Shift, int X,
                       int Y) override
    {
        calls << QStringLiteral("GridMouseDown");
        TCustomExGridDropDown::GridMouseDown(Sender, Button, Shift, X, Y);
    }
    void GridKeyPress(QObject *Sender, QChar &Key) override
    {
        calls << QStringLiteral("GridKeyPress ") + Key;
        TCustomExGridDropDown::GridKeyPress(Sender, Key);
    }
};

} // namespace

TEST(GridDropDownDescendant, ItsForwardersAndPopupKeyStepTakeEffect)
{
    QWidget window;
    window.resize(500, 400);
    auto *d = controls::TExCustomDropDown::create<TLoggingGridDropDown>(&window);
    d->DropDownHeader().setVisible(false);
    d->DropDownFooter().setVisible(false);
    d->Columns().Add()->setHeader("Name");
    for (const char *name : {"Alpha", "Beta", "Bravo"})
        d->Items().Add()->setText({QString::fromLatin1(name)});
    d->move(50, 40);
    window.show();
    window.activateWindow();
    d->setFocus();
    settle();
    QStringList published;
    d->OnGridAnchorEnter = [&](TExStringGrid *, int, int, const QString &) { published << "OnGridAnchorEnter"; };
    d->OnGridKeyPress = [&](QObject *, QChar &key) { published << QStringLiteral("OnGridKeyPress ") + key; };
    d->OnGridMouseDown = [&](TExStringGrid *, platform::TMouseButton, platform::TShiftState, int, int) {
        published << "OnGridMouseDown";
    };
    d->ShowDropDown();
    settle();
    TExColGrid &grid = *d->GetExColGrid();

    grid.OnAnchorEnter(&grid, 1, 0, QStringLiteral("a"));
    EXPECT_EQ(d->calls, QStringList{"GridAnchorEnter 1 0 a"});
    // A real press in the grid.
    const platform::TRect cell = grid.CellRect(0, 1);
    editortest::press(grid, QPoint(cell.Left + 3, cell.Top + 3));
    EXPECT_TRUE(d->calls.contains(QStringLiteral("GridMouseDown")));
    // The row the override colours red.
    platform::TBrush brush;
    platform::TFont font;
    grid.OnGetCellColor(&grid, 2, 0, {}, brush, font);
    EXPECT_EQ(brush.Color(), platform::clRed);

    // A character typed in the popup grid: the descendant's step, then the
    // forwarder of the key press.
    d->calls.clear();
    published.clear();
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(&grid, &b);
    EXPECT_EQ(d->calls, (QStringList{"ControlKeyPress b", "GridKeyPress b"}));
    EXPECT_EQ(published, QStringList{"OnGridKeyPress b"});
    EXPECT_EQ(grid.Row(), 2);
    // A descendant that keeps the key from the lookup.
    d->swallowKeys = true;
    d->calls.clear();
    QKeyEvent r(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    QApplication::sendEvent(&grid, &r);
    EXPECT_EQ(d->calls, QStringList{"ControlKeyPress r"});
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(d->LookupEntry(), QStringLiteral("b"));
    d->HideDropDown(true);
}

TEST(GridDropDownDescendant, TheSortAndSpinEventsArePublishedButNotHookedToTheGrid)
{
    GridDropDownWindow w;
    w.dropDown->setSorting(gsSingleColumn);
    QStringList raised;
    w.dropDown->OnGridCanSort = [&](TExStringGrid *, int, bool &) { raised << "OnGridCanSort"; };
    w.dropDown->OnGridClickSort = [&](TExStringGrid *, int) { raised << "OnGridClickSort"; };
    w.dropDown->OnGridCustomCompare = [&](TExStringGrid *, const QString &, const QString &, int &) {
        raised << "OnGridCustomCompare";
    };
    w.dropDown->OnGridRawCompare = [&](TExStringGrid *, int, int, int, int &) { raised << "OnGridRawCompare"; };
    w.dropDown->OnGridSpinClick = [&](TExStringGrid *, int, int, int, bool) { raised << "OnGridSpinClick"; };
    w.openPopup();
    // A click on the header sorts; the drop-down answers the sort itself.
    editortest::click(w.grid(), w.cellCentre(1, 0));
    EXPECT_EQ(w.column(1), (QStringList{"Order", "1", "2", "3"}));
    EXPECT_TRUE(raised.isEmpty()) << raised.join(", ").toStdString();
    EXPECT_FALSE(w.grid().OnCustomCompare);
    EXPECT_FALSE(w.grid().OnRawCompare);
    EXPECT_FALSE(w.grid().OnSpinClick);
}

TEST(GridDropDownDescendant, ThePopupGridKeepsTheLineColoursWithoutPaintingThem)
{
    GridDropDownWindow w;
    w.openPopup();
    const platform::TColor line = w.grid().GridLineColor();
    const platform::TColor fixedLine = w.grid().GridFixedLineColor();
    w.type(Qt::Key_Escape);
    w.dropDown->setLineColor(platform::clRed);
    w.dropDown->setFixedLineColor(platform::clBlue);
    w.openPopup();
    EXPECT_EQ(w.grid().LineColor(), platform::clRed);
    EXPECT_EQ(w.grid().FixedLineColor(), platform::clBlue);
    EXPECT_EQ(w.grid().GridLineColor(), line);
    EXPECT_EQ(w.grid().GridFixedLineColor(), fixedLine);
}
