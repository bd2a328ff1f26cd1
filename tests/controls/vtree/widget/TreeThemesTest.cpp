// The tree's themed looks: the theme states the options and a change of
// style give, and each themed part equal to what the style draws for the
// same element, state and rectangle.
#include "TreePixels.h"
#include "TreeWidgetProbe.h"
#include "controls/vtree/widget/HeaderPainting.h"
#include "support/FakeThemeLibrary.h"
#include "support/ThemedLook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace vtreetest {
namespace {

using S = QStyle::StateFlag;
using testsupport::ThemedLook;
using enum TLTLineType;

// Lifts three members of the probe into its public part so the tests can call them directly; it
// adds no state of its own.
class ThemeProbe : public TreeWidgetProbe {
public:
    using TreeWidgetProbe::ApplyTextFontColors;
    using TreeWidgetProbe::UsesExplorerTheme;
    using TreeWidgetProbe::UsesThemes;
};

// What the style draws for a primitive element in a state, into rect of an
// image that holds background.
template <typename Option>
QImage styleDrawn(const QWidget &window, QImage background, QStyle::PrimitiveElement element, const QRect &rect,
                  QStyle::State state)
{
    // background arrives by value, so the drawing lands on this function's own copy and the
    // caller's image is left as it was.
    QPainter painter(&background);
    // Option lets a caller hand the style the option class an element is drawn with, as
    // QStyleOptionButton for PE_IndicatorCheckBox in the check box test.
    const auto option = testsupport::styleOption<Option>(window, rect, state);
    QApplication::style()->drawPrimitive(element, &option, &painter, &window);
    return background;
}

// A fully transparent premultiplied image, so a glyph drawn into it compares with the tree's
// button images without any background colour mixed in.
QImage clearImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A white header cell of 80 x 22 with the style's section face in state.
QImage headerSection(const QWidget &window, QStyle::State state)
{
    // The 80 x 22 white cell matches the rectangle and white fill the header tests give
    // PaintHeaderColumn, so both sides start from the same pixels.
    QImage image(80, 22, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionHeader option;
    option.initFrom(&window);
    option.rect = QRect(0, 0, 80, 22);
    option.state = state;
    option.orientation = Qt::Horizontal;
    QApplication::style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, &window);
    return image;
}

// Every glyph is drawn enabled and with children over the whole image from its origin; state only
// adds to that, such as State_Open for a minus.
QImage branchGlyph(const QWidget &window, QSize size, QStyle::State state)
{
    return styleDrawn<QStyleOption>(window, clearImage(size), QStyle::PE_IndicatorBranch, QRect(QPoint(), size),
                                    S::State_Enabled | S::State_Children | state);
}

// Checks the four expand buttons the themed tree builds against the style's branch indicator, once
// with the plain tree look and once with the explorer look.
TEST(TreeThemesTest, ThemedButtonsAreTheStylesBranchGlyphsHotOnesWithTheExplorerTheme)
{
    const ThemedLook themed;
    for (const bool explorer : {false, true}) {
        SCOPED_TRACE(explorer ? "explorer" : "tree view");
        ThemeProbe tree;
        if (explorer)
            setPaint(tree, TLTPaintOption::toUseExplorerTheme);
        EXPECT_TRUE(tree.UsesThemes());
        EXPECT_EQ(tree.UsesExplorerTheme(), explorer);
        const TButtonBitmaps &b = tree.ButtonBitmaps();
        const int small = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
        // The plain look keeps 9 x 9 buttons; the explorer look takes the style's small icon size,
        // so with a 16 pixel metric the buttons are 16 x 16.
        const QSize size = explorer ? QSize(small, small) : QSize(9, 9);
        ASSERT_EQ(b.Plus.size(), size);
        EXPECT_EQ(b.Plus, branchGlyph(tree, size, {}));
        EXPECT_EQ(b.Minus, branchGlyph(tree, size, S::State_Open));
        // Only the explorer look has a distinct hot glyph; in the plain look the hot state adds
        // nothing, so HotPlus must equal Plus.
        const QStyle::State hot = explorer ? S::State_MouseOver : S::State_None;
        EXPECT_EQ(b.HotPlus, branchGlyph(tree, size, hot));
        EXPECT_EQ(b.SelectedHotMinus, branchGlyph(tree, size, hot | S::State_Open));
    }
}

// Whether the tree is themed follows the application style: a ThemedLook held in the inner block
// switches the themed look on, and when it goes out of scope the same tree must return to its
// classic buttons and to a paint equal, pixel for pixel, to the one taken before.
TEST(TreeThemesTest, AChangeOfStyleBringsTheThemedLookAndTakesItAway)
{
    ThemeProbe tree;
    PLazyNode node = tree.addNodes(1);
    tree.SetHasChildren(node, true);
    const QImage classicButton = tree.ButtonBitmaps().Plus;
    const QImage classic = tree.paintToImage();
    // Taken before any ThemedLook exists, so classic and classicButton hold the unthemed look to
    // compare against afterwards.
    EXPECT_FALSE(tree.UsesThemes()) << "themes are off in the suites";
    {
        const ThemedLook themed;
        EXPECT_TRUE(tree.UsesThemes());
        EXPECT_EQ(tree.ButtonBitmaps().Plus, branchGlyph(tree, QSize(9, 9), {}));
        EXPECT_NE(tree.paintToImage(), classic);
    }
    EXPECT_FALSE(tree.UsesThemes());
    EXPECT_EQ(tree.ButtonBitmaps().Plus, classicButton);
    EXPECT_EQ(tree.paintToImage(), classic) << "the classic look comes back whole";
}

// A palette change must rebuild the themed buttons from the new colours and repaint the tree.
TEST(TreeThemesTest, APaletteChangeDrawsTheThemedButtonsInTheNewColours)
{
    const ThemedLook themed;
    ThemeProbe tree;
    const QImage before = tree.ButtonBitmaps().Plus;
    QPalette palette = tree.palette();
    // Text, window text and button text all turn red, so whichever of these roles the style draws
    // the glyph with, the glyph changes.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, Qt::red);
    // Reset here so that only repaints caused by setPalette are counted; the probe's Invalidate
    // override raises this counter.
    tree.repaints = 0;
    tree.setPalette(palette);
    EXPECT_NE(tree.ButtonBitmaps().Plus, before);
    EXPECT_EQ(tree.ButtonBitmaps().Plus, branchGlyph(tree, QSize(9, 9), {}));
    EXPECT_GT(tree.repaints, 0);
}

TEST(TreeThemesTest, ThemeOptionsAndTheThemeServicesGiveTheThemeStates)
{
    const ThemedLook themed;
    // aware stands for toThemeAware, explorer for toUseExplorerTheme and themesOn for the
    // platform's theme switch; the last two fields are the states expected. Traced through the
    // rows, themes need both aware and themesOn, and the explorer theme needs those plus explorer:
    // {false, true, true} gives no theme at all.
    const struct {
        bool aware, explorer, themesOn;
        bool useThemes, useExplorer;
    } cases[] = {
        {true, false, true, true, false},  {true, true, true, true, true},     {false, true, true, false, false},
        {true, true, false, false, false}, {false, false, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.aware << c.explorer << c.themesOn);
        platform::setThemesEnabled(c.themesOn);
        ThemeProbe tree;
        TLTPaintOptions options = tree.TreeOptions().PaintOptions();
        // Both theme options are removed first so that only this case's choices count, whatever
        // the default paint options hold.
        options -= {TLTPaintOption::toThemeAware, TLTPaintOption::toUseExplorerTheme};
        if (c.aware)
            options.include(TLTPaintOption::toThemeAware);
        if (c.explorer)
            options.include(TLTPaintOption::toUseExplorerTheme);
        tree.TreeOptions().SetPaintOptions(options);
        EXPECT_EQ(tree.UsesThemes(), c.useThemes);
        EXPECT_EQ(tree.UsesExplorerTheme(), c.useExplorer);
        // Themes are switched back on at the end of every case, so a case that turned them off
        // does not leak into the next one or into later tests.
        platform::setThemesEnabled(true);
    }
}

TEST(TreeThemesTest, ThemedTreesDropTheirLinesWhenAskedAndExplorerParentsStandAlone)
{
    // Each call sets the platform's theme switch, builds a fresh tree with a shown root plus the
    // given options, and takes the line image of the last of two top-level nodes, which has
    // children.
    const auto lineImage = [](bool themes, TLTPaintOptions add) {
        platform::setThemesEnabled(themes);
        ThemeProbe tree;
        setPaint(tree, add + TLTPaintOption::toShowRoot);
        PLazyNode parent = tree.addNodes(2);
        tree.SetHasChildren(parent, true);
        TLineImage image;
        tree.ComputeLineImage(parent, image);
        return image;
    };
    const ThemedLook themed;
    // With themes off, toHideTreeLinesIfThemed has no effect and the last sibling keeps its
    // top-to-right line; with themes on the line goes, and the explorer look drops it even without
    // that option.
    EXPECT_EQ(lineImage(false, TLTPaintOption::toHideTreeLinesIfThemed), TLineImage{ltTopRight});
    EXPECT_EQ(lineImage(true, TLTPaintOption::toHideTreeLinesIfThemed), TLineImage{ltNone});
    EXPECT_EQ(lineImage(true, {}), TLineImage{ltTopRight});
    EXPECT_EQ(lineImage(true, TLTPaintOption::toUseExplorerTheme), TLineImage{ltNone});
    // Restores the theme switch, since the last lambda call may have left it in any state.
    platform::setThemesEnabled(true);
}

// A themed check box must be exactly the style's check box indicator, drawn at the spot where the
// check image would go.
TEST(TreeThemesTest, ThemedCheckBoxIsTheStylesIndicatorWhereTheImageWas)
{
    const ThemedLook themed;
    ThemeProbe tree;
    tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOption::toCheckSupport);
    setPaint(tree, {}, {TLTPaintOption::toShowTreeLines, TLTPaintOption::toShowRoot});
    PLazyNode node = tree.addNodes(1);
    // The node painted without a check, to find the pixels a check changes.
    const QImage bare = tree.paintToImage();
    const struct {
        TCheckState state;
        QStyle::State look;
    } cases[] = {
        {TCheckState::csCheckedNormal, S::State_Enabled | S::State_On},
        {TCheckState::csUncheckedNormal, S::State_Enabled | S::State_Off},
        {TCheckState::csMixedNormal, S::State_Enabled | S::State_NoChange},
    };
    for (const auto &c : cases) {
        tree.SetCheckType(node, TCheckType::ctTriStateCheckBox);
        tree.SetCheckState(node, c.state);
        const QImage checked = tree.paintToImage();
        // Where the check image goes: what the check changed, text moved
        // aside included; the box starts at the first changed column.
        int left = checked.width();
        int top = checked.height();
        // Scans every pixel for the smallest changed column and row; a pixel that differs at x 12
        // and another at y 3 give a box that starts at (12, 3).
        for (int y = 0; y < checked.height(); ++y)
            for (int x = 0; x < checked.width(); ++x)
                if (checked.pixel(x, y) != bare.pixel(x, y)) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
        const QStyle &style = *QApplication::style();
        const QSize size(style.pixelMetric(QStyle::PM_IndicatorWidth), style.pixelMetric(QStyle::PM_IndicatorHeight));
        const QRect box = QRect(QPoint(left, top), size);
        // If nothing changed, left stays at the image width and the box would fall outside the
        // image, so the test stops here.
        ASSERT_LT(left, checked.width());
        // The element over the tree's own background, drawn by the style.
        QImage background(size, QImage::Format_ARGB32_Premultiplied);
        // The top-left pixel stands for the tree's background, which the style's indicator is
        // drawn over in expected.
        background.fill(QColor::fromRgb(checked.pixel(0, 0)));
        const QImage expected = styleDrawn<QStyleOptionButton>(tree, background, QStyle::PE_IndicatorCheckBox,
                                                               QRect(QPoint(), size), c.look);
        // Both sides are converted to RGB32, so alpha left over from the premultiplied format does
        // not count in the comparison.
        EXPECT_EQ(checked.copy(box).convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32));
        // Puts the node back without a check, as it was when bare was painted.
        tree.SetCheckType(node, TCheckType::ctNone);
    }
}

TEST(TreeThemesTest, ThemedHeaderFaceIsTheStylesHeaderSection)
{
    const ThemedLook themed;
    ThemeProbe window;
    // The header theme class is opened for this window; the assertion ensures a theme was really
    // obtained before columns use it.
    const platform::TWindowTheme theme(&window, QStringLiteral("HEADER"));
    ASSERT_TRUE(theme);
    const struct {
        bool hot, pressed;
        QStyle::State state;
    } cases[] = {
        {false, false, S::State_Enabled | S::State_Raised},
        {true, false, S::State_Enabled | S::State_MouseOver | S::State_Raised},
        {false, true, S::State_Enabled | S::State_Sunken},
    };
    for (const auto &c : cases) {
        // Each case maps the column's hot and pressed flags to a style state: hot gives MouseOver
        // and Raised, pressed gives Sunken, neither gives Raised.
        THeaderColumnLook column;
        column.Rect = {0, 0, 80, 22};
        column.Hot = c.hot;
        column.Pressed = c.pressed;
        column.Theme = &theme;
        QImage painted(80, 22, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::white);
        {
            // The canvas lives in its own block so its drawing is over before painted is compared.
            platform::TCanvas canvas(&painted);
            PaintHeaderColumn(canvas, column, {});
        }
        EXPECT_EQ(painted, headerSection(window, c.state)) << c.hot << c.pressed;
    }
}

TEST(TreeThemesTest, ExplorerSortGlyphIsTheStylesHeaderArrowInItsOwnSize)
{
    const ThemedLook themed;
    ThemeProbe window;
    const platform::TWindowTheme theme(&window, QStringLiteral("HEADER"));
    for (const TSortDirection direction : {TSortDirection::sdAscending, TSortDirection::sdDescending}) {
        THeaderColumnLook column;
        column.Rect = {0, 0, 80, 22};
        column.ShowSortGlyph = true;
        column.SortDirection = direction;
        column.Theme = &theme;
        column.ExplorerTheme = true;
        QImage painted(80, 22, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::white);
        THeaderContentPlace place;
        {
            platform::TCanvas canvas(&painted);
            place = PaintHeaderColumn(canvas, column, {});
        }
        const int mark = QApplication::style()->pixelMetric(QStyle::PM_HeaderMarkSize);
        // The glyph takes the style's header mark size, not a size of the tree's own.
        ASSERT_EQ(place.SortGlyphSize.cx, mark);
        // expected starts as a plain raised section; the style's arrow is then drawn at the
        // position and size PaintHeaderColumn reported in place.
        QImage expected = headerSection(window, S::State_Enabled | S::State_Raised);
        {
            QPainter painter(&expected);
            QStyleOptionHeader option;
            option.initFrom(&window);
            option.orientation = Qt::Horizontal;
            option.rect =
                QRect(place.SortGlyphPos.X, place.SortGlyphPos.Y, place.SortGlyphSize.cx, place.SortGlyphSize.cy);
            option.state = S::State_Enabled;
            // As Qt's header view hands the style an order.
            option.sortIndicator =
                direction == TSortDirection::sdAscending ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, &painter, &window);
        }
        EXPECT_EQ(painted, expected);
    }
}

// A library installed while the tree is shown reaches it. A paint pass
// opens each theme class once however many rows draw with it, and the
// expand buttons are the glyphs drawn when the look was made: no row draws
// them through the theme again.
TEST(TreeThemesTest, APaintPassOpensEachClassOnceAndDrawsNoExpandButton)
{
    ThemeProbe tree;
    tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOption::toCheckSupport);
    // The explorer look with popup mode; with check support on, every node gets a check box below.
    setPaint(tree, {TLTPaintOption::toUseExplorerTheme, TLTPaintOption::toPopupMode});
    tree.addNodes(5);
    // Each of the five nodes gets children, a check box and selection, so that rows draw with the
    // button class and with the explorer tree class.
    for (PLazyNode node = tree.GetFirst(); node; node = tree.GetNextSibling(node)) {
        tree.SetHasChildren(node, true);
        tree.SetCheckType(node, TCheckType::ctCheckBox);
        tree.SetSelected(node, true);
    }
    // The fake library is installed only after the tree exists and is shown, and the tree must
    // still reach it.
    testsupport::FakeThemeLibrary library;
    library.install();
    ASSERT_TRUE(tree.UsesExplorerTheme());
    // The logs are cleared so only calls made by the one paint pass below are counted.
    library.classes.clear();
    library.drawn.clear();
    tree.paintToImage();
    const auto opens = [&](const char *themeClass) {
        return std::count(library.classes.begin(), library.classes.end(), QString::fromLatin1(themeClass));
    };
    // The two open counts are one each although five rows use the class; the draw counts still
    // show one check box for each of the five nodes and no glyph drawn through the theme.
    EXPECT_EQ(opens("button"), 1) << "five check boxes";
    EXPECT_EQ(opens(ExplorerTreeViewClass), 1) << "five selected rows";
    const auto draws = [&](const char *themeClass, std::initializer_list<int> parts) {
        return std::count_if(library.drawn.begin(), library.drawn.end(), [&](const testsupport::ThemeCall &call) {
            return call.classList == QString::fromLatin1(themeClass)
                   && std::find(parts.begin(), parts.end(), call.part) != parts.end();
        });
    };
    EXPECT_EQ(draws("button", {platform::BP_CHECKBOX}), 5);
    EXPECT_EQ(draws(ExplorerTreeViewClass, {platform::TVP_GLYPH, platform::TVP_HOTGLYPH}), 0);
    // Every theme handle the pass opened must also have been closed.
    EXPECT_EQ(library.closed, library.opened) << "the pass closes what it opened";
}

// A hot node's text is underlined in the hot colour and a selected one's
// takes the selection's text colour, except in the explorer look, where
// only the row's panel shows either.
TEST(TreeThemesTest, TheExplorerLookLeavesHotAndSelectedTextsInTheirOwnColour)
{
    const ThemedLook themed;
    const struct {
        const char *row;
        bool hot;
        bool selected;
        TLTColors::Slot classic;
    } rows[] = {
        {"hot", true, false, TLTColors::HotColor},
        {"selected", false, true, TLTColors::SelectionTextColor},
    };
    for (const auto &row : rows)
        for (const bool explorer : {false, true}) {
            SCOPED_TRACE(std::string(row.row) + (explorer ? ", explorer look" : ", classic look"));
            ThemeProbe tree;
            // A red hot colour sets the classic hot text apart from the tree font's own colour.
            tree.Colors().SetColor(TLTColors::HotColor, platform::clRed);
            setPaint(tree, {TLTPaintOption::toHotTrack, TLTPaintOption::toPopupMode});
            if (explorer)
                setPaint(tree, TLTPaintOption::toUseExplorerTheme);
            ASSERT_EQ(tree.UsesExplorerTheme(), explorer);
            PLazyNode node = tree.addNodes(1);
            if (row.hot)
                tree.SetHotNode(node, false);
            tree.SetSelected(node, row.selected);
            platform::TCanvas canvas;
            TLTPaintInfo info;
            info.Canvas = &canvas;
            info.Node = node;
            // poDrawSelection asks ApplyTextFontColors to give a selected node the selection's
            // text colour.
            info.PaintOptions = {TLTInternalPaintOption::poDrawSelection};
            tree.ApplyTextFontColors(info);
            // In the explorer look the text keeps the tree font's colour; otherwise it takes the
            // classic slot of the row, HotColor or SelectionTextColor.
            const TColor expected = explorer ? tree.TreeFont().Color() : tree.Colors().GetColor(row.classic);
            EXPECT_EQ(canvas.Font().Color(), expected);
            // Only a hot node in the classic look is underlined.
            EXPECT_EQ(canvas.Font().Style().underline, row.hot && !explorer);
        }
}

TEST(TreeThemesTest, ExplorerSelectionIsTheStylesSelectedItemPanel)
{
    const ThemedLook themed;
    ThemeProbe tree;
    setPaint(tree, {TLTPaintOption::toUseExplorerTheme, TLTPaintOption::toPopupMode});
    tree.TreeOptions().SetSelectionOptions(tree.TreeOptions().SelectionOptions() + TLTSelectionOption::toFullRowSelect);
    PLazyNode node = tree.addNodes(1);
    tree.SetSelected(node, true);
    const Painted painted(tree);
    // Far right of the row, clear of any text: the panel's own colour.
    QImage expected(QSize(tree.viewport()->width(), int(tree.GetNodeHeight(node))),
                    QImage::Format_ARGB32_Premultiplied);
    // y 40 lies clear of the single selected row, as the final check expects it to differ from the
    // marked row, so its colour stands for the plain background.
    expected.fill(QColor::fromRgb(painted.image.pixel(tree.viewport()->width() - 1, 40)));
    {
        QPainter painter(&expected);
        QStyleOptionViewItem option;
        option.initFrom(&tree);
        option.rect = expected.rect();
        // The state a selected, active, focused item view row would hand the style, with the
        // decoration selected too and the row as its own only item.
        option.state = S::State_Enabled | S::State_Selected | S::State_Active | S::State_HasFocus;
        option.showDecorationSelected = true;
        option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        QApplication::style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, &tree);
    }
    // Ten pixels from the right edge, away from the node's text on the left, where only the panel
    // shows.
    const int x = tree.viewport()->width() - 10;
    EXPECT_EQ(painted.image.pixel(x, 2), expected.pixel(x, 2));
    EXPECT_NE(painted.image.pixel(x, 2), painted.image.pixel(x, 40)) << "the row is marked";
}

// The explorer look draws its own panel over a selected row: the gaps of a
// grid line crossing it are not asked to take the selection colour.
TEST(TreeThemesTest, GridLineGapsTakeTheSelectionColourOnlyWithoutTheExplorerLook)
{
    // Logs whether the gap of the line at x 79 is asked to take the selection colour, then draws
    // as usual; with 80 pixel columns the first column's last pixel is x 79.
    struct GapLog : ThemeProbe {
        std::vector<bool> selectionGaps;
        void DottedVertLine(TLTPaintInfo &PaintInfo, int Top, bool UseSelectionColor, int X, int Bottom) override
        {
            if (X == 79)
                selectionGaps.push_back(UseSelectionColor);
            ThemeProbe::DottedVertLine(PaintInfo, Top, UseSelectionColor, X, Bottom);
        }
    };
    const ThemedLook themed;
    for (bool explorer : {false, true}) {
        GapLog tree;
        tree.resize(300, 100);
        // Three columns of 80 take 240 pixels, inside the 300 pixel wide tree, so their grid lines
        // all show.
        for (int width : {80, 80, 80})
            tree.Header()->Columns().Add().SetWidth(width);
        setPaint(tree, {TLTPaintOption::toShowVertGridLines, TLTPaintOption::toPopupMode});
        if (explorer)
            setPaint(tree, TLTPaintOption::toUseExplorerTheme);
        tree.TreeOptions().SetSelectionOptions(tree.TreeOptions().SelectionOptions()
                                               + TLTSelectionOption::toFullRowSelect);
        tree.SetSelected(tree.addNodes(1), true);
        ASSERT_EQ(tree.UsesExplorerTheme(), explorer);
        tree.paintToImage();
        // One selected row gives exactly one call at x 79; its flag is true in the classic look
        // and false in the explorer look.
        EXPECT_EQ(tree.selectionGaps, std::vector<bool>{!explorer}) << explorer;
    }
}

} // namespace
} // namespace vtreetest
