/*
 * Tests of TExCustomItemSelector, run through the Selector fixture, which logs each OnItemSelect
 * as "select N" so a test can check the index and whether an event fired at all. Most tests add
 * items and call UpdateSelectorPanel, then read the panel's size and item rectangles or take a
 * shot of the panel and test its pixels. Edits made through Items() reach the layout only at the
 * next UpdateSelectorPanel. Items().Update with a new caption, colour or image index lays the list
 * out at once and clears the hot item. Mouse input goes to the Panel() widget through the
 * editortest helpers.
 */
#include "controls/dropdown/ItemSelector.h"

#include "controls/base/editors/EditorEvents.h"
#include "support/PaletteLook.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <functional>
#include <gtest/gtest.h>

using namespace controls;
using namespace platform;
using editortest::near;
using editortest::pixel;
using editortest::shot;

namespace {

// Holds a selector and a log of its selection events; the handler captures this, so the log
// belongs to the Selector it was built in.
struct Selector {
    TExCustomItemSelector selector;
    QStringList events;
    Selector()
    {
        selector.OnItemSelect = [this](QObject *Sender) {
            // Sender is cast back to read the index the selector holds when the event is raised,
            // so the log shows the index the raising call set.
            events << QStringLiteral("select %1").arg(static_cast<TExCustomItemSelector *>(Sender)->ItemIndex());
        };
    }
    // Gives the item the hint caption + " hint", which MouseChoosesTracksAndLeaves reads back as
    // the tooltip, and updates the panel so the new item is laid out before add returns.
    void add(const QString &caption, TColor color = clNone, bool enabled = true)
    {
        TSelectorItem item;
        item.Caption = caption;
        item.Color = color;
        item.Enabled = enabled;
        item.Hint = caption + QStringLiteral(" hint");
        selector.Items().Add(item);
        selector.UpdateSelectorPanel();
    }
};

// An empty selector still has a 100 x 50 panel. Every move on it leaves both indexes at -1 and
// raises no event, and ItemRect for a missing index gives a rectangle with both corners at (-1,
// -1).
TEST(ItemSelector, WithoutItemsIsAHundredByFiftyAndDoesNothing)
{
    Selector s;
    EXPECT_EQ(s.selector.PanelSize(), QSize(100, 50));
    EXPECT_EQ(s.selector.GetVisibleItemCount(), 0);
    EXPECT_FALSE(s.selector.LookupItem(QStringLiteral("A")));
    s.selector.SelectNext();
    s.selector.SelectLast();
    s.selector.HotNext();
    EXPECT_EQ(s.selector.ItemIndex(), -1);
    EXPECT_EQ(s.selector.ItemHot(), -1);
    EXPECT_TRUE(s.events.isEmpty());
    EXPECT_EQ(s.selector.Panel().ItemRect(0), QRect(QPoint(-1, -1), QPoint(-1, -1)));
}

TEST(ItemSelector, ThreeColourItemsInTwoColumnsMakeTwoRows)
{
    Selector s;
    s.selector.setSelectorType(stColor);
    s.selector.setColumns(2);
    // Three items in two columns fill two rows. That makes a panel 2 * 22 + 4 = 48 wide and 48
    // tall, with item 1 at x = 2 + 22 = 24 and item 2 at y = 24.
    for (int i = 0; i < 3; ++i)
        s.add(QString(), 0x0000FF);
    // A 14 x 14 box with 4 pixels round it: 22 x 22 items.
    const QSize item(22, 22);
    EXPECT_EQ(s.selector.PanelSize(), QSize(2 * item.width() + 4, 2 * item.height() + 4));
    EXPECT_EQ(s.selector.Panel().ItemRect(1), QRect(QPoint(24, 2), item));
    EXPECT_EQ(s.selector.Panel().ItemRect(2), QRect(QPoint(2, 24), item));
    // Columns 0 is ignored; the layout alone waits for an update.
    s.selector.setColumns(0);
    EXPECT_EQ(s.selector.Columns(), 2);
    // add runs the update itself, so before already counts this fourth item and only the layout
    // change is pending.
    s.add(QStringLiteral("Wide caption"), 0x00FF00);
    const QSize before = s.selector.PanelSize();
    s.selector.setItemLayout(ilCaptionBottom);
    EXPECT_EQ(s.selector.PanelSize(), before);
    s.selector.UpdateSelectorPanel();
    EXPECT_NE(s.selector.PanelSize(), before);
}

TEST(ItemSelector, AddingInsertingDeletingAndClearingWaitForTheUpdate)
{
    Selector s;
    s.selector.setSelectorType(stColor);
    TSelectorItems &items = s.selector.Items();
    const QSize empty = s.selector.PanelSize();
    const QSize one(22 + 4, 22 + 4);
    // Each step edits the list through Items() without add's update, so the panel keeps the size
    // of its last layout until the explicit update.
    struct Step {
        const char *name;
        std::function<void()> edit;
        QSize before; // the panel as it was laid out last
        QSize after;  // once UpdateSelectorPanel ran
    };
    // One colour item gives 26 x 26. A second one stacks in the single column, making 26 x (2 * 22
    // + 4) = 26 x 48. Delete goes back to one item and Clear to the size read before any item.
    const Step steps[] = {
        {"Add", [&] { items.Add(TSelectorItem{}); }, empty, one},
        {"Insert", [&] { items.Insert(0, TSelectorItem{}); }, one, QSize(26, 48)},
        {"Delete", [&] { items.Delete(1); }, QSize(26, 48), one},
        {"Clear", [&] { items.Clear(); }, one, empty},
    };
    for (const Step &step : steps) {
        step.edit();
        EXPECT_EQ(s.selector.PanelSize(), step.before) << step.name;
        s.selector.UpdateSelectorPanel();
        EXPECT_EQ(s.selector.PanelSize(), step.after) << step.name;
    }
    // A change of an item lays the list out at once.
    items.Add(TSelectorItem{});
    items.Add(TSelectorItem{});
    s.selector.UpdateSelectorPanel();
    items.Update(0, [](TSelectorItem &item) { item.Caption = QStringLiteral("A caption wider than a box"); });
    EXPECT_GT(s.selector.PanelSize().width(), 26);
    // No edit of the list raises a selection event.
    EXPECT_TRUE(s.events.isEmpty());
}

// A list filled again with the captions it held is as wide and as tall as
// a new list of them, whatever changed between the fills: the font, its
// size or style, or the captions.
TEST(ItemSelector, FilledAgainItMeasuresAsANewListWould)
{
    // The captions include a tab, and a later step adds markup, so measuring must handle both.
    const QStringList wide{QStringLiteral("Meter 000001"), QStringLiteral("Water meter, cellar"),
                           QStringLiteral("Tab\there")};
    // Clears, refills and updates the given selector, then returns the panel size it ends with.
    const auto fill = [](TExCustomItemSelector &selector, const QStringList &captions) {
        selector.Items().Clear();
        for (const QString &caption : captions) {
            TSelectorItem item;
            item.Caption = caption;
            selector.Items().Add(item);
        }
        selector.UpdateSelectorPanel();
        return selector.PanelSize();
    };
    // A new selector with the font set first, measured with no earlier captions or fonts behind
    // it.
    const auto fresh = [&](const TItemFont &font, const QStringList &captions) {
        TExCustomItemSelector selector;
        selector.ItemAppearance().Font = font;
        return fill(selector, captions);
    };
    TItemFont small;
    small.Size = 8;
    TItemFont large = small;
    large.Size = 16;
    TItemFont bold = small;
    bold.Bold = true;
    // One selector reused through every step, with its font changed before each fill.
    TExCustomItemSelector again;
    const struct {
        const char *what;
        TItemFont font;
        QStringList captions;
    } steps[] = {
        {"first fill", small, wide},
        {"a larger font", large, wide},
        {"a bold font", bold, wide},
        {"back to the first font", small, wide},
        {"one caption shorter", small, {QStringLiteral("Meter 000001"), QStringLiteral("Tab\there")}},
        {"markup", small, {QStringLiteral("<B>Water meter, cellar</B>"), QStringLiteral("Meter 000001")}},
    };
    // Each step must match a new selector. The second fill checks that measuring captions already
    // met gives the same size again.
    for (const auto &step : steps) {
        again.ItemAppearance().Font = step.font;
        const QSize expected = fresh(step.font, step.captions);
        EXPECT_EQ(fill(again, step.captions), expected) << step.what;
        // And once more, every caption met before.
        EXPECT_EQ(fill(again, step.captions), expected) << step.what;
    }
    // Without these checks the equalities above would also hold if font size and weight were
    // ignored.
    EXPECT_NE(fresh(small, wide), fresh(large, wide));
    EXPECT_NE(fresh(small, wide), fresh(bold, wide));
}

// Only a new caption, colour or image index lays the list out again (which
// forgets the item under the mouse); a picture, a hint or an equal value
// changes nothing shown around the item.
TEST(ItemSelector, OnlyANewCaptionColourOrImageIndexLaysTheListOutAgain)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Item 2 is captioned "Three", so the "same caption" case sets an equal value. The hot index
    // is the probe here: a new layout resets it to -1.
    const struct {
        const char *what;
        std::function<void(TSelectorItem &)> edit;
        bool laidOut;
    } cases[] = {
        {"picture", [&](TSelectorItem &item) { item.Image = picture; }, false},
        {"hint", [](TSelectorItem &item) { item.Hint = QStringLiteral("other"); }, false},
        {"same caption", [](TSelectorItem &item) { item.Caption = QStringLiteral("Three"); }, false},
        {"caption", [](TSelectorItem &item) { item.Caption = QStringLiteral("Four"); }, true},
        {"colour", [](TSelectorItem &item) { item.Color = 0x00FF00; }, true},
        {"image index", [](TSelectorItem &item) { item.ImageIndex = 0; }, true},
    };
    // A new Selector for each case, so no earlier edit carries over.
    for (const auto &c : cases) {
        Selector s;
        s.selector.resize(200, 200);
        for (const char *caption : {"One", "Two", "Three"})
            s.add(QString::fromLatin1(caption));
        TCustomItemSelector &panel = s.selector.Panel();
        // Hovering over item 2 makes it hot before the edit.
        editortest::moveTo(panel, panel.ItemRect(2).center());
        ASSERT_EQ(panel.ItemHot(), 2) << c.what;
        s.selector.Items().Update(2, c.edit);
        EXPECT_EQ(panel.ItemHot(), c.laidOut ? -1 : 2) << c.what;
    }
}

// A caption neither hot nor selected is written in the appearance's font,
// its style and its colour; the font's window text reads on the white list
// whatever the palette.
TEST(ItemSelector, PlainCaptionsTakeTheAppearancesWholeFont)
{
    struct Shown {
        int right = -1; // the caption's last inked column
        int red = 0;    // pixels plainly red
        double contrast = 1.0;
    };
    // Builds a selector under the given palette and font, shoots the panel and scans the first
    // item's rectangle.
    const auto show = [](const TItemFont &font, const QPalette &palette) {
        const testsupport::PaletteLook look(palette);
        Selector s;
        s.selector.ItemAppearance().Font = font;
        s.selector.resize(300, 100);
        s.add(QStringLiteral("Caption"));
        TCustomItemSelector &panel = s.selector.Panel();
        const QImage image = shot(panel);
        const QRect row = panel.ItemRect(0);
        Shown shown;
        shown.contrast = testsupport::inkContrast(image, row);
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A grey level under 200 counts as ink; the rightmost inked column measures how
                // wide the caption is drawn.
                if (qGray(c.rgb()) < 200)
                    shown.right = std::max(shown.right, x);
                // Counts pixels that are strongly red and weak in green and blue.
                if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                    ++shown.red;
            }
        return shown;
    };
    const QPalette light = QApplication::palette();
    TItemFont plain;
    plain.Size = 12;
    TItemFont bold = plain;
    bold.Bold = true;
    TItemFont red = plain;
    // TColor keeps red in the low byte, so 0x0000FF is red, as the variable's name and the pixel
    // test for red show.
    red.Color = 0x0000FF;
    const Shown plainShown = show(plain, light);
    EXPECT_EQ(plainShown.red, 0);
    // A bold caption must reach more than 2 pixels further right than the plain one.
    EXPECT_GT(show(bold, light).right, plainShown.right + 2);
    EXPECT_GT(show(red, light).red, 5);
    // Under a dark palette the caption must still reach a contrast of 3.0 on the list.
    EXPECT_GE(show(plain, testsupport::darkPalette()).contrast, 3.0);
}

TEST(ItemSelector, TheMouseOverItemsDeletedBeforeTheUpdateFindsNone)
{
    Selector s;
    s.selector.resize(200, 200);
    for (const char *caption : {"One", "Two", "Three"})
        s.add(QString::fromLatin1(caption));
    // The point is taken while the third item still exists; the two deletes that follow run
    // without an update.
    const QPoint last = s.selector.Panel().ItemRect(2).center();
    s.selector.Items().Delete(2);
    s.selector.Items().Delete(1);
    QWidget &panel = s.selector.Panel();
    // The panel is still laid out for three items, but the point finds no item, and moving and
    // pressing there neither selects nor makes anything hot.
    EXPECT_EQ(s.selector.Panel().ItemAtPos(last), -1);
    editortest::moveTo(panel, last);
    editortest::press(panel, last);
    EXPECT_EQ(s.selector.ItemIndex(), -1);
    EXPECT_EQ(s.selector.ItemHot(), -1);
    EXPECT_TRUE(s.events.isEmpty());
}

TEST(ItemSelector, SelectingRaisesEvenTheSameIndexButRefusesWhatItCannotShow)
{
    Selector s;
    s.add(QStringLiteral("One"));
    s.add(QStringLiteral("Two"), clNone, false);
    s.add(QStringLiteral("Three"));
    // Setting the index already held raises the event again, so two calls log two events.
    s.selector.setItemIndex(0);
    s.selector.setItemIndex(0);
    EXPECT_EQ(s.events, QStringList({"select 0", "select 0"}));
    s.events.clear();
    // A disabled item and one past the end are refused, without an event.
    s.selector.setItemIndex(1);
    s.selector.setItemIndex(3);
    s.selector.setItemIndex(99);
    EXPECT_EQ(s.selector.ItemIndex(), 0);
    EXPECT_TRUE(s.events.isEmpty());
    // -1 clears silently.
    s.selector.setItemIndex(-1);
    EXPECT_EQ(s.selector.ItemIndex(), -1);
    EXPECT_TRUE(s.events.isEmpty());
    // Next from none is the first, and the last stays the last.
    s.selector.SelectNext();
    EXPECT_EQ(s.selector.ItemIndex(), 0);
    // SelectLast moves to item 2. The next SelectNext stays there and raises nothing, as does
    // SelectPrevious from item 0.
    s.selector.SelectLast();
    s.events.clear();
    s.selector.SelectNext();
    EXPECT_TRUE(s.events.isEmpty());
    s.selector.setItemIndex(0);
    s.events.clear();
    s.selector.SelectPrevious();
    EXPECT_TRUE(s.events.isEmpty());
}

TEST(ItemSelector, TypeAheadFindsABoldRedByRE)
{
    Selector s;
    s.add(QStringLiteral("Green"));
    s.add(QStringLiteral("<b>Red</b>"));
    // "Green" also holds "re", but at its second letter, so the match runs from the caption's
    // start. It ignores case and looks past the "<b>" markup to find item 1.
    EXPECT_TRUE(s.selector.LookupItem(QStringLiteral("RE")));
    EXPECT_EQ(s.selector.ItemIndex(), 1);
    EXPECT_EQ(s.events, QStringList({"select 1"}));
    // No caption starts with "bl", so the lookup fails.
    EXPECT_FALSE(s.selector.LookupItem(QStringLiteral("BL")));
}

// Two identical red colour items, so any difference between their shots comes from the hot or
// selected state alone.
TEST(ItemSelector, SelectedWinsOverHotToTheLastPixel)
{
    Selector s;
    s.selector.setSelectorType(stColor);
    s.add(QStringLiteral("Red"), 0x0000FF);
    s.add(QStringLiteral("Red"), 0x0000FF);
    s.selector.resize(200, 100);
    s.selector.setItemIndex(0);
    // Item 1 ends up selected; it is then shot once while also hot and once while item 0 is hot.
    s.selector.setItemIndex(1);
    s.selector.Panel().SetHotItem(1);
    const QRect both = s.selector.Panel().ItemRect(1);
    QImage image = shot(s.selector.Panel());
    const QImage hotAndSelected = image.copy(both);
    s.selector.Panel().SetHotItem(0);
    image = shot(s.selector.Panel());
    EXPECT_EQ(image.copy(both), hotAndSelected);
    // The hot item shows the hot face, not the plain background.
    const QRect hot = s.selector.Panel().ItemRect(0);
    EXPECT_NE(image.copy(hot), hotAndSelected);
    // Two pixels in from the hot item's left edge must not be near white, so the hot face is drawn
    // there.
    EXPECT_FALSE(near(pixel(image, hot.left() + 2, hot.center().y()), clWhite, 2));
    // An item neither hot nor selected is the panel's colour.
    s.selector.Panel().SetHotItem(-1);
    s.selector.setItemIndex(-1);
    image = shot(s.selector.Panel());
    EXPECT_EQ(pixel(image, hot.left() + 1, hot.center().y()), clWhite);
    // The colour box: black frame, red inside.
    EXPECT_EQ(pixel(image, hot.left() + 4, hot.top() + 4), clBlack);
    EXPECT_EQ(pixel(image, hot.left() + 8, hot.top() + 8), 0x0000FF);
}

// An item both hot and selected takes the hot border, then the selected
// one: each that is set frames the item, the selected one last.
TEST(ItemSelector, AHotAndSelectedItemTakesTheHotBorderUnlessTheSelectedOneIsSet)
{
    struct Case {
        TColor hotBorder, selectedBorder, frame;
    };
    const TColor red = 0x0000FF, green = 0x00FF00;
    // Hot border alone gives red, selected border alone gives green, and with both set the
    // selected green is drawn last and wins.
    for (const Case c : {Case{red, clNone, red}, Case{clNone, green, green}, Case{red, green, green}}) {
        Selector s;
        s.add(QStringLiteral("One"));
        s.selector.ItemAppearance().BorderColorHot = c.hotBorder;
        s.selector.ItemAppearance().BorderColorSelected = c.selectedBorder;
        s.selector.resize(200, 100);
        s.selector.setItemIndex(0);
        s.selector.Panel().SetHotItem(0);
        const QRect item = s.selector.Panel().ItemRect(0);
        const QImage image = shot(s.selector.Panel());
        // Both the left edge at mid height and the top-left corner are checked, so the frame
        // covers the whole edge.
        EXPECT_EQ(pixel(image, item.left(), item.center().y()), c.frame) << c.hotBorder << " " << c.selectedBorder;
        EXPECT_EQ(pixel(image, item.left(), item.top()), c.frame) << c.hotBorder << " " << c.selectedBorder;
    }
}

TEST(ItemSelector, MouseChoosesTracksAndLeaves)
{
    Selector s;
    s.add(QStringLiteral("One"));
    // Item 1 is disabled. Hovering over it leaves nothing hot, and pressing it selects nothing.
    s.add(QStringLiteral("Two"), clNone, false);
    s.add(QStringLiteral("Three"));
    s.selector.setShowHint(true);
    TCustomItemSelector &panel = s.selector.Panel();
    const QPoint third = panel.ItemRect(2).center();
    editortest::moveTo(panel, third);
    EXPECT_EQ(panel.ItemHot(), 2);
    EXPECT_EQ(panel.toolTip(), QStringLiteral("Three hint"));
    // Turned off, the hint goes.
    s.selector.setShowHint(false);
    EXPECT_EQ(panel.toolTip(), QString());
    editortest::moveTo(panel, panel.ItemRect(1).center());
    EXPECT_EQ(panel.ItemHot(), -1);
    editortest::press(panel, panel.ItemRect(1).center());
    EXPECT_EQ(panel.ItemIndex(), -1);
    editortest::press(panel, third);
    EXPECT_EQ(panel.ItemIndex(), 2);
    // Moving back over the third item makes it hot again, so the leave has a hot item to clear.
    editortest::moveTo(panel, third);
    editortest::leave(panel);
    EXPECT_EQ(panel.ItemHot(), -1);
}

TEST(ItemSelector, ScrollsTheChosenItemIntoView)
{
    Selector s;
    // 50 rows in a 100-pixel-high control force a vertical scroll bar. show and processEvents let
    // the layout and the bars settle before the check.
    for (int i = 0; i < 50; ++i)
        s.add(QStringLiteral("Item %1").arg(i));
    s.selector.resize(150, 100);
    s.selector.show();
    QApplication::processEvents();
    ASSERT_TRUE(s.selector.verticalScrollBar()->isVisible());
    const int row = s.selector.Panel().ItemRect(0).height();
    // With one column, a page is as many whole rows as the viewport height holds.
    EXPECT_EQ(s.selector.GetVisibleItemCount(), s.selector.viewport()->height() / row);
    s.selector.SelectLast();
    const int value = s.selector.verticalScrollBar()->value();
    // Both SelectLast and SelectFirst leave the bar 2 pixels short of its limit.
    EXPECT_EQ(value, s.selector.verticalScrollBar()->maximum() - 2);
    s.selector.SelectFirst();
    EXPECT_EQ(s.selector.verticalScrollBar()->value(), 2);
}

// A page is the control's height over a row, less 20 pixels while the
// scroll bar across shows, times the items a row holds.
TEST(ItemSelector, APageIsTheHeightOverARowLessTwentyForTheBarAcross)
{
    struct Case {
        int itemWidth;
        bool barAcross;
        int page;
    };
    // 3 columns of 30 fit in 200 pixels with no bar across: 100 / 27 = 3 rows, times 3, gives 9.
    // Columns of 100 need 300 pixels, so the bar shows: (100 - 20) / 27 = 2 rows, times 3, gives
    // 6.
    for (const Case c : {Case{30, false, 100 / 27 * 3}, Case{100, true, (100 - 20) / 27 * 3}}) {
        Selector s;
        // Every item takes this size, whatever its caption.
        s.selector.OnItemSize = [&](QObject *, QSize &size) { size = QSize(c.itemWidth, 27); };
        s.selector.setColumns(3);
        for (int i = 0; i < 12; ++i)
            s.add(QStringLiteral("Item %1").arg(i));
        s.selector.resize(200, 100);
        s.selector.show();
        QApplication::processEvents();
        ASSERT_EQ(s.selector.horizontalScrollBar()->isVisible(), c.barAcross);
        EXPECT_EQ(s.selector.GetVisibleItemCount(), c.page) << c.itemWidth;
    }
}

} // namespace
