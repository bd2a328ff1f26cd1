// A descendant's own item class: the grid drop-down makes its items through
// CreateItems, and the items' collection makes each item of the class its
// GetItemClass names, when adding, inserting and assigning alike.
#include "GridDropDownFixture.h"

#include <gtest/gtest.h>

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
