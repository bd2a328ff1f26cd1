/*
 * Checks TCellTable, a grid of texts and owned objects. A row holds cells only up to its last
 * written one, and each object is told its cell through placedAt whenever it moves. Tracked
 * records that call and keeps its own address in a shared set while it exists, so checks can see
 * both where objects are and which ones were freed. The fixture starts each test with a 4 by 4
 * table, and column and row render cells as strings with "." for an empty one. The last test
 * repeats random changes on the table and on PlainTable, then compares them cell by cell.
 */
#include "controls/base/CellTable.h"
#include "controls/base/GridObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

using controls::TCellTable;

namespace {

// Records where it lies and whether it still exists.
struct Tracked : controls::TGridObject {
    // The constructor inserts the object's address and the destructor erases it, so the set holds
    // exactly the live Tracked objects.
    explicit Tracked(std::set<const Tracked *> &alive) : alive(alive) { alive.insert(this); }
    ~Tracked() override { alive.erase(this); }
    void placedAt(int c, int r) override
    {
        col = c;
        row = r;
    }
    std::set<const Tracked *> &alive;
    // -1 until the table first calls placedAt.
    int col = -1;
    int row = -1;
};

struct CellTableTest : testing::Test {
    std::set<const Tracked *> alive;
    TCellTable<Tracked> table;

    void SetUp() override { table.resize(4, 4); }
    // put returns the previous occupant, so null here shows the cell was empty. The returned raw
    // pointer is for comparing only, because the table owns the object.
    Tracked *putNew(int col, int row)
    {
        auto object = std::make_unique<Tracked>(alive);
        Tracked *raw = object.get();
        EXPECT_EQ(table.put(col, row, std::move(object)), nullptr);
        return raw;
    }
    // Renders top to bottom. For example, texts "2", "0", "1" and "3" read as "2013".
    std::string column(int col) const
    {
        std::string out;
        for (int row = 0; row < table.rowCount(); ++row)
            out += table.text(col, row).isEmpty() ? "." : table.text(col, row).toStdString();
        return out;
    }
    std::string row(int r) const
    {
        std::string out;
        for (int col = 0; col < table.colCount(); ++col)
            out += table.text(col, r).isEmpty() ? "." : table.text(col, r).toStdString();
        return out;
    }
};

} // namespace

TEST_F(CellTableTest, CellsOutsideReadEmptyAndTakeNoWrites)
{
    // Each pair lies outside the 4 by 4 table. For these cells setText is ignored and put hands
    // the object back unstored, so each object dies at the end of its iteration and the set ends
    // up empty.
    for (const auto &[col, row] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {INT_MAX, INT_MAX}}) {
        table.setText(col, row, QStringLiteral("x"));
        EXPECT_TRUE(table.text(col, row).isEmpty());
        auto object = std::make_unique<Tracked>(alive);
        const Tracked *raw = object.get();
        EXPECT_EQ(table.put(col, row, std::move(object)).get(), raw) << "the object comes back";
        EXPECT_EQ(table.object(col, row), nullptr);
        EXPECT_EQ(table.take(col, row), nullptr);
    }
    EXPECT_TRUE(alive.empty());
}

TEST_F(CellTableTest, TextsAndObjectsTravelTogetherAndObjectsKnowTheirCell)
{
    // Column 1 holds "0" to "3", and below the object is placed at (1,2).
    for (int r = 0; r < 4; ++r)
        table.setText(1, r, QString::number(r));
    Tracked *at12 = putNew(1, 2);
    // The row is taken out at 2 and inserted at 0, which gives the order 2, 0, 1, 3. The object is
    // told its new cell (1,0).
    table.moveRow(2, 0);
    EXPECT_EQ(column(1), "2013");
    EXPECT_EQ(table.object(1, 0), at12);
    EXPECT_EQ(std::pair(at12->col, at12->row), std::pair(1, 0));

    table.moveCol(1, 3);
    EXPECT_EQ(row(0), "...2");
    EXPECT_EQ(std::pair(at12->col, at12->row), std::pair(3, 0));

    // Two rows above and one column to the left push the object from (3,0) to (4,2). Removing the
    // same rows and columns brings it back.
    table.insertRows(0, 2);
    table.insertCols(0, 1);
    EXPECT_EQ(table.object(4, 2), at12);
    EXPECT_EQ(std::pair(at12->col, at12->row), std::pair(4, 2));
    EXPECT_EQ(row(2), "....2");

    table.removeCols(0, 1);
    table.removeRows(0, 2);
    EXPECT_EQ(std::pair(at12->col, at12->row), std::pair(3, 0));
    EXPECT_EQ(column(3), "2013");
}

TEST_F(CellTableTest, ObjectsAreFreedOnceWithTheirCells)
{
    // Three objects: (3,3) will fall away with a resize, (0,0) with its row, and (1,1) is taken
    // out first.
    putNew(3, 3);
    putNew(0, 0);
    Tracked *kept = putNew(1, 1);
    // take hands ownership back to the caller and empties the cell without freeing the object.
    std::unique_ptr<Tracked> taken = table.take(1, 1);
    EXPECT_EQ(taken.get(), kept);
    EXPECT_EQ(table.object(1, 1), nullptr);

    table.resize(3, 3); // (3, 3) falls away
    EXPECT_EQ(alive.size(), 2u);
    table.removeRows(0, 1); // and (0, 0) with its row
    EXPECT_EQ(alive.size(), 1u);

    // Putting over an object hands the old one back instead of freeing it.
    EXPECT_EQ(table.put(0, 0, std::move(taken)), nullptr);
    // Putting null over kept returns it, and the cell becomes empty. The returned pointer is a
    // temporary, so kept is freed at the end of the statement and the count reaches 0.
    EXPECT_EQ(table.put(0, 0, nullptr).get(), kept);
    EXPECT_EQ(alive.size(), 0u);
}

TEST_F(CellTableTest, RowsNobodyWroteToGrowWithTheTable)
{
    table.setText(3, 3, QStringLiteral("z"));
    table.insertCols(4, 2); // appended: rows written before stay short
    table.setText(5, 3, QStringLiteral("y"));
    // Moving column 5 to 0 shifts the others right, so "z" moves from column 3 to 4 and row 3
    // reads "y...z.".
    table.moveCol(5, 0);
    EXPECT_EQ(row(3), "y...z.");
    // The count of 10 runs past the five columns after 1, so it is clipped to them, leaving one
    // column.
    table.removeCols(1, 10);
    EXPECT_EQ(row(3), "y");
    EXPECT_EQ(table.colCount(), 1);
}

TEST_F(CellTableTest, ListsOfRowsGoAndComeBackWithTheirObjectsPlaced)
{
    // Two columns and six rows: column 0 holds "0" to "5", and objects sit at (1,4) and (1,0).
    table.resize(2, 6);
    for (int r = 0; r < 6; ++r)
        table.setText(0, r, QString::number(r));
    Tracked *at14 = putNew(1, 4);
    putNew(1, 0);
    const std::vector<int> gone{0, 2, 3};
    // The indices name rows as they were before removal. Rows 1, 4 and 5 remain, and the object of
    // row 0 goes with its row.
    table.removeRowList(gone);
    EXPECT_EQ(column(0), "145");
    EXPECT_EQ(alive.size(), 1u) << "the object of a row that went is freed with it";
    EXPECT_EQ(std::pair(at14->col, at14->row), std::pair(1, 1));

    // Here the indices are the positions the new empty rows take afterwards. Rows 1, 4 and 5 land
    // back at 1, 4 and 5, and the object returns to (1,4).
    table.insertRowList(gone);
    EXPECT_EQ(column(0), ".1..45");
    EXPECT_EQ(table.object(1, 4), at14);
    EXPECT_EQ(std::pair(at14->col, at14->row), std::pair(1, 4));
    // New rows at the end of the grown table too.
    table.insertRowList(std::vector<int>{6, 7});
    EXPECT_EQ(column(0), ".1..45..");
    // A list that is not one (unsorted, repeated, beyond the table)
    // changes nothing.
    for (const std::vector<int> &bad : {std::vector<int>{2, 1}, {1, 1}, {8}, {-1}}) {
        table.removeRowList(bad);
        EXPECT_EQ(table.rowCount(), 8);
    }
    // 10 lies past the end even of the 8-row table, so the whole list is refused.
    table.insertRowList(std::vector<int>{10});
    EXPECT_EQ(table.rowCount(), 8);
}

TEST_F(CellTableTest, ARowMovesOutWholeAndBackIntoAnotherPlace)
{
    table.setText(2, 1, QStringLiteral("x"));
    Tracked *object = putNew(3, 1);
    // takeRow empties row 1 in place, leaving the row count unchanged. It returns that row's texts
    // and its object.
    auto row = table.takeRow(1);
    EXPECT_EQ(this->row(1), "....");
    EXPECT_EQ(table.object(3, 1), nullptr);
    EXPECT_EQ(alive.size(), 1u) << "the object travels with the row";
    // putRow replaces row 3 with the taken cells and places the object again, at (3,3).
    table.putRow(3, std::move(row));
    EXPECT_EQ(this->row(3), "..x.");
    EXPECT_EQ(table.object(3, 3), object);
    EXPECT_EQ(std::pair(object->col, object->row), std::pair(3, 3));
    // Outside the table the cells are freed.
    table.putRow(9, table.takeRow(3));
    EXPECT_TRUE(alive.empty());
    // A row outside the table comes back with no texts.
    EXPECT_TRUE(table.takeRow(-1).texts.empty());
}

namespace {

TEST_F(CellTableTest, ARowHoldsItsCellsUpToTheLastWrittenOnly)
{
    // One wide row costs the other rows nothing, and narrows with the table.
    table.resize(100000, 4);
    // rowWidth is the index of a row's last written cell plus one. Row 0 is 100000 wide, "near" at
    // column 2 gives 3, the object at column 5 gives 6, and the untouched row 3 gives 0.
    table.setText(99999, 0, QStringLiteral("far"));
    table.setText(2, 1, QStringLiteral("near"));
    putNew(5, 2);
    EXPECT_EQ(table.rowWidth(0), 100000);
    EXPECT_EQ(table.rowWidth(1), 3);
    EXPECT_EQ(table.rowWidth(2), 6);
    EXPECT_EQ(table.rowWidth(3), 0);
    table.setText(1, 3, QString());
    EXPECT_EQ(table.rowWidth(3), 0) << "an empty text is no cell";
    // Row 1 is only 3 cells wide, yet moving column 2 to 8 still carries "near" to column 8.
    // Inserting a column then shifts it to 9 and "far" to 100000.
    table.moveCol(2, 8);
    EXPECT_EQ(table.text(8, 1), QStringLiteral("near"));
    table.insertCols(0, 1);
    EXPECT_EQ(table.text(9, 1), QStringLiteral("near"));
    EXPECT_EQ(table.text(100000, 0), QStringLiteral("far"));
}

} // namespace

namespace {

// The rows whose bits say they hold anything, asked row by row and found
// by skipping to the next, and the rows a plain walk over every row's cells
// finds holding anything.
std::vector<int> heldByBits(const TCellTable<Tracked> &table)
{
    std::vector<int> rows;
    // Rows -1 and rowCount are asked too, so rows outside the table must answer false for this
    // list to match the walk.
    for (int r = -1; r <= table.rowCount(); ++r)
        if (table.rowHeld(r))
            rows.push_back(r);
    return rows;
}

std::vector<int> heldByNext(const TCellTable<Tracked> &table)
{
    std::vector<int> rows;
    // nextHeldRow returns the first held row at or after its argument, or rowCount when there is
    // none. Starting at -1 requires a negative start to yield only rows from 0 on.
    for (int r = table.nextHeldRow(-1); r < table.rowCount(); r = table.nextHeldRow(r + 1))
        rows.push_back(r);
    return rows;
}

std::vector<int> heldByWalk(const TCellTable<Tracked> &table)
{
    std::vector<int> rows;
    // A row holds anything exactly when it has at least one written cell, that is, a nonzero
    // width.
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.rowWidth(r) > 0)
            rows.push_back(r);
    return rows;
}

// The same table kept the plain way: every row a slot of every column.
struct PlainTable {
    int cols = 0;
    std::vector<std::vector<QString>> texts;
    std::vector<std::vector<const Tracked *>> objects;

    int rows() const { return int(texts.size()); }
    // Resizing keeps the cells that survive and pads every row to c columns with empty cells.
    void resize(int c, int r)
    {
        cols = c;
        texts.resize(std::size_t(r));
        objects.resize(std::size_t(r));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i].resize(std::size_t(c));
            objects[i].resize(std::size_t(c));
        }
    }
    void insertRows(int at, int count)
    {
        texts.insert(texts.begin() + at, std::size_t(count), std::vector<QString>(std::size_t(cols)));
        objects.insert(objects.begin() + at, std::size_t(count), std::vector<const Tracked *>(std::size_t(cols)));
    }
    void removeRows(int at, int count)
    {
        texts.erase(texts.begin() + at, texts.begin() + at + count);
        objects.erase(objects.begin() + at, objects.begin() + at + count);
    }
    // Runs each over the text row and then the object row, so one generic lambda edits both kinds
    // the same way.
    template <class Each>
    void eachRow(Each each)
    {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            each(texts[i]);
            each(objects[i]);
        }
    }
};

// Every change is made to both tables with the same arguments: afterwards
// the cell table holds what the plain one holds, each object knows its
// cell, and the rows whose bits say they hold anything (asked row by row
// and found by skipping) are the rows a walk finds holding anything.
TEST_F(CellTableTest, EveryChangeLeavesWhatAPlainTableHolds)
{
    // Rows across several words of the index, so that rows coming and
    // going in the middle move bits over word boundaries; the table grows
    // and shrinks past the rows written to.
    std::mt19937 random(20261213);
    // Returns a number in [0, below), or 0 when below is not positive, so steps on an empty table
    // never take a remainder by zero.
    const auto pick = [&](int below) { return below <= 0 ? 0 : int(random() % unsigned(below)); };
    // Builds a strictly rising list that starts within the first five rows and steps by 1 to 9.
    // Both row-list operations therefore receive valid lists.
    const auto scatteredRows = [&](int limit) {
        std::vector<int> rows;
        for (int r = pick(5); r < limit; r += 1 + pick(9))
            rows.push_back(r);
        return rows;
    };
    PlainTable plain;
    table.resize(6, 150);
    plain.resize(6, 150);
    // Every text written gets a new number, so a text that lands in the wrong cell cannot match by
    // chance.
    int written = 0;
    using Step = std::function<void()>;
    const std::vector<std::pair<const char *, Step>> steps{
        {"setText",
         [&] {
             if (table.colCount() == 0)
                 return;
             const int c = pick(table.colCount()), r = pick(table.rowCount());
             const QString text = QString::number(++written);
             table.setText(c, r, text);
             plain.texts[std::size_t(r)][std::size_t(c)] = text;
         }},
        {"clear a text",
         [&] {
             if (table.colCount() == 0)
                 return;
             const int c = pick(table.colCount()), r = pick(table.rowCount());
             table.setText(c, r, QString());
             plain.texts[std::size_t(r)][std::size_t(c)].clear();
         }},
        {"put",
         [&] {
             if (table.colCount() == 0)
                 return;
             const int c = pick(table.colCount()), r = pick(table.rowCount());
             auto object = std::make_unique<Tracked>(alive);
             // The pointer is recorded before the move, because object is empty afterwards.
             plain.objects[std::size_t(r)][std::size_t(c)] = object.get();
             table.put(c, r, std::move(object));
         }},
        {"take",
         [&] {
             if (table.colCount() == 0)
                 return;
             const int c = pick(table.colCount()), r = pick(table.rowCount());
             // The returned object is discarded at once and so freed. This is how the final set
             // check sees objects that left through take.
             table.take(c, r);
             plain.objects[std::size_t(r)][std::size_t(c)] = nullptr;
         }},
        {"insertRows",
         [&] {
             const int at = pick(table.rowCount() + 1), count = 1 + pick(70);
             table.insertRows(at, count);
             plain.insertRows(at, count);
         }},
        {"removeRows",
         [&] {
             const int at = pick(table.rowCount()), count = 1 + pick(70);
             table.removeRows(at, count);
             // The table clips a count that runs past the last row, so the plain table removes
             // only the rows that exist from at.
             plain.removeRows(at, std::min(count, plain.rows() - at));
         }},
        {"moveRow",
         [&] {
             const int from = pick(table.rowCount()), to = pick(table.rowCount());
             table.moveRow(from, to);
             const auto move = [&](auto &rows) {
                 auto row = std::move(rows[std::size_t(from)]);
                 // The row is taken out first and then inserted at to, counted in the shortened
                 // list, just as moveRow does.
                 rows.erase(rows.begin() + from);
                 rows.insert(rows.begin() + to, std::move(row));
             };
             move(plain.texts);
             move(plain.objects);
         }},
        {"removeRowList",
         [&] {
             const std::vector<int> rows = scatteredRows(table.rowCount());
             table.removeRowList(rows);
             // Removing from the back keeps the earlier indices valid. This matches removeRowList,
             // which numbers rows as they were before removal.
             for (auto at = rows.rbegin(); !rows.empty() && at != rows.rend(); ++at)
                 plain.removeRows(*at, 1);
         }},
        {"insertRowList",
         [&] {
             const std::vector<int> rows = scatteredRows(table.rowCount());
             table.insertRowList(rows);
             // Inserting in rising order puts each new row at the index it must end up at, as
             // insertRowList expects.
             for (const int at : rows)
                 plain.insertRows(at, 1);
         }},
        {"takeRow and putRow",
         [&] {
             const int from = pick(table.rowCount()), to = pick(table.rowCount());
             table.putRow(to, table.takeRow(from));
             const auto move = [&](auto &rows) {
                 // The source row is emptied and padded back to full width. The destination is
                 // overwritten only after that, so when from equals to the row ends up back in
                 // place.
                 auto row = std::exchange(rows[std::size_t(from)], {});
                 row.resize(std::size_t(plain.cols));
                 rows[std::size_t(from)].resize(std::size_t(plain.cols));
                 rows[std::size_t(to)] = std::move(row);
             };
             move(plain.texts);
             move(plain.objects);
         }},
        {"insertCols",
         [&] {
             const int at = pick(table.colCount() + 1), count = 1 + pick(2);
             table.insertCols(at, count);
             plain.cols += count;
             plain.eachRow([&](auto &row) { row.insert(row.begin() + at, std::size_t(count), {}); });
         }},
        {"removeCols",
         [&] {
             // The count is clipped to the columns from at onward. On a table with no columns both
             // values are 0.
             const int at = pick(table.colCount()), count = std::min(1 + pick(3), table.colCount() - at);
             table.removeCols(at, count);
             plain.cols -= count;
             plain.eachRow([&](auto &row) { row.erase(row.begin() + at, row.begin() + at + count); });
         }},
        {"moveCol",
         [&] {
             if (table.colCount() == 0)
                 return;
             const int from = pick(table.colCount()), to = pick(table.colCount());
             table.moveCol(from, to);
             plain.eachRow([&](auto &row) {
                 auto cell = std::move(row[std::size_t(from)]);
                 row.erase(row.begin() + from);
                 row.insert(row.begin() + to, std::move(cell));
             });
         }},
        {"resize",
         [&] {
             // At least one column and 40 rows, so a step that needs a cell usually finds one
             // after a resize.
             const int cols = 1 + pick(8), rows = 40 + pick(200);
             table.resize(cols, rows);
             plain.resize(cols, rows);
         }},
    };
    // After each step the whole table is compared. ASSERT stops at the first mismatch, and the
    // message names the step that caused it.
    for (int i = 0; i < 3000; ++i) {
        const auto &[name, step] = steps[std::size_t(pick(int(steps.size())))];
        step();
        ASSERT_EQ(table.rowCount(), plain.rows()) << "after step " << i << ", " << name;
        ASSERT_EQ(table.colCount(), plain.cols) << "after step " << i << ", " << name;
        for (int r = 0; r < plain.rows(); ++r)
            for (int c = 0; c < plain.cols; ++c) {
                ASSERT_EQ(table.text(c, r), plain.texts[std::size_t(r)][std::size_t(c)])
                    << "cell " << c << ", " << r << " after step " << i << ", " << name;
                const Tracked *object = table.object(c, r);
                ASSERT_EQ(object, plain.objects[std::size_t(r)][std::size_t(c)])
                    << "cell " << c << ", " << r << " after step " << i << ", " << name;
                if (object) {
                    ASSERT_EQ(std::pair(object->col, object->row), std::pair(c, r))
                        << "after step " << i << ", " << name;
                }
            }
        ASSERT_EQ(heldByBits(table), heldByWalk(table)) << "after step " << i << ", " << name;
        ASSERT_EQ(heldByNext(table), heldByWalk(table)) << "after step " << i << ", " << name;
    }
    // A start past the end still answers rowCount.
    EXPECT_EQ(table.nextHeldRow(table.rowCount() + 5), table.rowCount());
    std::set<const Tracked *> held;
    for (const auto &row : plain.objects)
        for (const Tracked *object : row)
            if (object)
                held.insert(object);
    // Every object dropped by take, by being put over, by losing its row or column, or by a resize
    // must have been freed, and every object still in a cell must still exist.
    EXPECT_EQ(alive, held) << "every object a cell lost was freed";
}

} // namespace
