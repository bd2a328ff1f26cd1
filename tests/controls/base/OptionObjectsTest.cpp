/*
 * Checks the grid option objects TSearchFooter, TNavigation, TMouseActions and TBands. For each it
 * checks the defaults, which setters raise OnChange, and which fields Assign copies or leaves to
 * the target. Counter wires an object's OnChange and counts the calls. The last test uses it to
 * show that a handler stays with the object it was wired to through copies, moves and swaps.
 */
#include "controls/base/Bands.h"
#include "controls/base/MouseActions.h"
#include "controls/base/NavigationSettings.h"
#include "controls/base/SearchFooter.h"

#include <gtest/gtest.h>

#include <utility>

using namespace controls;

namespace {

// Counter must outlive every change made to the objects it is attached to, because the handler
// writes to its count.
struct Counter {
    int changes = 0;
    template <class T>
    void attach(T &object)
    {
        // The sender check compares against the object the handler was attached to. A handler that
        // travelled to another object with a copy or move would fail here as well as miscount.
        object.OnChange = [this, &object](T *sender) {
            EXPECT_EQ(sender, &object);
            ++changes;
        };
    }
};

// The constructor flag chooses whether the captions and hints start with English texts. With false
// they stay empty, while the other defaults are the same.
TEST(SearchFooter, StartsWithOrWithoutItsEnglishTexts)
{
    const TSearchFooter bare(false);
    EXPECT_EQ(bare.FindNextCaption(), QString());
    EXPECT_EQ(bare.HintHighlight(), QString());
    EXPECT_TRUE(bare.ShowFindNext() && bare.ShowFindPrev() && bare.ShowHighLight() && bare.ShowMatchCase()
                && bare.ShowClose());
    EXPECT_FALSE(bare.Visible());
    EXPECT_TRUE(bare.AutoSearch);
    EXPECT_EQ(bare.SearchColumn, -1);
    EXPECT_EQ(bare.Color(), platform::clWhite);
    EXPECT_EQ(bare.ColorTo(), platform::clBtnFace);

    const TSearchFooter named(true);
    EXPECT_EQ(named.FindNextCaption(), QStringLiteral("Find &next"));
    EXPECT_EQ(named.FindPrevCaption(), QStringLiteral("Find &previous"));
    EXPECT_EQ(named.HintFindPrev(), QStringLiteral("Find previous occurrence"));
}

// Visible and ShowFindNext raise OnChange only when the value changes. setColor,
// setFindNextCaption and setShowClose raise it even when given the current value, which gives 3
// after those three calls. SearchColumn is a plain field with no notification.
TEST(SearchFooter, VisibilityFiresOnChangeOnlyLooksAlways)
{
    TSearchFooter footer(true);
    Counter counter;
    counter.attach(footer);
    footer.setShowFindNext(true);
    footer.setVisible(false);
    EXPECT_EQ(counter.changes, 0);
    footer.setColor(footer.Color());
    footer.setFindNextCaption(footer.FindNextCaption());
    footer.setShowClose(true);
    EXPECT_EQ(counter.changes, 3);
    footer.setVisible(true);
    footer.setShowMatchCase(false);
    EXPECT_EQ(counter.changes, 5);
    footer.SearchColumn = 3;
    EXPECT_EQ(counter.changes, 5);
}

// Assign copies colours, hints, the empty captions of a bare source, visibility, search direction
// and font, and raises no OnChange. AutoThemeAdapt, AutoSearch and SearchFixedCells stay the
// target's own. LastSearch is not carried over.
TEST(SearchFooter, AssignCopiesTheSettingsButThreeSilently)
{
    TSearchFooter source(false);
    source.setColor(platform::clRed);
    source.setHintClose(QStringLiteral("Zu"));
    source.setShowHighLight(false);
    source.setVisible(true);
    source.setAutoThemeAdapt(true);
    source.AutoSearch = false;
    source.SearchFixedCells = true;
    source.SearchDirection = TSearchDirection::sdLeftRight;
    source.LastSearch = QStringLiteral("kept by its grid");
    QFont font;
    // Point size 17 differs from a default font, so the copied font is visible in the result.
    font.setPointSize(17);
    source.setFont(font);

    TSearchFooter target(true);
    Counter counter;
    counter.attach(target);
    target.Assign(source);
    EXPECT_EQ(counter.changes, 0);
    EXPECT_EQ(target.Color(), platform::clRed);
    EXPECT_EQ(target.HintClose(), QStringLiteral("Zu"));
    EXPECT_EQ(target.FindNextCaption(), QString());
    EXPECT_FALSE(target.ShowHighLight());
    EXPECT_TRUE(target.Visible());
    EXPECT_FALSE(target.AutoThemeAdapt()) << "the target's own";
    EXPECT_TRUE(target.AutoSearch) << "the target's own";
    EXPECT_FALSE(target.SearchFixedCells) << "the target's own";
    EXPECT_EQ(target.SearchDirection, TSearchDirection::sdLeftRight);
    EXPECT_EQ(target.Font().pointSize(), 17);
    EXPECT_EQ(target.LastSearch, QString());
}

// TNavigation's Assign copies every option the test sets except KeepScrollOnSort, which keeps the
// target's value.
TEST(Navigation, DefaultsAndAnAssignThatKeepsKeepScrollOnSort)
{
    const TNavigation defaults;
    EXPECT_TRUE(defaults.AdvanceOnEnterLoop && defaults.SkipFixedCells && defaults.CopyHTMLTagsToClipboard);
    EXPECT_FALSE(defaults.AllowInsertRow || defaults.AdvanceOnEnter || defaults.KeepScrollOnSort);
    EXPECT_EQ(defaults.HomeEndKey, THomeEndAction::heFirstLastColumn);
    EXPECT_EQ(defaults.AdvanceDirection, TAdvanceDirection::adLeftRight);

    TNavigation source;
    source.TabAdvanceDirection = TAdvanceDirection::adTopBottom;
    source.AdvanceDirection = TAdvanceDirection::adLeftRight;
    source.KeepScrollOnSort = true;
    source.AdvanceAuto = true;
    source.HomeEndKey = THomeEndAction::heFirstLastRow;
    source.SkipFixedCells = false;

    TNavigation target;
    // The target starts with a third direction so that copying adLeftRight shows in the result.
    target.AdvanceDirection = TAdvanceDirection::adTopBottomInCol;
    target.Assign(source);
    EXPECT_EQ(target.TabAdvanceDirection, TAdvanceDirection::adTopBottom);
    EXPECT_EQ(target.AdvanceDirection, TAdvanceDirection::adLeftRight);
    EXPECT_FALSE(target.KeepScrollOnSort) << "kept";
    EXPECT_TRUE(target.AdvanceAuto);
    EXPECT_EQ(target.HomeEndKey, THomeEndAction::heFirstLastRow);
    EXPECT_FALSE(target.SkipFixedCells);
}

// TMouseActions' Assign leaves four options with the target: HotmailRowSelect, EditOnDblClickOnly,
// SizeFixedRow and FixedComboValues. It copies the rest, including the enum options.
TEST(MouseActions, DefaultsAndAnAssignThatKeepsFourOptions)
{
    const TMouseActions defaults;
    EXPECT_TRUE(defaults.PreciseNodeClick && defaults.AutoSizeColOnDblClick);
    EXPECT_EQ(defaults.WheelAction, TWheelAction::waMoveSelection);

    TMouseActions source;
    source.HotmailRowSelect = true;
    source.DisjunctRowSelect = true;
    source.CheckAllCheck = true;
    source.EditOnDblClickOnly = true;
    source.SizeFixedRow = true;
    source.SizeFixedCol = true;
    source.FixedComboValues = {QStringLiteral("a"), QStringLiteral("b")};
    source.WheelAction = TWheelAction::waScroll;
    source.FixedColsEditor = TGridFixedCellEditor::fceComboList;

    TMouseActions target;
    // Giving the target its own list makes it visible that FixedComboValues is not overwritten.
    target.FixedComboValues = {QStringLiteral("kept")};
    target.Assign(source);
    EXPECT_TRUE(target.DisjunctRowSelect && target.CheckAllCheck && target.SizeFixedCol);
    EXPECT_EQ(target.WheelAction, TWheelAction::waScroll);
    EXPECT_EQ(target.FixedColsEditor, TGridFixedCellEditor::fceComboList);
    EXPECT_FALSE(target.HotmailRowSelect || target.EditOnDblClickOnly || target.SizeFixedRow) << "kept";
    EXPECT_EQ(target.FixedComboValues, QStringList{QStringLiteral("kept")});
}

// Both lengths start at 1, so TotalLength is 2, and setting the primary length to 3 gives 4.
// OnChange fires only while the bands are active and only on a real change. The repeated setActive
// and setSecondaryLength calls add nothing, so three events remain. Assign copies the lengths (2 +
// 5 = 7), Active and Print without firing.
TEST(Bands, RepaintOnlyWhatActiveBandsShow)
{
    TBands bands;
    EXPECT_EQ(bands.PrimaryColor(), platform::clInfoBk);
    EXPECT_EQ(bands.SecondaryColor(), platform::clWindow);
    EXPECT_EQ(bands.TotalLength(), 2);

    Counter counter;
    counter.attach(bands);
    bands.setPrimaryLength(3);
    bands.setSecondaryColor(platform::clRed);
    EXPECT_EQ(bands.TotalLength(), 4);
    EXPECT_EQ(counter.changes, 0);
    bands.setActive(true);
    bands.setActive(true);
    bands.setSecondaryLength(2);
    bands.setSecondaryLength(2);
    bands.setPrimaryColor(platform::clBlue);
    EXPECT_EQ(counter.changes, 3);
    EXPECT_EQ(bands.TotalLength(), 5);

    TBands source;
    source.setPrimaryLength(2);
    source.setSecondaryLength(5);
    source.Print = true;
    bands.Assign(source);
    EXPECT_EQ(bands.TotalLength(), 7);
    EXPECT_FALSE(bands.Active());
    EXPECT_TRUE(bands.Print);
    EXPECT_EQ(counter.changes, 3);
}

// Copies, moves and swaps carry the settings; each change event stays with
// the object its owner wired: changing a copy or a moved-out object reaches
// no owner, and after a swap each object still tells its own.
TEST(OwnerEvent, StaysWithItsObjectThroughCopiesMovesAndSwaps)
{
    // Each step is a captureless lambda stored as a plain function pointer.
    struct Step {
        const char *name;
        void (*act)(TBands &first, TBands &second);
    };
    const Step steps[] = {
        {"swap", [](TBands &a, TBands &b) { std::swap(a, b); }},
        {"move assigned", [](TBands &a, TBands &b) { a = std::move(b); }},
        {"copy assigned", [](TBands &a, TBands &b) { a = b; }},
        {"moved out and changed", [](TBands &a, TBands &) { TBands(std::move(a)).setActive(true); }},
        {"copied out and changed", [](TBands &a, TBands &) { TBands(a).setActive(true); }},
    };
    // Fresh objects for each step, with second given a different primary length so that swaps and
    // copies really move settings.
    for (const Step &step : steps) {
        TBands first;
        TBands second;
        second.setPrimaryLength(4);
        Counter firstCounter;
        Counter secondCounter;
        firstCounter.attach(first);
        secondCounter.attach(second);
        step.act(first, second);
        // None of the steps may reach either owner, including the temporary changed after being
        // moved or copied out.
        EXPECT_EQ(firstCounter.changes + secondCounter.changes, 0) << step.name;
        // Flipping Active is a real change on each object, so each Counter must see exactly one
        // call from its own object.
        first.setActive(!first.Active());
        second.setActive(!second.Active());
        EXPECT_EQ(firstCounter.changes, 1) << step.name;
        EXPECT_EQ(secondCounter.changes, 1) << step.name;
    }
}

} // namespace
