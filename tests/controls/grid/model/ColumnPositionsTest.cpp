/*
 * Checks that saved column positions put the column items back in order. Damaged position data
 * either changes nothing or raises, and the item order stays as it was. Moves made through the
 * string grid's own operations must keep the items and the data cells in the same order. The
 * fixture swaps the five default items for four named A to D. It then calls SetOrganization, so
 * positions are stored against that A to D order.
 */
#include "GridFixture.h"

#include "controls/grid/model/ExCGrid.h"
#include "platform/Error.h"

#include <functional>

using namespace controls;

namespace {

class ColumnPositionsTest : public stringgridtest::GridFileTest {
protected:
    ColumnPositionsTest()
    {
        // Deleting from index 0 until the collection is empty leaves only the named items
        // afterwards.
        while (cgrid.Columns().Count() > 0)
            cgrid.Columns().Delete(0);
        for (const char *name : {"A", "B", "C", "D"})
            cgrid.Columns().Add()->Name = QString::fromLatin1(name);
        cgrid.SetOrganization();
    }
    // The item names joined in order; "ABCD" means the order is untouched.
    QString names() const
    {
        QString out;
        for (int i = 0; i < cgrid.Columns().Count(); ++i)
            out += cgrid.Columns()[i]->Name;
        return out;
    }
    TExColumnGrid cgrid;
};

} // namespace

TEST_F(ColumnPositionsTest, StoredPositionsPutTheColumnsBack)
{
    const QString ini = path("cols.ini");
    // Moving 0 to 3 turns ABCD into BCDA. Moving 0 to 1 then gives CBDA, the order expected after
    // the load.
    cgrid.MoveColumn(0, 3);
    cgrid.MoveColumn(0, 1);
    const QString moved = names();
    cgrid.SaveColumnPositions(ini, QStringLiteral("Cols"));

    TExColumnGrid other;
    // The second grid gets the same four items and organization, so the stored positions map onto
    // the same form order.
    while (other.Columns().Count() > 0)
        other.Columns().Delete(0);
    for (const char *name : {"A", "B", "C", "D"})
        other.Columns().Add()->Name = QString::fromLatin1(name);
    other.SetOrganization();
    other.LoadColumnPositions(ini, QStringLiteral("Cols"));
    QString got;
    for (int i = 0; i < other.Columns().Count(); ++i)
        got += other.Columns()[i]->Name;
    EXPECT_EQ(got, moved);
}

TEST_F(ColumnPositionsTest, DamagedPositionsChangeNothing)
{
    const QString ini = path("bad.ini");
    // One of the four position entries is missing, so the load leaves ABCD as it is.
    write(ini, "[Cols]\nCP0=1\nCP1=0\nCP2=2\n"); // CP3 missing
    cgrid.LoadColumnPositions(ini, QStringLiteral("Cols"));
    EXPECT_EQ(names(), QStringLiteral("ABCD"));
    // Two entries claim the same position, so the load raises and the order stays ABCD.
    write(ini, "[Cols]\nCP0=1\nCP1=1\nCP2=0\nCP3=0\n"); // would loop for ever
    EXPECT_THROW(cgrid.LoadColumnPositions(ini, QStringLiteral("Cols")), platform::Error);
    EXPECT_EQ(names(), QStringLiteral("ABCD"));
    // Two items now claim default position 1, so ResetOrganization raises instead of reordering.
    cgrid.Columns()[0]->DefIdx = 1;
    EXPECT_THROW(cgrid.ResetOrganization(), platform::Error);
    EXPECT_EQ(names(), QStringLiteral("ABCD"));
}

namespace {

// A new column grid whose item i and data cell (i, 1) both carry letter i.
void letterColumns(TExColumnGrid &g)
{
    g.setRowCount(2);
    // Lettering follows the item count, so item i and data cell (i, 1) start with the same letter.
    for (int c = 0; c < g.Columns().Count(); ++c) {
        const QString letter(QChar(u'A' + c));
        g.Columns()[c]->Name = letter;
        g.setCells(c, 1, letter);
    }
}

QString dataOf(TExColumnGrid &g)
{
    QString out;
    // Reads row 1 through AllCells for each of TotalColCount columns. This checks the string
    // grid's own cell order, apart from the items.
    for (int c = 0; c < g.TotalColCount(); ++c)
        out += g.AllCells(c, 1);
    return out;
}

QString itemsOf(const TExColumnGrid &g)
{
    QString out;
    for (int i = 0; i < g.Columns().Count(); ++i)
        out += g.Columns()[i]->Name;
    return out;
}

} // namespace

// Each case letters a fresh five-column grid A to E. After the action, the data row and the item
// names must both read the expected order.
TEST_F(ColumnPositionsTest, MovesMadeInsideTheStringGridTakeTheItemsAlong)
{
    const QString ini = path("moved.ini");
    const QString section = QStringLiteral("Cols");
    struct Case {
        const char *name;
        std::function<void(TExColumnGrid &)> act;
        const char *order;
    };
    const Case cases[] = {
        {"swap", [](TExColumnGrid &g) { g.SwapColumns(1, 3); }, "ADCBE"},
        {"order reset",
         [](TExColumnGrid &g) {
             // Moving 0 to 3 and then 4 to 1 scrambles the order, which ResetColumnOrder must undo
             // for both cells and items.
             g.MoveColumn(0, 3);
             g.MoveColumn(4, 1);
             g.ResetColumnOrder();
         },
         "ABCDE"},
        {"column states",
         [](TExColumnGrid &g) { g.StringToColumnStates(QStringLiteral("5#64,64,64,64,64#1,2,3,0,4#1,1,1,1,1")); },
         "BCDAE"},
        {"positions into a moved grid",
         [&](TExColumnGrid &g) {
             // After saving BCDAE, moving 2 to 0 gives DBCAE. Loading the positions must bring
             // back BCDAE.
             g.SetOrganization();
             g.MoveColumn(0, 3);
             g.SaveColumnPositions(ini, section);
             g.MoveColumn(2, 0);
             g.LoadColumnPositions(ini, section);
         },
         "BCDAE"},
    };
    for (const Case &c : cases) {
        TExColumnGrid g;
        letterColumns(g);
        c.act(g);
        EXPECT_EQ(dataOf(g), QString::fromLatin1(c.order)) << c.name;
        EXPECT_EQ(itemsOf(g), QString::fromLatin1(c.order)) << c.name;
    }
}
