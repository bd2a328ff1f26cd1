// Column items through their component stream.
#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/core/ComponentStream.h"
#include "controls/grid/view/edit/EditLinks.h"

#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

using namespace controls;

namespace {

// Every published setting of an item away from its default.
void setEverything(TGridColumnItem &item)
{
    // Each assignment moves one setting off its default, so a field the stream drops or misreads
    // shows up as a mismatch in the round-trip test.
    item.AutoMinSize = 11;
    item.AutoMaxSize = 222;
    item.setAlignment(taCenter);
    item.setBorders(TCellBorders(0b0101));
    // The border pen gets colour, width and style, so each of the three pen fields has to travel
    // on its own.
    item.BorderPen().setColor(0x112233);
    item.BorderPen().setWidth(3);
    item.BorderPen().setStyle(platform::TPenStyle::psDot);
    item.CheckFalse = QStringLiteral("no");
    item.CheckTrue = QStringLiteral("yes");
    item.setColor(platform::clBtnFace);
    item.ColumnPopupType = cpAllCellsLClick;
    // The second entry holds a non-ASCII character, so the combo texts must survive the stream's
    // text encoding.
    item.ComboItems = {QStringLiteral("a"), QString::fromUtf8("bé")};
    item.DropDownCount = 12;
    item.EditLength = 7;
    item.EditMask = QStringLiteral("999");
    item.setEditor(edComboList);
    item.setFilter({QStringLiteral("Small=<10"), QStringLiteral("Large=>=10")});
    item.FilterCaseSensitive = true;
    item.setFixed(true);
    item.setFloatFormat(QStringLiteral("%.2f"));
    item.Font().setName(QStringLiteral("Arial"));
    item.Font().setHeight(-15);
    item.Font().setColor(platform::clRed);
    item.Font().setStyle(platform::FontStyle{true, true, false, false});
    item.setHeader(QStringLiteral("Head"));
    item.setHeaderAlignment(taRightJustify);
    item.HeaderFont().setName(QStringLiteral("Courier New"));
    item.MinSize = 5;
    item.MaxSize = 500;
    item.Name = QStringLiteral("col");
    item.setPassword(true);
    // Both custom flags are turned off here because the published-order test shows they are
    // written only when off; at their default they would not be in the stream at all.
    item.PrintBorderCustom = false;
    item.PrintBorders = TCellBorders(0b0010);
    item.PrintBorderPen.setWidth(2);
    item.PrintColor = 0x00ABCDEF;
    item.PrintFontCustom = false;
    item.PrintFont.setHeight(-20);
    item.ReadOnly = true;
    item.setShowBands(true);
    item.SortStyle = ssNumeric;
    item.SortPrefix = QStringLiteral("<");
    item.SortSuffix = QStringLiteral(">");
    item.SpinMax = 90;
    item.SpinMin = -9;
    item.SpinStep = 3;
    item.Tag = 4242;
    item.setWidth(123);
}

TEST(ColumnStream, EveryItemPropertyRoundTrips)
{
    TExColumnGrid grid;
    // Column 2 of the default five gets every setting, and the others stay at their defaults, so
    // the test can also check that nothing leaks into them.
    setEverything(*grid.Columns()[2]);
    const QByteArray stream = grid.SaveColumnsToStream();

    TExColumnGrid copy;
    // Loading into a fresh grid replaces its column items with the ones read from the stream, and
    // the count must still be five.
    copy.LoadColumnsFromStream(stream);
    ASSERT_EQ(copy.Columns().Count(), 5);
    const TGridColumnItem &a = *grid.Columns()[2];
    const TGridColumnItem &b = *copy.Columns()[2];
    EXPECT_EQ(b.AutoMinSize, a.AutoMinSize);
    EXPECT_EQ(b.AutoMaxSize, a.AutoMaxSize);
    EXPECT_EQ(b.Alignment(), a.Alignment());
    EXPECT_EQ(b.Borders(), a.Borders());
    EXPECT_EQ(b.BorderPen().Color(), a.BorderPen().Color());
    // Pen width and style are compared with the values that were set, not with the source item, so
    // the write and the read of these fields are both pinned.
    EXPECT_EQ(b.BorderPen().Width(), 3);
    EXPECT_EQ(b.BorderPen().Style(), platform::TPenStyle::psDot);
    EXPECT_EQ(b.CheckFalse, a.CheckFalse);
    EXPECT_EQ(b.CheckTrue, a.CheckTrue);
    EXPECT_EQ(b.Color(), platform::clBtnFace);
    EXPECT_EQ(b.ColumnPopupType, a.ColumnPopupType);
    EXPECT_EQ(b.ComboItems, a.ComboItems);
    EXPECT_EQ(b.DropDownCount, a.DropDownCount);
    EXPECT_EQ(b.EditLength, a.EditLength);
    EXPECT_EQ(b.EditMask, a.EditMask);
    EXPECT_EQ(b.Editor(), edComboList);
    EXPECT_EQ(b.Filter(), a.Filter());
    EXPECT_EQ(b.FilterCaseSensitive, a.FilterCaseSensitive);
    EXPECT_EQ(b.Fixed(), a.Fixed());
    EXPECT_EQ(b.FloatFormat(), a.FloatFormat());
    EXPECT_TRUE(b.Font().sameLook(a.Font()));
    EXPECT_EQ(b.Header(), QStringLiteral("Head"));
    EXPECT_EQ(copy.Cells(2, 0), QStringLiteral("Head")) << "the header shows in the fixed row";
    EXPECT_EQ(b.HeaderAlignment(), a.HeaderAlignment());
    EXPECT_TRUE(b.HeaderFont().sameLook(a.HeaderFont()));
    EXPECT_EQ(b.MinSize, a.MinSize);
    EXPECT_EQ(b.MaxSize, a.MaxSize);
    EXPECT_EQ(b.Name, a.Name);
    EXPECT_EQ(b.Password(), a.Password());
    EXPECT_FALSE(b.PrintBorderCustom);
    EXPECT_EQ(b.PrintBorders, a.PrintBorders);
    EXPECT_EQ(b.PrintBorderPen.Width(), 2);
    EXPECT_EQ(b.PrintColor, a.PrintColor);
    EXPECT_FALSE(b.PrintFontCustom);
    EXPECT_TRUE(b.PrintFont.sameLook(a.PrintFont));
    EXPECT_EQ(b.ReadOnly, a.ReadOnly);
    EXPECT_EQ(b.ShowBands(), a.ShowBands());
    EXPECT_EQ(b.SortStyle, a.SortStyle);
    EXPECT_EQ(b.SortPrefix, a.SortPrefix);
    EXPECT_EQ(b.SortSuffix, a.SortSuffix);
    EXPECT_EQ(b.SpinMax, a.SpinMax);
    EXPECT_EQ(b.SpinMin, a.SpinMin);
    EXPECT_EQ(b.SpinStep, a.SpinStep);
    EXPECT_EQ(b.Tag, a.Tag);
    EXPECT_EQ(b.Width(), 123);
    // The item's width reaches the grid itself: the copy's column 2 is 123 wide, not only its
    // item.
    EXPECT_EQ(copy.ColWidths(2), 123);
    // The other items keep their defaults.
    EXPECT_TRUE(copy.Columns()[1]->PrintBorderCustom);
    // The untouched column's CheckTrue is "Y", the same default the grid shows in the construction
    // tests.
    EXPECT_EQ(copy.Columns()[1]->CheckTrue, QStringLiteral("Y"));
}

TEST(ColumnStream, ItemsListTheirPropertiesInPublishedOrderWithTheStreamDefaults)
{
    TExColumnGrid grid;
    const QByteArray stream = grid.SaveColumnsToStream();
    // The stream opens with a fixed prefix that names the IO class and its Items collection. The
    // explicit size 29 keeps the embedded zero byte inside the compared bytes, which a plain C
    // string would cut off.
    EXPECT_TRUE(stream.startsWith(QByteArray("TPF0\x0fTExColumnGridIO\x00\x05Items\x0e\x01", 29)));
    TPropertyList record;
    // readRecord parses only the top-level properties: a single Items entry, which is a collection
    // with one property list per column, five for the default grid.
    TComponentReader(stream).readRecord(record);
    ASSERT_EQ(record.size(), 1u);
    ASSERT_EQ(record[0].value.type, vaCollection);
    ASSERT_EQ(record[0].value.items.size(), 5u);
    QList<QByteArray> names;
    // Item 0 is an untouched column, so its names show what the writer emits when every value is
    // at its default.
    for (const TStreamProperty &p : record[0].value.items[0])
        names << p.name;
    // Numbers, sets, enumerations and Booleans come also at their defaults;
    // the two custom flags only when off; empty texts never.
    const QList<QByteArray> expected{"AutoMinSize",
                                     "AutoMaxSize",
                                     "Alignment",
                                     "Borders",
                                     "CheckFalse",
                                     "CheckTrue",
                                     "Color",
                                     "ColumnPopupType",
                                     "DropDownCount",
                                     "EditLength",
                                     "Editor",
                                     "FilterCaseSensitive",
                                     "Fixed",
                                     "Font.Height",
                                     "Font.Name",
                                     "HeaderAlignment",
                                     "HeaderFont.Height",
                                     "HeaderFont.Name",
                                     "MinSize",
                                     "MaxSize",
                                     "Password",
                                     "PrintBorders",
                                     "PrintColor",
                                     "PrintFont.Height",
                                     "PrintFont.Name",
                                     "ReadOnly",
                                     "ShowBands",
                                     "SortStyle",
                                     "SpinMax",
                                     "SpinMin",
                                     "SpinStep",
                                     "Tag",
                                     "Width"};
    // Names that end in .Color are dropped before the comparison, so the expected list fixes the
    // order of everything else but not whether or where font colours are written.
    QList<QByteArray> withoutFontColors;
    for (const QByteArray &n : names)
        if (!n.endsWith(".Color"))
            withoutFontColors << n;
    // Comparing whole lists checks presence and order together: a property that is missing,
    // repeated or moved fails here. CheckFalse and CheckTrue are listed because their defaults are
    // not empty.
    EXPECT_EQ(withoutFontColors, expected);
}

TEST(ColumnStream, ThePopupAndTheEditLinkTravelByTheirNames)
{
    // The form parents the menu, the link and both grids. References are written by object name,
    // and the loading grid finds the same objects by those names under the same form.
    QWidget form;
    auto *menu = new QMenu(&form);
    menu->setObjectName(QStringLiteral("columnMenu"));
    auto *link = new TEditLink(&form);
    link->setObjectName(QStringLiteral("columnLink"));
    auto *grid = new TExColumnGrid(&form);
    // Only column 1 gets the references; column 2 keeps none, so the load can be checked to give
    // null for an unset one.
    grid->Columns()[1]->ColumnPopup = menu;
    grid->Columns()[1]->EditLink = link;
    const QByteArray stream = grid->SaveColumnsToStream();

    TPropertyList record;
    TComponentReader(stream).readRecord(record);
    ASSERT_EQ(record.size(), 1u);
    QList<QByteArray> names;
    for (const TStreamProperty &p : record[0].value.items[1])
        names << p.name;
    // indexOf gives -1 when the name is missing; ASSERT_GT(at, 0) also keeps at - 1 a valid index
    // for the neighbour check below.
    const qsizetype at = names.indexOf("EditLink");
    ASSERT_GT(at, 0) << "a reference that is set is written";
    // The neighbours pin EditLink's place in the published order, right after EditLength.
    EXPECT_EQ(names[at - 1], "EditLength");
    EXPECT_EQ(names[at + 1], "Editor") << "in the published order, before the (empty) mask";
    EXPECT_TRUE(names.contains("ColumnPopup"));

    // The copy shares the form, so the names in the stream resolve to the very menu and link of
    // the source grid.
    auto *copy = new TExColumnGrid(&form);
    copy->LoadColumnsFromStream(stream);
    EXPECT_EQ(copy->Columns()[1]->EditLink.data(), link);
    EXPECT_EQ(copy->Columns()[1]->ColumnPopup.data(), menu);
    EXPECT_EQ(copy->Columns()[2]->EditLink.data(), nullptr);
}

TEST(ColumnStream, AStreamThatDoesNotReadChangesNothing)
{
    TExColumnGrid grid;
    // The header "keep" records the target's state before each failed load; a load that applied
    // part of the stream would change it or the column width.
    grid.Columns()[1]->setHeader(QStringLiteral("keep"));
    TExColumnGrid other;
    setEverything(*other.Columns()[1]);
    // The source column 1 carries every setting, including width 123 and header "Head", so any
    // partial apply would show on the target.
    QByteArray stream = other.SaveColumnsToStream();
    QByteArray unknown = stream;
    // SpinStup is as long as SpinStep, so the stream stays well formed and only the property name
    // is unknown to the reader.
    unknown.replace(QByteArray("\x08SpinStep"), QByteArray("\x08SpinStup"));
    // Three failures: a stream cut in half, one with an unknown property, and a bare signature
    // with nothing after it.
    for (const QByteArray &bad : {stream.left(stream.size() / 2), unknown, QByteArray("TPF0")}) {
        EXPECT_THROW(grid.LoadColumnsFromStream(bad), EReadError);
        EXPECT_EQ(grid.Columns().Count(), 5);
        EXPECT_EQ(grid.Columns()[1]->Header(), QStringLiteral("keep"));
        EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("keep")) << "the header row shows no text of the stream";
        // Column 1 would be 123 wide if any of the stream's settings had reached the grid before
        // the error.
        EXPECT_NE(grid.ColWidths(1), 123);
    }
}

} // namespace
