/*
 * Checks the string tree widget's properties as a user of the widget sees them: the defaults of a
 * new tree, which setters repaint and when, the update and loading brackets that hold painting
 * back, the limits on ranged values, what Assign copies, how the Parent... flags tie a tree to its
 * parent, scaling, font metrics and what destruction raises. Most tests build a TreeWidgetProbe,
 * zero its repaints counter, act, and then read the counter or the getters; TLazyStringTreeWidget
 * is used where nothing is counted. Loops over cases build a new tree for each case, so no state
 * carries from one case to the next. The setter table is parameterised, so each setter reports as
 * a test of its own.
 */
#include "TreeWidgetProbe.h"

#include "controls/vtree/widget/DragImage.h"
#include "platform/draw/Fonts.h"
#include "platform/ui/QtColor.h"
#include "support/PaletteLook.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vtreetest {
namespace {

TEST(TreePropertiesTest, ANewTreeHasTheDeclaredDefaults)
{
    TLazyStringTreeWidget tree;
    // The 200 by 100 size is the base ChangeScale works from further down: 200 * 3 / 2 gives the
    // width 300, and 200 * 2 / 3 gives 133.
    EXPECT_EQ(tree.size(), QSize(200, 100));
    EXPECT_EQ(tree.Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(tree.AnimationDuration(), 200u);
    EXPECT_EQ(tree.AutoExpandDelay(), 1000u);
    EXPECT_EQ(tree.AutoScrollDelay(), 1000u);
    EXPECT_EQ(tree.AutoScrollInterval(), 1u);
    EXPECT_TRUE(tree.Background().isNull());
    EXPECT_EQ(tree.BackgroundOffsetX(), 0);
    EXPECT_EQ(tree.BackgroundOffsetY(), 0);
    EXPECT_EQ(tree.BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_EQ(tree.BottomSpace(), 0u);
    EXPECT_EQ(tree.ButtonFillMode(), TLTButtonFillMode::fmTreeColor);
    EXPECT_EQ(tree.ButtonStyle(), TLTButtonStyle::bsRectangle);
    EXPECT_EQ(tree.ChangeDelay(), 0u);
    EXPECT_EQ(tree.CheckImageKind(), TCheckImageKind::ckSystemDefault);
    EXPECT_TRUE(tree.ClipboardFormats().isEmpty());
    EXPECT_EQ(tree.Color(), platform::clWindow);
    EXPECT_EQ(tree.CustomCheckImages(), nullptr);
    // DefaultNodeHeight and Indent both start at 18, which ChangeScale turns into 27 at 3/2 and 12
    // at 2/3.
    EXPECT_EQ(tree.DefaultNodeHeight(), 18u);
    EXPECT_EQ(tree.DefaultPasteMode(), TLTNodeAttachMode::amAddChildLast);
    EXPECT_EQ(tree.DefaultText(), QStringLiteral("Node"));
    EXPECT_EQ(tree.DragHeight(), 350);
    EXPECT_EQ(tree.DragWidth(), 200);
    EXPECT_EQ(tree.DragImageKind(), TLTDragImageKind::diComplete);
    // The tree's drag picture fades and is less transparent than a new one.
    EXPECT_TRUE(tree.DragImage().Fade());
    EXPECT_EQ(tree.DragImage().Transparency(), 200);
    EXPECT_EQ(tree.DragImage().PreBlendBias(), 0);
    EXPECT_EQ(tree.DragImage().PostBlendBias(), 0);
    EXPECT_EQ(tree.DragOperations(),
              (TEnumSet<TDragOperation, std::uint8_t>{TDragOperation::doCopy, TDragOperation::doMove}));
    EXPECT_EQ(tree.DragType(), TLTDragType::dtOLE);
    EXPECT_EQ(tree.DrawSelectionMode(), TLTDrawSelectionMode::smDottedRectangle);
    EXPECT_EQ(tree.EditDelay(), 1000u);
    EXPECT_TRUE(tree.EmptyListMessage().isEmpty());
    EXPECT_EQ(tree.HintAnimation(), THintAnimationType::hatSystemDefault);
    EXPECT_EQ(tree.HintMode(), TLTHintMode::hmDefault);
    EXPECT_EQ(tree.HotCursor(), 0);
    EXPECT_EQ(tree.Images(), nullptr);
    EXPECT_EQ(tree.IncrementalSearch(), TLTIncrementalSearch::isNone);
    EXPECT_EQ(tree.IncrementalSearchDirection(), TLTSearchDirection::sdForward);
    EXPECT_EQ(tree.IncrementalSearchStart(), TLTSearchStart::ssFocusedNode);
    EXPECT_EQ(tree.IncrementalSearchTimeout(), 1000u);
    EXPECT_EQ(tree.Indent(), 18u);
    EXPECT_EQ(tree.LineMode(), TLTLineMode::lmNormal);
    EXPECT_EQ(tree.LineStyle(), TLTLineStyle::lsDotted);
    EXPECT_EQ(tree.Margin(), 4);
    EXPECT_EQ(tree.NodeAlignment(), TLTNodeAlignment::naProportional);
    EXPECT_EQ(tree.NodeDataSize(), -1);
    EXPECT_EQ(tree.RootNodeCount(), 0u);
    EXPECT_EQ(tree.SelectionBlendFactor(), 128);
    EXPECT_EQ(tree.SelectionCurveRadius(), 0u);
    EXPECT_EQ(tree.StateImages(), nullptr);
    EXPECT_EQ(tree.TextMargin(), 4);
    EXPECT_FALSE(tree.WantTabs());
    EXPECT_EQ(tree.FocusedColumn(), NoColumn);
    EXPECT_TRUE(tree.DoubleBuffered());
    EXPECT_EQ(tree.ScrollBarOptions().ScrollBars(), TScrollStyle::ssBoth);
    EXPECT_FALSE(tree.ScrollBarOptions().AlwaysVisible());
    EXPECT_EQ(tree.ScrollBarOptions().ScrollBarStyle(), TScrollBarStyle::sbmRegular);
    EXPECT_EQ(tree.ScrollBarOptions().HorizontalIncrement(), 20u);
    EXPECT_EQ(tree.ScrollBarOptions().VerticalIncrement(), 20u);
    // dynamic_cast checks the dynamic type behind the reference TreeOptions() returns, so the
    // check fails unless the object is a TStringTreeOptions or derives from it.
    EXPECT_NE(dynamic_cast<TStringTreeOptions *>(&tree.TreeOptions()), nullptr) << "the published options class";
    EXPECT_EQ(tree.StringOptions(),
              (TLTStringOptions{TLTStringOption::toSaveCaptions, TLTStringOption::toAutoAcceptEditChange}));
}

TEST(TreePropertiesTest, TheColourTableStartsWithItsSeventeenDefaults)
{
    TLazyStringTreeWidget tree;
    // expected holds seventeen entries and the loop indexes it up to TLTColors::SlotCount, so the
    // two counts must agree.
    const platform::TColor expected[] = {platform::clBtnShadow,     platform::clHighlight, platform::clHighlight,
                                         platform::clHighlight,     platform::clBtnFace,   platform::clBtnShadow,
                                         platform::clBtnFace,       platform::clBtnFace,   platform::clWindowText,
                                         platform::clHighlight,     platform::clBtnFace,   platform::clHighlight,
                                         platform::clHighlight,     platform::clHighlight, platform::clBtnShadow,
                                         platform::clHighlightText, platform::clBtnFace};
    for (int slot = 0; slot < TLTColors::SlotCount; ++slot)
        EXPECT_EQ(tree.Colors().GetColor(slot), expected[slot]) << slot;
}

// A setter given the value it holds repaints nothing; a new value repaints
// the window once.
struct RepaintingSetter {
    // Becomes the test name's suffix through the generator lambda of INSTANTIATE_TEST_SUITE_P, so
    // each name must be unique and made only of letters, digits and underscores, as GoogleTest
    // requires.
    const char *name;
    std::function<void(TLazyStringTreeWidget &, bool change)> assign;
};

// A picture whose pixels are set: an unfilled one holds what its memory held,
// so that two of them may differ.
QImage backgroundPicture()
{
    // Every call yields the same pixels, so the test's second assign(tree, true) hands over an
    // equal picture, which must count as the value already held.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

const RepaintingSetter repaintingSetters[] = {
    {"Alignment", [](auto &t, bool c) { t.SetAlignment(c ? TAlignment::taCenter : t.Alignment()); }},
    {"Background", [](auto &t, bool c) { t.SetBackground(c ? backgroundPicture() : t.Background()); }},
    {"BackgroundOffsetX", [](auto &t, bool c) { t.SetBackgroundOffset(0, c ? 5 : t.BackgroundOffsetX()); }},
    {"BackgroundOffsetY", [](auto &t, bool c) { t.SetBackgroundOffset(1, c ? 5 : t.BackgroundOffsetY()); }},
    {"ButtonFillMode",
     [](auto &t, bool c) { t.SetButtonFillMode(c ? TLTButtonFillMode::fmShaded : t.ButtonFillMode()); }},
    {"ButtonStyle", [](auto &t, bool c) { t.SetButtonStyle(c ? TLTButtonStyle::bsTriangle : t.ButtonStyle()); }},
    {"Color", [](auto &t, bool c) { t.SetColor(c ? platform::clYellow : t.Color()); }},
    {"Colors",
     [](auto &t, bool c) {
         // The colour is written through the colour table, not through a tree setter, so the
         // repaint has to reach the tree from the table itself.
         t.Colors().SetColor(TLTColors::GridLineColor,
                             c ? platform::clRed : t.Colors().GetColor(TLTColors::GridLineColor));
     }},
    {"EmptyListMessage",
     [](auto &t, bool c) { t.SetEmptyListMessage(c ? QStringLiteral("Nothing") : t.EmptyListMessage()); }},
    {"Indent", [](auto &t, bool c) { t.SetIndent(c ? 20 : t.Indent()); }},
    {"LineMode", [](auto &t, bool c) { t.SetLineMode(c ? TLTLineMode::lmBands : t.LineMode()); }},
    {"LineStyle", [](auto &t, bool c) { t.SetLineStyle(c ? TLTLineStyle::lsSolid : t.LineStyle()); }},
    {"Margin", [](auto &t, bool c) { t.SetMargin(c ? 6 : t.Margin()); }},
    {"NodeAlignment", [](auto &t, bool c) { t.SetNodeAlignment(c ? TLTNodeAlignment::naFromTop : t.NodeAlignment()); }},
    {"SelectionCurveRadius", [](auto &t, bool c) { t.SetSelectionCurveRadius(c ? 3 : t.SelectionCurveRadius()); }},
    {"TextMargin", [](auto &t, bool c) { t.SetTextMargin(c ? 2 : t.TextMargin()); }},
};

// An empty fixture: TestWithParam only fixes the type that GetParam returns.
class RepaintingSetterTest : public ::testing::TestWithParam<RepaintingSetter> {};

TEST_P(RepaintingSetterTest, AnEqualValueRepaintsNothingAndANewOneRepaints)
{
    TreeWidgetProbe tree;
    // Zeroed so that only the three calls below are counted.
    tree.repaints = 0;
    GetParam().assign(tree, false);
    EXPECT_EQ(tree.repaints, 0);
    GetParam().assign(tree, true);
    // At least one, because a single change may be counted more than once.
    EXPECT_GE(tree.repaints, 1);
    const int after = tree.repaints;
    // The value just set is passed again, which is the equal case again after a change: no further
    // repaint may follow.
    GetParam().assign(tree, true);
    EXPECT_EQ(tree.repaints, after);
}

// The lambda turns each entry's name into the parameter suffix, so a failure reads as
// Setters/RepaintingSetterTest.AnEqualValueRepaintsNothingAndANewOneRepaints/Alignment.
INSTANTIATE_TEST_SUITE_P(Setters, RepaintingSetterTest, ::testing::ValuesIn(repaintingSetters),
                         [](const auto &info) { return std::string(info.param.name); });

// A copied colour table repaints once no update is open, and frames the
// expand buttons in the copied line colour.
TEST(TreePropertiesTest, ACopiedColourTableWaitsForTheUpdateAndReframesTheButtons)
{
    // The using declaration makes ButtonBitmaps callable from the test, so the pixels of the
    // expand buttons can be read.
    struct Tree : TreeWidgetProbe {
        using TreeWidgetProbe::ButtonBitmaps;
    };
    Tree source;
    // The source gets red tree lines, and pixel (0, 0) of the Plus bitmap is expected to be pure
    // red, so the button's frame is drawn in TreeLineColor.
    source.Colors().SetColor(TLTColors::TreeLineColor, platform::clRed);
    // One pass runs inside an open BeginUpdate and one runs without it.
    for (const bool updating : {true, false}) {
        SCOPED_TRACE(updating);
        Tree tree;
        if (updating)
            tree.BeginUpdate();
        tree.repaints = 0;
        tree.SetColors(source.Colors());
        // Without an update there is exactly one repaint; while one is open there is none.
        EXPECT_EQ(tree.repaints, updating ? 0 : 1);
        // Checked before EndUpdate: the bitmaps are rebuilt at once, even when the repaint has to
        // wait.
        EXPECT_EQ(tree.ButtonBitmaps().Plus.pixel(0, 0), qRgb(255, 0, 0));
        if (updating) {
            tree.EndUpdate();
            // Closing the bracket delivers the repaint that was held back.
            EXPECT_GE(tree.repaints, 1);
        }
    }
}

TEST(TreePropertiesTest, ImageListsRepaintOnlyWhenAnotherListIsAssigned)
{
    TreeWidgetProbe tree;
    platform::TImageList images(16, 16);
    // This first round installs the list, so the second round below passes the same pointer again.
    tree.SetImages(&images);
    tree.SetStateImages(&images);
    tree.SetCustomCheckImages(&images);
    // Zeroed after the first round, so only the repeated assignments are counted.
    tree.repaints = 0;
    tree.SetImages(&images);
    tree.SetStateImages(&images);
    tree.SetCustomCheckImages(&images);
    EXPECT_EQ(tree.repaints, 0);
}

TEST(TreePropertiesTest, AShownTreePaintsNothingWhileAnUpdateIsOpen)
{
    TreeWidgetProbe tree;
    // On a shown tree, BeginUpdate turns Qt's updatesEnabled off. Brackets nest, and only the
    // outermost EndUpdate turns it back on.
    tree.BeginUpdate();
    EXPECT_FALSE(tree.updatesEnabled());
    tree.BeginUpdate();
    tree.EndUpdate();
    EXPECT_FALSE(tree.updatesEnabled()) << "the outer bracket is still open";
    tree.EndUpdate();
    EXPECT_TRUE(tree.updatesEnabled());

    // Once the tree is hidden, BeginUpdate leaves updatesEnabled as it is.
    tree.hide();
    tree.BeginUpdate();
    EXPECT_TRUE(tree.updatesEnabled()) << "a hidden tree keeps its painting";
    tree.EndUpdate();

    tree.show();
    tree.BeginUpdate();
    // If the tree is hidden while a bracket is open, the closing EndUpdate still turns
    // updatesEnabled back on.
    tree.hide();
    tree.EndUpdate();
    EXPECT_TRUE(tree.updatesEnabled()) << "hidden inside the bracket, it paints once shown";
}

TEST(TreePropertiesTest, ALoadingTreeStoresWithoutRepainting)
{
    TreeWidgetProbe tree;
    // No EndLoading follows, so for the rest of the test the setters store values without
    // repainting, as the Margin read back shows.
    tree.BeginLoading();
    tree.repaints = 0;
    tree.SetMargin(9);
    tree.SetTextMargin(9);
    tree.SetAlignment(TAlignment::taRightJustify);
    EXPECT_EQ(tree.repaints, 0);
    EXPECT_EQ(tree.Margin(), 9);
}

TEST(TreePropertiesTest, AnimationDurationSwitchesAnimatedTogglingOffAndOn)
{
    TLazyStringTreeWidget tree;
    tree.TreeOptions().SetAnimationOptions(TLTAnimationOption::toAnimatedToggle);
    // A duration of 0 removes toAnimatedToggle from the animation options.
    tree.SetAnimationDuration(0);
    EXPECT_FALSE(tree.TreeOptions().AnimationOptions().contains(TLTAnimationOption::toAnimatedToggle));
    // A duration that is not zero puts toAnimatedToggle back, although the caller never sets it
    // again.
    tree.SetAnimationDuration(150);
    EXPECT_TRUE(tree.TreeOptions().AnimationOptions().contains(TLTAnimationOption::toAnimatedToggle));
}

TEST(TreePropertiesTest, ValuesOutsideTheirRangeAreLimited)
{
    TreeWidgetProbe tree;
    PLazyNode node = tree.addNodes(1);
    // The vertical alignment is limited to 100, so 250 reads back as 100.
    tree.SetVerticalAlignment(node, 250);
    EXPECT_EQ(tree.GetVerticalAlignment(node), 100);
    // AutoScrollInterval is held within 1 to 1000: 0 gives 1 and 5000 gives 1000.
    tree.SetAutoScrollInterval(0);
    EXPECT_EQ(tree.AutoScrollInterval(), 1u);
    tree.SetAutoScrollInterval(5000);
    EXPECT_EQ(tree.AutoScrollInterval(), 1000u);
    // Scroll increments are held within 1 to 10000: 0 gives 1 and 20000 gives 10000.
    tree.ScrollBarOptions().SetVerticalIncrement(0);
    EXPECT_EQ(tree.ScrollBarOptions().VerticalIncrement(), 1u);
    tree.ScrollBarOptions().SetHorizontalIncrement(20000);
    EXPECT_EQ(tree.ScrollBarOptions().HorizontalIncrement(), 10000u);
}

TEST(TreePropertiesTest, DoubleBufferingCannotBeSwitchedOff)
{
    TLazyStringTreeWidget tree;
    // The false is ignored, and the getter still reports double buffering.
    tree.SetDoubleBuffered(false);
    EXPECT_TRUE(tree.DoubleBuffered());
}

TEST(TreePropertiesTest, AssignTakesTheListedSettingsAndAsManyFreshNodes)
{
    TreeWidgetProbe source;
    // Only the count of these nodes is checked on the target: three root nodes.
    source.addNodes(3);
    source.SetIndent(30);
    source.SetMargin(7);
    source.SetEmptyListMessage(QStringLiteral("Empty"));
    source.SetSelectionBlendFactor(40);
    source.SetTextMargin(9);  // not among the assigned settings
    source.SetWantTabs(true); // nor this
    source.SetBiDiMode(TBiDiMode::bdRightToLeft);
    source.SetDragMode(TDragMode::dmAutomatic);
    source.SetShowHint(!source.ShowHint());
    source.setFocusPolicy(Qt::ClickFocus); // Tab passes it by
    source.setMinimumSize(60, 40);
    source.setMaximumSize(600, 400);
    TreeWidgetProbe target;
    target.Assign(source);
    // Qt::ClickFocus lacks the TabFocus bit, so a copied ClickFocus policy tests false against
    // TabFocus and true against ClickFocus.
    EXPECT_FALSE(target.focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(target.focusPolicy() & Qt::ClickFocus);
    EXPECT_EQ(target.minimumSize(), QSize(60, 40));
    EXPECT_EQ(target.maximumSize(), QSize(600, 400));
    EXPECT_EQ(target.BiDiMode(), TBiDiMode::bdRightToLeft);
    EXPECT_EQ(target.DragMode(), TDragMode::dmAutomatic);
    EXPECT_EQ(target.ShowHint(), source.ShowHint());
    EXPECT_EQ(target.Indent(), 30u);
    EXPECT_EQ(target.Margin(), 7);
    EXPECT_EQ(target.EmptyListMessage(), QStringLiteral("Empty"));
    EXPECT_EQ(target.SelectionBlendFactor(), 40);
    EXPECT_EQ(target.RootNodeCount(), 3u);
    // TextMargin keeps the default of 4 and WantTabs stays false, because neither is copied.
    EXPECT_EQ(target.TextMargin(), 4);
    EXPECT_FALSE(target.WantTabs());
    // A reading direction the source takes from its parent (ParentBiDiMode)
    // the copy takes from its own.
    TreeWidgetProbe inheriting;
    // Assigning a new tree clears the copy's WA_SetLayoutDirection. That attribute is Qt's mark
    // for a direction set on the widget itself, so without it the layout direction follows the
    // copy's own parent again and reads as left to right.
    target.Assign(inheriting);
    EXPECT_FALSE(target.testAttribute(Qt::WA_SetLayoutDirection));
    EXPECT_EQ(target.BiDiMode(), TBiDiMode::bdLeftToRight);
    // Whether the window shows, either way.
    source.hide();
    // The target's visibility follows the source's in both directions: a hidden source hides it
    // and a shown source shows it.
    target.Assign(source);
    EXPECT_TRUE(target.isHidden());
    source.show();
    target.Assign(source);
    EXPECT_FALSE(target.isHidden());
}

TEST(TreePropertiesTest, AReadOnlyTreeTakesNothingFromAssign)
{
    TreeWidgetProbe source;
    source.SetIndent(30);
    TreeWidgetProbe target;
    // misc is a copy, so toReadOnly reaches the tree only through SetMiscOptions.
    TLTMiscOptions misc = target.TreeOptions().MiscOptions();
    misc.include(TLTMiscOption::toReadOnly);
    target.TreeOptions().SetMiscOptions(misc);
    target.Assign(source);
    // Indent keeps its default of 18 rather than the source's 30, so Assign took nothing.
    EXPECT_EQ(target.Indent(), 18u);
}

// The font follows the parent's while ParentFont holds (a new tree's case):
// the tree made inside the parent, a later font of the parent, and the
// parent's font again once the flag is set back; a font of its own ends it.
TEST(TreePropertiesTest, ParentFontFollowsTheParentsFontUntilTheTreeGetsItsOwn)
{
    QWidget parent;
    parent.setFont(platform::makeFont(QStringLiteral("Liberation Mono"), 12));
    // Built inside the parent, the tree takes the parent's 12-point font at once.
    TLazyStringTreeWidget tree(&parent);
    EXPECT_TRUE(tree.ParentFont());
    EXPECT_EQ(tree.TreeFont().Name(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(tree.TreeFont().Size(), 12);
    // Changing only the parent's font reaches the tree without any call on the tree.
    parent.setFont(platform::makeFont(QStringLiteral("DejaVu Serif"), 10, {.bold = true}));
    EXPECT_EQ(tree.TreeFont().Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(tree.TreeFont().Size(), 10);
    EXPECT_TRUE(tree.TreeFont().Style().bold);
    platform::TFont own;
    own.setName(QStringLiteral("Tahoma"));
    // A font of its own clears ParentFont, so the parent's next font leaves the tree's Tahoma in
    // place.
    tree.SetTreeFont(own);
    EXPECT_FALSE(tree.ParentFont());
    parent.setFont(platform::makeFont(QStringLiteral("Liberation Sans"), 9));
    EXPECT_EQ(tree.TreeFont().Name(), QStringLiteral("Tahoma"));
    // Setting the flag again reads the parent's current font, the 9-point Liberation Sans, not the
    // font the parent had when the flag was cleared.
    tree.SetParentFont(true);
    EXPECT_EQ(tree.TreeFont().Name(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(tree.TreeFont().Size(), 9);
}

// ParentColor (off in a new tree): the tree's colour is the parent's
// background under a light and a dark palette; a colour of its own ends it.
TEST(TreePropertiesTest, ParentColorTakesTheParentsBackgroundUnderEitherPalette)
{
    QWidget parent;
    TLazyStringTreeWidget tree(&parent);
    EXPECT_FALSE(tree.ParentColor());
    EXPECT_EQ(tree.Color(), platform::clWindow);
    // From here on, the tree's colour reads the parent's QPalette::Window colour.
    tree.SetParentColor(true);
    QPalette light = parent.palette();
    light.setColor(QPalette::Window, QColor(0xE0, 0xD0, 0xC0));
    parent.setPalette(light);
    EXPECT_EQ(tree.Color(), platform::RGB(0xE0, 0xD0, 0xC0));
    {
        // dark exists only inside the braces. A default-constructed QPalette is the application's
        // palette, and the test expects it to carry darkPalette's window colour while dark exists.
        const testsupport::PaletteLook dark(testsupport::darkPalette());
        parent.setPalette(QPalette());
        EXPECT_EQ(tree.Color(), platform::fromQColor(testsupport::darkPalette().color(QPalette::Window)));
    }
    // SetColor clears ParentColor, so the parent's later palette change leaves the colour yellow.
    tree.SetColor(platform::clYellow);
    EXPECT_FALSE(tree.ParentColor());
    parent.setPalette(light);
    EXPECT_EQ(tree.Color(), platform::clYellow);
}

// ShowHint and Ctl3D read the nearest parent that holds the setting while
// their Parent... flag holds (a new tree's case); a value of the tree's own
// other than the one read ends the flag, and setting it again reads the
// parent's.
TEST(TreePropertiesTest, ParentShowHintAndParentCtl3DReadTheParentsSetting)
{
    struct Case {
        const char *name;
        // value and parentFlag read a setting and its flag; set and setParentFlag write them.
        std::function<bool(const TLazyStringTreeWidget &)> value, parentFlag;
        std::function<void(TLazyStringTreeWidget &, bool)> set, setParentFlag;
    };
    const Case cases[] = {
        {"ShowHint", [](auto &t) { return t.ShowHint(); }, [](auto &t) { return t.ParentShowHint(); },
         [](auto &t, bool v) { t.SetShowHint(v); }, [](auto &t, bool v) { t.SetParentShowHint(v); }},
        {"Ctl3D", [](auto &t) { return t.Ctl3D(); }, [](auto &t) { return t.ParentCtl3D(); },
         [](auto &t, bool v) { t.SetCtl3D(v); }, [](auto &t, bool v) { t.SetParentCtl3D(v); }},
    };
    for (const Case &c : cases) {
        QWidget form;
        // The setting lives as a dynamic Qt property on the form. The panel in between holds none,
        // so the tree is expected to find it two levels up.
        form.setProperty(c.name, false);
        QWidget panel(&form);
        TLazyStringTreeWidget tree(&panel);
        EXPECT_TRUE(c.parentFlag(tree)) << c.name;
        EXPECT_FALSE(c.value(tree)) << c.name;
        form.setProperty(c.name, true);
        EXPECT_TRUE(c.value(tree)) << c.name;
        // Setting the value the tree already reads keeps the flag; only a different value, the
        // false below, clears it.
        c.set(tree, true);
        EXPECT_TRUE(c.parentFlag(tree)) << c.name << ": the value read, nothing of its own";
        c.set(tree, false);
        EXPECT_FALSE(c.parentFlag(tree)) << c.name;
        EXPECT_FALSE(c.value(tree)) << c.name;
        // The flag, once set again, reads the form's current true.
        c.setParentFlag(tree, true);
        EXPECT_TRUE(c.value(tree)) << c.name;
    }
}

// Assign takes the four Parent... flags after the values they govern, but
// ShowHint after its flag: a flag that is set takes the copy's own parent's
// value, unless the source's ShowHint then differs from it. The menu goes
// with them.
TEST(TreePropertiesTest, AssignTakesTheParentFlagsAndTheMenu)
{
    QWidget parent;
    parent.setFont(platform::makeFont(QStringLiteral("Liberation Mono"), 12));
    parent.setProperty("ShowHint", false);
    parent.setProperty("Ctl3D", false);
    TreeWidgetProbe source; // a font of its own, no parent
    source.SetParentColor(true);
    source.SetParentShowHint(false);
    source.SetParentCtl3D(false);
    QMenu menu;
    source.SetPopupMenu(&menu);
    TLazyStringTreeWidget target(&parent);
    // The source's ParentShowHint and ParentCtl3D are off, so the target keeps them off and takes
    // the source's own true values, although its parent holds false for both. ParentColor comes
    // across set.
    target.Assign(source);
    EXPECT_EQ(target.PopupMenu(), &menu);
    EXPECT_TRUE(target.ParentColor());
    EXPECT_FALSE(target.ParentFont());
    EXPECT_EQ(target.TreeFont().Name(), QStringLiteral("Verdana"));
    EXPECT_FALSE(target.ParentShowHint());
    EXPECT_FALSE(target.ParentCtl3D());
    EXPECT_TRUE(target.ShowHint());
    EXPECT_TRUE(target.Ctl3D());
    TLazyStringTreeWidget inheriting;
    // The new tree has ParentFont, ParentCtl3D and ParentShowHint set and ParentColor off. The set
    // flags then read the target's own parent: Liberation Mono and Ctl3D false. ShowHint follows
    // its flag: the flag first reads the parent's false, then the source's true differs and clears
    // the flag again.
    target.Assign(inheriting);
    EXPECT_EQ(target.PopupMenu(), nullptr);
    EXPECT_FALSE(target.ParentColor());
    EXPECT_TRUE(target.ParentFont());
    EXPECT_EQ(target.TreeFont().Name(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(target.ParentCtl3D());
    EXPECT_FALSE(target.Ctl3D());
    EXPECT_FALSE(target.ParentShowHint());
    EXPECT_TRUE(target.ShowHint());
    // With the parent's ShowHint now true, the same Assign finds no difference and leaves
    // ParentShowHint set.
    parent.setProperty("ShowHint", true);
    target.Assign(inheriting);
    EXPECT_TRUE(target.ParentShowHint());
}

// TabOrder is the tree's place among its parent's child windows in the
// order Tab visits them; Assign gives the copy the source's place among its
// own parent's.
TEST(TreePropertiesTest, TabOrderPlacesTheTreeInItsParentsFocusChain)
{
    QWidget form;
    QLineEdit first(&form);
    TLazyStringTreeWidget source(&form);
    QLineEdit last(&form);
    // The source is the second of form's three children, which is index 1.
    EXPECT_EQ(source.TabOrder(), 1);
    QWidget other;
    TLazyStringTreeWidget target(&other);
    QLineEdit a(&other);
    QLineEdit b(&other);
    // The next of other's children that Tab reaches after w.
    const auto nextSibling = [&other](QWidget *w) {
        // Follows Qt's focus chain from w and skips every widget whose parent is not other. It
        // stops at a direct child or at other itself, so a chain that wraps around ends at other.
        do
            w = w->nextInFocusChain();
        while (w->parentWidget() != &other && w != &other);
        return w;
    };
    // The target was created before a and b, so it comes first.
    EXPECT_EQ(target.TabOrder(), 0);
    target.Assign(source);
    // The source's index 1 puts the target between a and b, as the two walks confirm.
    EXPECT_EQ(target.TabOrder(), 1);
    EXPECT_EQ(nextSibling(&a), &target);
    EXPECT_EQ(nextSibling(&target), &b);
    // 9 lies past the last place, so the tree lands at the last index, 2, after b.
    target.SetTabOrder(9);
    EXPECT_EQ(target.TabOrder(), 2);
    EXPECT_EQ(nextSibling(&b), &target);
    TLazyStringTreeWidget alone;
    // A tree without a parent reports -1.
    EXPECT_EQ(alone.TabOrder(), -1);
}

// Scaling the window by M / D scales the header (its height, its own font and
// its columns' widths), the default node height and the indent with
// toAutoChangeScale, and the window's size and font in any case.
TEST(TreePropertiesTest, ChangeScaleScalesHeaderRowsIndentSizeAndFont)
{
    struct Case {
        const char *name;
        bool autoChangeScale;
        int m, d;
        int headerHeight, firstColumn, nodeHeight, indent, width, fontHeight;
    };
    // At 3/2 the header's 19 becomes 28.5, rounded to 29; the column's 50 becomes 75, and rows and
    // indent go from 18 to 27. The width goes from 200 to 300, and the font height from -11 to
    // -16.5, rounded to -17. At 2/3 the values are 13, 33, 12, 12, 133 and -7. Results round to
    // the nearest value, with halves going away from zero; without the option only the width and
    // the font change.
    const Case cases[] = {
        {"three halves", true, 3, 2, 29, 75, 27, 27, 300, -17},
        {"without toAutoChangeScale", false, 3, 2, 19, 50, 18, 18, 300, -17},
        {"one to one", true, 4, 4, 19, 50, 18, 18, 200, -11},
        {"two thirds", true, 2, 3, 13, 33, 12, 12, 133, -7},
    };
    for (const Case &c : cases) {
        TreeWidgetProbe tree;
        TLTHeader &header = *tree.Header();
        header.Columns().Add().SetWidth(50);
        header.SetOptions(header.Options() + TLTHeaderOption::hoVisible);
        TLTAutoOptions autoOptions = tree.TreeOptions().AutoOptions();
        if (c.autoChangeScale)
            autoOptions.include(TLTAutoOption::toAutoChangeScale);
        else
            autoOptions.exclude(TLTAutoOption::toAutoChangeScale);
        tree.TreeOptions().SetAutoOptions(autoOptions);
        tree.ChangeScale(c.m, c.d);
        EXPECT_EQ(header.Height(), c.headerHeight) << c.name;
        EXPECT_EQ(header.Columns()[0].Width(), c.firstColumn) << c.name;
        EXPECT_EQ(tree.DefaultNodeHeight(), unsigned(c.nodeHeight)) << c.name;
        EXPECT_EQ(tree.Indent(), unsigned(c.indent)) << c.name;
        EXPECT_EQ(tree.width(), c.width) << c.name;
        EXPECT_EQ(tree.TreeFont().Height(), c.fontHeight) << c.name;
    }
    // Only what the scaling flags name scales with the window.
    TreeWidgetProbe tree;
    // With sfWidth alone, 2/1 doubles the width to 400, keeps the height at 100, and leaves the
    // header height of 19 and the font height of -11 a new tree has.
    tree.SetScalingFlags({TScalingFlag::sfWidth});
    tree.ChangeScale(2, 1);
    EXPECT_EQ(tree.size(), QSize(400, 100));
    EXPECT_EQ(tree.Header()->Height(), 19);
    EXPECT_EQ(tree.TreeFont().Height(), -11);
}

// With toAutoChangeScale a new font makes new rows at least a line of it
// high; the rows that exist keep their height.
TEST(TreePropertiesTest, ANewFontMakesNewRowsAtLeastALineOfItHigh)
{
    for (const bool autoChangeScale : {true, false}) {
        TreeWidgetProbe tree;
        TLTAutoOptions options = tree.TreeOptions().AutoOptions();
        if (autoChangeScale)
            options.include(TLTAutoOption::toAutoChangeScale);
        else
            options.exclude(TLTAutoOption::toAutoChangeScale);
        tree.TreeOptions().SetAutoOptions(options);
        PLazyNode old = tree.addNodes(1);
        platform::TFont large;
        // large copies the tree's font first, so the height is the only difference.
        large.Assign(tree.TreeFont());
        large.setHeight(-30);
        tree.SetTreeFont(large);
        platform::TCanvas canvas;
        canvas.Font().Assign(large);
        // The expected line height is the canvas's TextHeight in the same -30 font.
        const unsigned line = unsigned(canvas.TextHeight(QStringLiteral("Tg")));
        EXPECT_EQ(tree.DefaultNodeHeight(), autoChangeScale ? line : 18u) << autoChangeScale;
        // The node made before the font change keeps 18 in both passes; only the child added
        // afterwards takes the new default.
        EXPECT_EQ(tree.GetNodeHeight(old), 18u);
        EXPECT_EQ(tree.GetNodeHeight(tree.AddChild(nullptr)), autoChangeScale ? line : 18u);
    }
}

// Destroying a tree cancels its open edit (OnEditCancelled), frees the
// nodes' data through OnFreeNode and tells the application nothing else: a
// handler may hold what its owner destroys before the tree.
TEST(TreePropertiesTest, DestroyingATreeRaisesOnlyTheEditsCancelAndOnFreeNode)
{
    std::vector<std::string> raised;
    // Held on the heap so that reset() can destroy the tree at a chosen point, after the handlers
    // are attached.
    auto tree = std::make_unique<TreeWidgetProbe>();
    tree->resize(120, 60);
    tree->Header()->Columns().Add().SetWidth(300);
    tree->Header()->SetOptions(tree->Header()->Options() + TLTHeaderOption::hoVisible);
    // Forty rows in a 120 by 60 window under a visible 300-pixel column, with the last node
    // focused, selected and open in an editor, then scrolled and painted. This leaves state whose
    // teardown could raise most of the handlers below.
    PLazyNode last = tree->addNodes(40);
    tree->SetFocusedNode(last);
    tree->SetSelected(last, true);
    tree->TreeOptions().SetMiscOptions(tree->TreeOptions().MiscOptions() + TLTMiscOption::toEditable);
    ASSERT_TRUE(tree->EditNode(last, 0));
    tree->SetOffsetY(-200);
    tree->repaint();
    // record returns a handler that accepts any arguments and appends the name, so one helper fits
    // every event that returns nothing.
    auto record = [&raised](const char *name) { return [&raised, name](auto &&...) { raised.push_back(name); }; };
    int freed = 0;
    tree->OnFreeNode = [&freed](TreeSender, PLazyNode) { ++freed; };
    tree->OnChange = record("OnChange");
    tree->OnStructureChange = record("OnStructureChange");
    tree->OnUpdating = record("OnUpdating");
    // OnShowScrollBar must return a bool, so it needs a lambda of its own.
    tree->OnShowScrollBar = [&raised](TreeSender, int, bool) {
        raised.push_back("OnShowScrollBar");
        return true;
    };
    tree->OnScroll = record("OnScroll");
    tree->OnBeforePaint = record("OnBeforePaint");
    tree->OnAfterPaint = record("OnAfterPaint");
    tree->OnFocusChanging = record("OnFocusChanging");
    tree->OnFocusChanged = record("OnFocusChanged");
    tree->OnRemoveFromSelection = record("OnRemoveFromSelection");
    tree->OnStateChange = record("OnStateChange");
    tree->OnColumnResize = record("OnColumnResize");
    tree->OnHotChange = record("OnHotChange");
    tree->OnMouseLeave = record("OnMouseLeave");
    tree->OnEdited = record("OnEdited");
    tree->OnEditCancelled = record("OnEditCancelled");
    tree->OnNewText = record("OnNewText");
    int initialised = 0;
    // Counted before destruction: the nodes whose States hold vsInitialized. freed must match this
    // count, so OnFreeNode runs once for each initialised node.
    for (PLazyNode node = tree->GetFirstNoInit(); node; node = tree->GetNextNoInit(node))
        initialised += node->States.contains(TLazyNodeState::vsInitialized) ? 1 : 0;
    // Destroys the tree with every handler still attached.
    tree.reset();
    EXPECT_EQ(raised, std::vector<std::string>{"OnEditCancelled"});
    // Guards against a vacuous pass: with no initialised nodes, freed == initialised would hold
    // with nothing freed.
    EXPECT_GT(initialised, 0);
    EXPECT_EQ(freed, initialised);
}

// Every paint option is read as the rows are drawn: a live tree repaints
// whichever one comes or goes, a loading one only stores it.
TEST(TreePropertiesTest, EveryPaintOptionRepaintsALiveTreeAndNotALoadingOne)
{
    // Every integer from 0 up to toShowFilteredNodes is cast to an option, so the enum's values
    // must run without gaps up to that last one.
    for (int bit = 0; bit <= int(TLTPaintOption::toShowFilteredNodes); ++bit) {
        const auto option = TLTPaintOption(bit);
        TreeWidgetProbe tree;
        tree.addNodes(3);
        const TLTPaintOptions before = tree.TreeOptions().PaintOptions();
        tree.repaints = 0;
        // Flips the one option: it is removed if present and added if absent.
        tree.TreeOptions().SetPaintOptions(before.contains(option) ? before - option : before + option);
        EXPECT_GE(tree.repaints, 1) << "option " << bit << " changed";
        tree.repaints = 0;
        // Restoring the original set must repaint as well.
        tree.TreeOptions().SetPaintOptions(before);
        EXPECT_GE(tree.repaints, 1) << "option " << bit << " changed back";

        // A separate tree under BeginLoading gets the same flip and must not repaint.
        TreeWidgetProbe loading;
        loading.BeginLoading();
        loading.repaints = 0;
        loading.TreeOptions().SetPaintOptions(before.contains(option) ? before - option : before + option);
        EXPECT_EQ(loading.repaints, 0) << "option " << bit << " while loading";
    }
}

// The bars' arrows step by the increments the options hold when they are
// clicked, also after the tree was made.
TEST(TreePropertiesTest, ScrollBarArrowsStepByTheCurrentIncrements)
{
    TreeWidgetProbe tree;
    // 40 rows and a 600-pixel column in a 200-pixel window give both bars a range.
    // UpdateScrollBars(true) sets the bars up before the increments change.
    tree.addNodes(40);
    tree.Header()->Columns().Add().SetWidth(600);
    tree.Header()->SetOptions(tree.Header()->Options() + TLTHeaderOption::hoVisible);
    tree.UpdateScrollBars(true);
    // These increments are set after the bars exist, and the arrows must still use them.
    tree.ScrollBarOptions().SetVerticalIncrement(7);
    tree.ScrollBarOptions().SetHorizontalIncrement(11);
    tree.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The offset is the negated scroll position, so one step down moves OffsetY to -7.
    EXPECT_EQ(tree.OffsetY(), -7);
    tree.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // A step down followed by a step up returns to -7.
    tree.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(tree.OffsetY(), -7);
    tree.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(tree.OffsetX(), -11);
    tree.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // A step right followed by a step left returns OffsetX to 0.
    EXPECT_EQ(tree.OffsetX(), 0);
}

} // namespace
} // namespace vtreetest
