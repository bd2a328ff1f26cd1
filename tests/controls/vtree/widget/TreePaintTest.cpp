/*
 * Paints a tree widget probe into an image and checks single pixels, or records which overridable
 * steps and event handlers a paint passes through. The pixel positions assume the default metrics
 * these tests use: rows 18 pixels high, an 18-pixel indent, node images at x 21, y 1 and text from
 * x 22. Most tests build a fresh probe, set its options, colours and handlers first, then add
 * nodes and take one snapshot, so anything changed after a snapshot needs a new paint. Later
 * groups cover the shared check image lists and cursors, page splitting for printing through a
 * printer that copies every page, overlay and mask images, custom line patterns and band lines.
 */
#include "HeaderColumns.h"
#include "TreePixels.h"
#include "TreeWidgetProbe.h"
#include "support/PaintCounter.h"

#include "controls/vtree/widget/SharedImages.h"
#include "controls/vtree/widget/TreePrinting.h"
#include "platform/draw/DrawFlags.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vtreetest {
namespace {

using platform::ColorToRGB;
using platform::TColor;

// Resolved once to RGB because the painted pixels are compared as RGB values, as the other colours
// in these tests are through ColorToRGB.
const TColor text = ColorToRGB(platform::clWindowText);

// Read, add, write back: the option set is held in a local value, so including the option there
// changes nothing until the whole set is handed back, and options already on stay on.
void setMisc(TreeWidgetProbe &tree, TLTMiscOption option)
{
    TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
    misc.include(option);
    tree.TreeOptions().SetMiscOptions(misc);
}

TEST(TreePaintTest, BelowTheLastRowIsTheBackground)
{
    TreeWidgetProbe tree;
    tree.SetColor(platform::clYellow);
    tree.addNodes(1);
    Painted p(tree);
    // With one 18-pixel row, everything from y 18 down lies below the last row; the check samples
    // a 13 by 9 grid instead of every pixel, and ASSERT stops at the first wrong pixel.
    for (int y = 18; y < tree.ClientHeight(); y += 9)
        for (int x = 0; x < tree.ClientWidth(); x += 13)
            ASSERT_EQ(p.at(x, y), ColorToRGB(platform::clYellow)) << x << "," << y;
}

TEST(TreePaintTest, AnEmptyTreeShowsItsMessageInGreyTopLeft)
{
    TreeWidgetProbe tree;
    tree.SetEmptyListMessage(QStringLiteral("No meters"));
    Painted p(tree);
    int grey = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            const TColor c = p.at(x, y);
            // Any pixel that is not background must differ from the window text colour, so the
            // message is drawn in another colour and never in plain text colour.
            ASSERT_TRUE(c == window || c != text) << "text in grey only";
            grey += c != window;
        }
    // More than 20 inked pixels in the 80 by 20 corner shows that the message is drawn at all.
    EXPECT_GT(grey, 20);
    for (int x = 0; x < 2; ++x)
        EXPECT_EQ(p.at(x, 8), window) << "the message starts two pixels in";
    // A point well away from the top-left corner stays background, so the message is not centred
    // or stretched across the tree.
    EXPECT_EQ(p.at(150, 60), window);
}

// A top-level node with children: the button's 9 by 9 square at x 5 (half
// the indent minus half the button, plus 1) and y 4 (centred in 18 pixels).
TEST(TreePaintTest, TheExpandButtonIsANineByNineSquareWithPlusOrMinus)
{
    TreeWidgetProbe tree;
    // The option passed in the second argument is toShowTreeLines; the checks below expect plain
    // background right beside the button.
    setPaint(tree, {}, TLTPaintOption::toShowTreeLines);
    PLazyNode node = tree.addNodes(1);
    // Flagging children without adding any is enough for a button, and it shows plus because the
    // node is closed.
    tree.SetHasChildren(node, true);
    {
        Painted p(tree);
        // The square's four edges: top row y 4, bottom row y 12, left column x 5 and right column
        // x 13, each 9 pixels long.
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(p.at(5 + i, 4), lines) << i;
            EXPECT_EQ(p.at(5 + i, 12), lines) << i;
            EXPECT_EQ(p.at(5, 4 + i), lines) << i;
            EXPECT_EQ(p.at(13, 4 + i), lines) << i;
        }
        // The pixels just outside the left and right edges on the middle row are background, so
        // the square is exactly 9 wide.
        EXPECT_EQ(p.at(4, 8), window);
        EXPECT_EQ(p.at(14, 8), window);
        // The horizontal stroke runs along the centre row y 8 from x 7 to 11, two pixels inside
        // each edge.
        for (int x = 7; x <= 11; ++x)
            EXPECT_EQ(p.at(x, 8), text) << "minus stroke " << x;
        // The vertical stroke on the centre column x 9, from y 6 to 10, is what turns the minus
        // into a plus.
        for (int y = 6; y <= 10; ++y)
            EXPECT_EQ(p.at(9, y), text) << "plus stroke " << y;
        EXPECT_EQ(p.at(6, 5), window) << "filled with the tree's colour";
    }
    // A real child and expanding the node change the sign; the snapshot in the block above has
    // gone out of scope, so a new paint is needed.
    tree.AddChild(node);
    tree.SetExpanded(node, true);
    Painted p(tree);
    // (9, 6) belongs to the vertical stroke only, so background there means minus, while the
    // horizontal stroke at (9, 8) remains.
    EXPECT_EQ(p.at(9, 6), window) << "an open node shows minus";
    EXPECT_EQ(p.at(9, 8), text);
}

TEST(TreePaintTest, ButtonPositionsFollowTheIndent)
{
    TreeWidgetProbe tree;
    // A level-2 button sits one indent, 18 pixels, to the right of the level-1 button: 5 and 23.
    EXPECT_EQ(tree.ButtonXOf(1), 5);
    EXPECT_EQ(tree.ButtonXOf(2), 23);
    tree.SetIndent(20);
    // Raising the indent from 18 to 20 moves the level-1 button from x 5 to 7.
    EXPECT_EQ(tree.ButtonXOf(1), 7);
}

TEST(TreePaintTest, TriangleButtonsPointRightOrDown)
{
    TreeWidgetProbe tree;
    setPaint(tree, {}, TLTPaintOption::toShowTreeLines);
    tree.SetButtonStyle(TLTButtonStyle::bsTriangle);
    PLazyNode node = tree.addNodes(1);
    tree.SetHasChildren(node, true);
    Painted p(tree);
    const TColor black = ColorToRGB(platform::clBlack);
    // Offsets (2, 4) and (3, 4) from the button's corner lie on its middle row near the left,
    // where a triangle pointing right is widest.
    EXPECT_EQ(p.at(5 + 2, 4 + 4), black);
    EXPECT_EQ(p.at(5 + 3, 4 + 4), black);
    // Seven pixels in on the same row is still background, which separates a closed triangle from
    // the full square.
    EXPECT_EQ(p.at(5 + 7, 4 + 4), window) << "a closed triangle is narrow";
}

// Two top-level rows: the first's line runs down from its middle and right,
// the last's from the top to its middle and right; dots alternate.
TEST(TreePaintTest, TreeLinesAreDottedSegmentsThroughTheIndent)
{
    TreeWidgetProbe tree;
    tree.addNodes(2);
    Painted p(tree);
    const int mid = 9; // half the indent
    const int v = 8;   // the row's centre minus one
    auto isLine = [&](int x, int y) { return p.at(x, y) == lines; };
    // Horizontal segment of the first row: every second pixel.
    for (int x = mid; x < 18; ++x)
        EXPECT_NE(isLine(x, v), isLine(x + 1, v)) << x;
    EXPECT_TRUE(isLine(mid, v) || isLine(mid + 1, v));
    // Nothing above the first row's middle; the second row's line comes
    // from its top.
    for (int y = 0; y < v - 1; ++y)
        EXPECT_FALSE(isLine(mid, y)) << y;
    // The second row's line begins at its top edge, y 18, or one pixel below when the dot pattern
    // starts on a gap.
    EXPECT_TRUE(isLine(mid, 18) || isLine(mid, 19));
    // Below the last row's middle nothing.
    for (int y = 18 + v + 1; y < 36; ++y)
        EXPECT_FALSE(isLine(mid, y)) << y;
    // Near the bottom of the first row and right of the vertical line lies neither segment, so it
    // stays background.
    EXPECT_EQ(p.at(17, 16), window);
}

// The dots' gaps are the tree's background in every row, a selected one
// too, whose highlight lies behind its text only.
TEST(TreePaintTest, DottedLinesOfASelectedRowHaveBackgroundGaps)
{
    TreeWidgetProbe tree;
    // Both selection colours are red so the selected row can be told apart whether or not the tree
    // counts as focused.
    tree.Colors().SetColor(TLTColors::UnfocusedSelectionColor, platform::clRed);
    tree.Colors().SetColor(TLTColors::FocusedSelectionColor, platform::clRed);
    tree.addNodes(3);
    // The middle of three rows is selected; its line runs from top to bottom, so the whole column
    // x 9 in that row carries dots.
    tree.SetSelected(tree.GetNext(tree.GetFirst()), true);
    Painted p(tree);
    int line = 0;
    for (int y = 18; y < 36; ++y) {
        const TColor c = p.at(9, y);
        // Every pixel of that column is a dot or background, never the red highlight, so the gaps
        // show the tree's background.
        EXPECT_TRUE(c == lines || c == window) << y;
        line += c == lines;
    }
    // More than 4 dots in 18 pixels shows the line is actually drawn, not merely uncoloured.
    EXPECT_GT(line, 4);
    // The horizontal segment on the row's centre line is not red either, since the highlight
    // begins behind the text.
    for (int x = 9; x < 18; ++x)
        EXPECT_NE(p.at(x, 18 + 8), ColorToRGB(platform::clRed)) << x;
}

TEST(TreePaintTest, SolidLinesHaveNoGaps)
{
    TreeWidgetProbe tree;
    tree.SetLineStyle(TLTLineStyle::lsSolid);
    tree.addNodes(2);
    Painted p(tree);
    // With solid lines the first row's horizontal segment covers every pixel from the middle x 9
    // to x 18.
    for (int x = 9; x <= 18; ++x)
        EXPECT_EQ(p.at(x, 8), lines) << x;
    // The vertical line runs without a break from the first row's middle, y 8, down into the
    // second row.
    for (int y = 8; y < 36 - 10; ++y)
        EXPECT_EQ(p.at(9, y), lines) << y;
}

TEST(TreePaintTest, TheLineImageOfTopLevelRows)
{
    TreeWidgetProbe tree;
    tree.addNodes(3);
    TLineImage image;
    // Top-level nodes have one level, so each line image holds one entry: the first of several
    // goes down and right, a middle one comes from above and goes on down and right, and the last
    // comes from above and turns right.
    tree.ComputeLineImage(tree.GetFirst(), image);
    EXPECT_EQ(image, TLineImage{TLTLineType::ltBottomRight});
    tree.ComputeLineImage(tree.GetNext(tree.GetFirst()), image);
    EXPECT_EQ(image, TLineImage{TLTLineType::ltTopDownRight});
    tree.ComputeLineImage(tree.GetLast(), image);
    EXPECT_EQ(image, TLineImage{TLTLineType::ltTopRight});
    TreeWidgetProbe single;
    single.addNodes(1);
    single.ComputeLineImage(single.GetFirst(), image);
    // A lone top-level node has no neighbour above or below, so its line only goes right.
    EXPECT_EQ(image, TLineImage{TLTLineType::ltRight});
}

// The check box's image at x 21 (margin 4, minus 1, plus one indent),
// centred in the row, as the check image list draws it.
class CheckBoxPaintTest : public ::testing::TestWithParam<TCheckState> {};

TEST_P(CheckBoxPaintTest, EachStateShowsItsImage)
{
    TreeWidgetProbe tree;
    // Check boxes are drawn only with check support on, which is why the option is added before
    // painting.
    setMisc(tree, TLTMiscOption::toCheckSupport);
    PLazyNode node = tree.addNodes(1);
    tree.SetCheckType(node, TCheckType::ctCheckBox);
    // The state is written straight into the node's field, and the parameter picks one of the six
    // states below.
    node->CheckState = GetParam();
    Painted p(tree);

    // The expected picture is the check image for this node's index, drawn transparently over a
    // clWindow fill, the same background the tree paints.
    const int width = tree.CheckImages()->Width();
    const int height = tree.CheckImages()->Height();
    QImage expected(width, height, QImage::Format_ARGB32_Premultiplied);
    {
        platform::TCanvas canvas(&expected);
        canvas.FillColor({0, 0, width, height}, platform::clWindow);
        tree.CheckImages()->DrawEx(canvas, 0, 0, tree.CheckImageIndex(node), platform::ILD_TRANSPARENT);
    }
    // The box is centred vertically: with 18-pixel rows and, for example, 13-pixel images, top is
    // (18 - 13) / 2 = 2.
    const int top = (int(tree.DefaultNodeHeight()) - height) / 2;
    // The painted area is cut out at x 21 and converted to the expected image's format before the
    // two are compared.
    const QImage painted = p.image.copy(21, top, width, height).convertToFormat(expected.format());
    EXPECT_EQ(painted, expected);
}

// Normal, disabled and pressed states of unchecked, checked and mixed boxes; each value runs the
// test once.
INSTANTIATE_TEST_SUITE_P(States, CheckBoxPaintTest,
                         ::testing::Values(TCheckState::csUncheckedNormal, TCheckState::csCheckedNormal,
                                           TCheckState::csMixedNormal, TCheckState::csUncheckedDisabled,
                                           TCheckState::csCheckedDisabled, TCheckState::csMixedPressed));

TEST(TreePaintTest, CheckStatesLookDifferent)
{
    TreeWidgetProbe tree;
    setMisc(tree, TLTMiscOption::toCheckSupport);
    PLazyNode node = tree.addNodes(1);
    tree.SetCheckType(node, TCheckType::ctCheckBox);
    std::vector<QImage> looks;
    for (TCheckState state :
         {TCheckState::csUncheckedNormal, TCheckState::csCheckedNormal, TCheckState::csMixedNormal}) {
        node->CheckState = state;
        // Each pass repaints after the state changes and keeps the 16 by 16 area at (21, 1) where
        // the box lies.
        looks.push_back(tree.paintToImage().copy(21, 1, 16, 16));
    }
    // The three looks must differ pairwise, so no two of these states share an image.
    EXPECT_NE(looks[0], looks[1]);
    EXPECT_NE(looks[1], looks[2]);
    EXPECT_NE(looks[0], looks[2]);
}

// Every step of a row's decorations goes through its virtual, so a
// descendant takes part in each.
TEST(TreePaintTest, ADescendantTakesPartInEachDecoration)
{
    // Logs every overridable step the paint reaches and then calls the base, so the painting
    // itself is unchanged; a set ignores order and repeats.
    struct DecorationLog : TreeWidgetProbe {
        std::set<std::string> calls;
        int ComputeLineImage(PLazyNode Node, TLineImage &LineImage) override
        {
            calls.insert("lines image");
            return TreeWidgetProbe::ComputeLineImage(Node, LineImage);
        }
        void FetchImageInfo(TLTPaintInfo &PaintInfo, TLTImageKind Kind, int InfoIndex,
                            platform::TImageList *DefaultImages) override
        {
            calls.insert("fetch");
            TreeWidgetProbe::FetchImageInfo(PaintInfo, Kind, InfoIndex, DefaultImages);
        }
        void PlaceImage(TLTPaintInfo &PaintInfo, int InfoIndex) override
        {
            calls.insert("place");
            TreeWidgetProbe::PlaceImage(PaintInfo, InfoIndex);
        }
        void DrawTreeLines(TLTPaintInfo &PaintInfo) override
        {
            calls.insert("lines");
            TreeWidgetProbe::DrawTreeLines(PaintInfo);
        }
        void DrawExpandButton(TLTPaintInfo &PaintInfo) override
        {
            calls.insert("button");
            TreeWidgetProbe::DrawExpandButton(PaintInfo);
        }
        void DrawCheckBox(TLTPaintInfo &PaintInfo) override
        {
            calls.insert("check");
            TreeWidgetProbe::DrawCheckBox(PaintInfo);
        }
        void DrawNodeImage(TLTPaintInfo &PaintInfo, int InfoIndex, bool DoOverlay) override
        {
            calls.insert("image");
            TreeWidgetProbe::DrawNodeImage(PaintInfo, InfoIndex, DoOverlay);
        }
        void PaintTree(platform::TCanvas &TargetCanvas, const QRect &Window, QPoint Target,
                       TLTInternalPaintOptions PaintOptions) override
        {
            calls.insert("tree");
            TreeWidgetProbe::PaintTree(TargetCanvas, Window, Target, PaintOptions);
        }
        void DecorateCell(TLTPaintInfo &PaintInfo, int WindowOrgX, int MaxWidth) override
        {
            calls.insert("cell");
            TreeWidgetProbe::DecorateCell(PaintInfo, WindowOrgX, MaxWidth);
        }
        void PaintNodeDropMark(platform::TCanvas &Canvas, PLazyNode Node, platform::TRect R) override
        {
            calls.insert("drop mark");
            TreeWidgetProbe::PaintNodeDropMark(Canvas, Node, R);
        }
        void DottedHorzLine(TLTPaintInfo &PaintInfo, int Left, int Y, int Right) override
        {
            calls.insert("dots across");
            TreeWidgetProbe::DottedHorzLine(PaintInfo, Left, Y, Right);
        }
        void DottedVertLine(TLTPaintInfo &PaintInfo, int Top, bool UseSelectionColor, int X, int Bottom) override
        {
            calls.insert("dots down");
            TreeWidgetProbe::DottedVertLine(PaintInfo, Top, UseSelectionColor, X, Bottom);
        }
        TColumnIndex SpanCellRect(TLTPaintInfo &PaintInfo) override
        {
            calls.insert("span");
            return TreeWidgetProbe::SpanCellRect(PaintInfo);
        }
    } tree;
    // Check support, an image for every kind, a child, a check box and a drop target give each
    // decoration step something to draw.
    setMisc(tree, TLTMiscOption::toCheckSupport);
    platform::TImageList images(16, 16);
    images.Add(solidPixmap(Qt::red));
    tree.SetImages(&images);
    tree.OnGetImageIndex = [](TreeSender, PLazyNode, TLTImageKind, TColumnIndex, bool &, TImageIndex &Index) {
        Index = 0;
    };
    tree.addNodes(2);
    PLazyNode parent = tree.GetFirst();
    tree.AddChild(parent);
    tree.SetCheckType(parent, TCheckType::ctCheckBox);
    // A drop target with dmBelow makes the paint reach the drop-mark step.
    tree.SetDropTargetNode(parent);
    tree.setLastDropMode(TDropMode::dmBelow);
    tree.paintToImage();
    // All thirteen overrides must be reached in one paint.
    EXPECT_EQ(tree.calls, (std::set<std::string>{"tree", "span", "cell", "drop mark", "lines image", "fetch", "place",
                                                 "lines", "button", "check", "image", "dots across", "dots down"}));
}

// A column's colour is the first step of its cells' decoration: a
// descendant that decorates its cells its own way replaces it. The step
// learns where the row picture lies in the tree and how wide it is.
TEST(TreePaintTest, TheColumnColourIsPartOfTheCellsDecoration)
{
    struct OwnCells : TreeWidgetProbe {
        // Records the origin and width it is handed, and calls the base decoration only when
        // decorates is true.
        void DecorateCell(TLTPaintInfo &PaintInfo, int WindowOrgX, int MaxWidth) override
        {
            picture = {WindowOrgX, MaxWidth};
            if (decorates)
                TreeWidgetProbe::DecorateCell(PaintInfo, WindowOrgX, MaxWidth);
        }
        bool decorates = true;
        std::pair<int, int> picture;
    };
    // Runs once with the base decoration and once with it replaced.
    for (const bool decorates : {true, false}) {
        OwnCells tree;
        tree.decorates = decorates;
        // Two visible columns 150 wide each; only the second one has its own colour.
        showHeaderColumns(tree, {150, 150});
        tree.Header()->Columns()[1].SetColor(platform::clYellow);
        tree.addNodes(1);
        // A horizontal offset of -30 scrolls the content 30 pixels to the left.
        tree.SetOffsetX(-30);
        Painted p(tree);
        // Window x 190 is content x 220, inside the second column (150 to 299), so it shows yellow
        // only when the base decoration paints the column colour.
        EXPECT_EQ(p.at(190, 9), decorates ? ColorToRGB(platform::clYellow) : window) << decorates;
        // The origin reported equals the 30-pixel scroll, and the width is the client width.
        EXPECT_EQ(tree.picture, std::pair(30, tree.ClientWidth())) << decorates;
    }
}

// A solid image of the list at x 21, y 1; the text follows it.
TEST(TreePaintTest, NodeImagesStandBeforeTheText)
{
    TreeWidgetProbe tree;
    platform::TImageList images(16, 16);
    images.Add(solidPixmap(Qt::red));
    tree.SetImages(&images);
    // Only the normal kind gets index 0; other kinds keep whatever index the handler was given.
    tree.OnGetImageIndex = [](TreeSender, PLazyNode, TLTImageKind Kind, TColumnIndex, bool &, TImageIndex &Index) {
        if (Kind == TLTImageKind::ikNormal)
            Index = 0;
    };
    tree.addNodes(1);
    Painted p(tree);
    const TColor redColor = ColorToRGB(platform::clRed);
    // Corners (21, 1) and (36, 16) of the 16 by 16 image are red, while one pixel left, right and
    // below stays free of red.
    EXPECT_EQ(p.at(21, 1), redColor);
    EXPECT_EQ(p.at(36, 16), redColor);
    EXPECT_NE(p.at(20, 1), redColor);
    EXPECT_NE(p.at(37, 8), redColor);
    EXPECT_NE(p.at(21, 17), redColor);
}

// "Node" in dark pixels after the indent: from x 22 + the text margin.
TEST(TreePaintTest, TheTextStandsAfterTheTextMarginInTheNodesColour)
{
    TreeWidgetProbe tree;
    tree.texts = {QStringLiteral("Node")};
    tree.addNodes(1);
    Painted p(tree);
    int first = -1;
    // Scans columns from the left for the first pixel darker than mid-grey in the first row; first
    // >= 0 stops the outer loop once found.
    for (int x = 0; x < 120 && first < 0; ++x)
        for (int y = 0; y < 18; ++y)
            if (qGray(p.image.pixel(x, y)) < 128) {
                first = x;
                break;
            }
    // The first ink must lie from x 26 to 28, allowing up to two pixels of blank space before the
    // text's first dark pixel.
    EXPECT_GE(first, 22 + 4);
    EXPECT_LE(first, 22 + 4 + 2);
}

TEST(TreePaintTest, ASelectedNodeIsHighlightedBehindItsText)
{
    TreeWidgetProbe tree;
    setPaint(tree, TLTPaintOption::toPopupMode); // paints as focused
    PLazyNode node = tree.addNodes(1);
    tree.SetSelected(node, true);
    // The text's right edge is the content start x 22 plus the measured node width, without
    // columns.
    const int textRight = 22 + tree.MeasureNodeWidth(nullptr, node, NoColumn);
    Painted p(tree);
    const TColor highlight = ColorToRGB(platform::clHighlight);
    // Points just inside the highlight's top-left and bottom-right corners take the highlight
    // colour.
    EXPECT_EQ(p.at(23, 2), highlight);
    EXPECT_EQ(p.at(textRight - 2, 15), highlight);
    // Two pixels past the text's right edge and one pixel before the content start stay
    // background.
    EXPECT_EQ(p.at(textRight + 2, 9), window);
    EXPECT_EQ(p.at(21, 9), window);
}

TEST(TreePaintTest, AnUnfocusedSelectionTakesTheUnfocusedColour)
{
    TreeWidgetProbe tree;
    PLazyNode node = tree.addNodes(1);
    tree.SetSelected(node, true);
    Painted p(tree);
    // With default colours and no focus, a selected row is painted in clBtnFace.
    EXPECT_EQ(p.at(24, 9), ColorToRGB(platform::clBtnFace));
}

// An unfocused tree that hides its selection paints selected nodes as
// unselected, unless in popup mode, where it paints as if focused.
TEST(TreePaintTest, HiddenSelectionShowsInPopupModeInTheFocusedColour)
{
    // Runs once without and once with popup mode; the two selection colours differ so the chosen
    // one can be seen.
    for (const bool popup : {false, true}) {
        TreeWidgetProbe tree;
        tree.Colors().SetColor(TLTColors::FocusedSelectionColor, platform::clRed);
        tree.Colors().SetColor(TLTColors::UnfocusedSelectionColor, platform::clBlue);
        setPaint(tree, popup ? TLTPaintOptions{TLTPaintOption::toHideSelection, TLTPaintOption::toPopupMode}
                             : TLTPaintOptions{TLTPaintOption::toHideSelection});
        PLazyNode node = tree.addNodes(1);
        tree.SetSelected(node, true);
        // The test relies on the probe not having focus.
        ASSERT_FALSE(tree.Focused());
        Painted p(tree);
        // Without popup the selection is hidden and the row is background; with popup it shows the
        // focused red.
        EXPECT_EQ(p.at(24, 9), popup ? ColorToRGB(platform::clRed) : window) << popup;
    }
}

TEST(TreePaintTest, ABlendedSelectionTintsTheRowByTheBlendFactor)
{
    TreeWidgetProbe tree;
    setPaint(tree, {TLTPaintOption::toPopupMode, TLTPaintOption::toUseBlendedSelection});
    tree.Colors().SetColor(TLTColors::FocusedSelectionColor, platform::clBlue);
    // A blend factor of 128 of 255 mixes the selection colour roughly half and half with the pixel
    // beneath.
    tree.SetSelectionBlendFactor(128);
    PLazyNode node = tree.addNodes(1);
    tree.SetSelected(node, true);
    tree.SetFocusedNode(nullptr);
    const QImage image = tree.paintToImage();
    // White tinted half way to blue: (255 * 128 + 255 * 128) >> 8 blue,
    // (0 * 128 + 255 * 128) >> 8 red and green.
    EXPECT_EQ(image.pixel(24, 1), qRgb(127, 127, 255));
    // x 21 is before the text content, so the tint does not reach it and the pixel stays white.
    EXPECT_EQ(image.pixel(21, 1), qRgb(255, 255, 255));
}

TEST(TreePaintTest, FullRowSelectionFillsTheRow)
{
    TreeWidgetProbe tree;
    setPaint(tree, TLTPaintOption::toPopupMode);
    // Read, add, write back, as setMisc does for the misc options.
    TLTSelectionOptions selection = tree.TreeOptions().SelectionOptions();
    selection.include(TLTSelectionOption::toFullRowSelect);
    tree.TreeOptions().SetSelectionOptions(selection);
    // The returned node is the second row: the checks find the highlight at y 20 and 30 and
    // background in the first row.
    PLazyNode node = tree.addNodes(2);
    tree.SetSelected(node, true);
    Painted p(tree);
    const TColor highlight = ColorToRGB(platform::clHighlight);
    // The fill reaches from x 1 to two pixels short of the client width, the whole width of the
    // row.
    EXPECT_EQ(p.at(1, 20), highlight);
    EXPECT_EQ(p.at(tree.ClientWidth() - 2, 30), highlight);
    EXPECT_EQ(p.at(100, 10), window) << "the other row";
}

TEST(TreePaintTest, ACurveRadiusRoundsTheSelectionsCorners)
{
    TreeWidgetProbe tree;
    setPaint(tree, TLTPaintOption::toPopupMode);
    PLazyNode node = tree.addNodes(1);
    // Spaces give a highlight as wide as a text while leaving no ink that could hide the corner
    // pixels.
    tree.texts = {QStringLiteral("        ")}; // a selection as wide as a text, with no ink
    tree.SetSelected(node, true);
    tree.SetFocusedNode(nullptr);
    const TColor highlight = ColorToRGB(platform::clHighlight);
    // With no radius the highlight's top-left corner pixel (22, 0) is filled.
    EXPECT_EQ(Painted(tree).at(22, 0), highlight);
    tree.SetSelectionCurveRadius(8);
    Painted p(tree);
    // A radius of 8 leaves that corner as background while the middle of the highlight stays
    // filled.
    EXPECT_EQ(p.at(22, 0), window);
    EXPECT_EQ(p.at(30, 9), highlight);
}

TEST(TreePaintTest, TheFocusedNodeHasADottedFocusRectangle)
{
    TreeWidgetProbe tree;
    setPaint(tree, TLTPaintOption::toPopupMode);
    PLazyNode node = tree.addNodes(1);
    const QImage before = tree.paintToImage();
    tree.SetFocusedNode(node);
    const QImage after = tree.paintToImage();
    int changed = 0;
    // Counts the pixels from x 22 to 39 on the top row that change when the node gets focus; a
    // dotted edge changes roughly every second one of these 18.
    for (int x = 22; x < 40; ++x)
        changed += before.pixel(x, 0) != after.pixel(x, 0);
    EXPECT_GE(changed, 6);
    EXPECT_LE(changed, 12) << "dotted, not solid";
    // Hiding the focus rectangle must give an image identical to the unfocused one.
    setPaint(tree, TLTPaintOption::toHideFocusRect);
    EXPECT_EQ(tree.paintToImage(), before);
}

TEST(TreePaintTest, ATiledBackgroundPictureFollowsItsOffsets)
{
    TreeWidgetProbe tree;
    // Each pixel of the 4 by 3 picture has its own colour from x and y, so a sampled pixel tells
    // which picture position it came from.
    QImage picture(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgb(40 * x, 60 * y, 7));
    tree.SetBackground(picture);
    // Offset 0 is 1 and offset 1 is 2; the check below moves picture x by the first and picture y
    // by the second.
    tree.SetBackgroundOffset(0, 1);
    tree.SetBackgroundOffset(1, 2);
    setPaint(tree, TLTPaintOption::toShowBackground);
    tree.addNodes(1);
    const QImage image = tree.paintToImage();
    // Samples below the only row: for pixel (5, 23) the expected picture pixel is ((5 + 1) % 4,
    // (23 + 2) % 3) = (2, 1).
    for (int y = 20; y < 40; y += 3)
        for (int x = 0; x < 30; x += 5)
            ASSERT_EQ(image.pixel(x, y), picture.pixel((x + 1) % 4, (y + 2) % 3)) << x << "," << y;
}

// Each row is erased at its own top, so the picture starts afresh in every
// row, scrolled or not; the space below the rows takes it from where that
// space lies in the window.
TEST(TreePaintTest, ATiledBackgroundPictureStartsAfreshInEveryRow)
{
    TreeWidgetProbe tree;
    QImage picture(4, 7, QImage::Format_RGB32);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgb(40 * x, 30 * y, 7));
    tree.SetBackground(picture);
    tree.SetBackgroundOffset(1, 2);
    setPaint(tree, TLTPaintOption::toShowBackground);
    tree.resize(200, 200);
    const int rowHeight = int(tree.DefaultNodeHeight());
    // A row height that is not a multiple of the picture's 7 rows makes a picture restarted in
    // each row differ from one running on without a break.
    ASSERT_NE(rowHeight % 7, 0);
    // A short tree shows the space below its rows; a long one scrolls.
    for (const auto &[nodes, scrolled] : {std::pair{3, 0}, std::pair{40, -5}}) {
        tree.addNodes(nodes);
        tree.SetOffsetY(scrolled);
        ASSERT_EQ(tree.OffsetY(), scrolled);
        // The rows' total height, below which the space under the rows begins.
        const int rowsHeight = int(tree.VisibleCount()) * rowHeight;
        const QImage image = tree.paintToImage();
        const int x = image.width() - 3;
        for (int y = 0; y < image.height(); ++y) {
            // Content position of window row y: scrolled by 5, window y 0 is content y 5.
            const int content = y - scrolled;
            // Inside the rows the picture restarts at each row's top; below them it follows the
            // window y.
            const int pictureY = content < rowsHeight ? content % rowHeight : y;
            // With 18-pixel rows, unscrolled y 20 is 2 into the second row and takes picture row
            // (2 + 2) % 7 = 4; scrolled by 5, y 0 is 5 into the first row and takes row (5 + 2) %
            // 7 = 0.
            ASSERT_EQ(image.pixel(x, y), picture.pixel(x % 4, (pictureY + 2) % 7))
                << "at y " << y << ", scrolled by " << scrolled;
        }
    }
}

// A static picture is placed in every row, at its offset from the row's top.
TEST(TreePaintTest, AStaticBackgroundPictureIsPlacedInEveryRow)
{
    TreeWidgetProbe tree;
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 7));
    tree.SetBackground(picture);
    tree.SetBackgroundOffset(0, 1);
    tree.SetBackgroundOffset(1, 2);
    setPaint(tree, TLTPaintOption::toShowBackground);
    // Two calls, one for each option; both options are needed for the static placement.
    setPaint(tree, TLTPaintOption::toStaticBackground);
    tree.resize(200, 200);
    tree.addNodes(3);
    const int rowHeight = int(tree.DefaultNodeHeight());
    const QImage image = tree.paintToImage();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(image.pixel(2, row * rowHeight + 3), picture.pixel(0, 0)) << "row " << row;
    // The same position below the three rows does not get the picture.
    EXPECT_NE(image.pixel(2, 3 * rowHeight + 3), picture.pixel(0, 0)) << "below the rows";
}

// Emptying the selection repaints the selected rows on screen, not the
// whole window.
TEST(TreePaintTest, ClearingTheSelectionRepaintsOnlyTheSelectedRowsOnScreen)
{
    TreeWidgetProbe tree;
    tree.resize(200, 200);
    // Multiple selection lets two nodes be selected at once.
    tree.TreeOptions().SetSelectionOptions(tree.TreeOptions().SelectionOptions() + TLTSelectionOption::toMultiSelect);
    // Sixty rows in a 200-pixel-high window leave the last visible node below the bottom edge.
    tree.addNodes(60);
    PLazyNode shown = tree.GetNextVisible(tree.GetNextVisible(tree.GetFirst()));
    PLazyNode offScreen = tree.GetLastVisible();
    tree.SetSelected(shown, true);
    tree.SetSelected(offScreen, true);
    // Lets this probe actually appear, so real paint events reach the viewport and the counter.
    tree.setAttribute(Qt::WA_DontShowOnScreen, false);
    tree.show();
    QCoreApplication::processEvents();
    testsupport::PaintCounter counter;
    tree.viewport()->installEventFilter(&counter);
    // Invalidates the shown row and returns its rectangle, which is the region expected later.
    const QRect row = platform::toQRect(tree.InvalidateNodeRect(shown));
    // Processes the repaint caused by that invalidation before the counter is reset, so only what
    // ClearSelection causes is counted.
    QCoreApplication::processEvents();
    counter.reset();
    tree.ClearSelection();
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.SelectedCount(), 0u);
    // The painted region is exactly the on-screen row; the off-screen selected node adds nothing
    // to it.
    EXPECT_EQ(counter.painted, QRegion(row));
}

TEST(TreePaintTest, AnEmptyBackgroundPictureIsNoBackground)
{
    TreeWidgetProbe tree;
    // Zero width makes the picture empty although it has a height.
    tree.SetBackground(QImage(0, 5, QImage::Format_RGB32));
    setPaint(tree, TLTPaintOption::toShowBackground);
    tree.addNodes(1);
    Painted p(tree);
    EXPECT_EQ(p.at(50, 50), window);
}

TEST(TreePaintTest, HorizontalGridLinesCloseEachRow)
{
    TreeWidgetProbe tree;
    setPaint(tree, TLTPaintOption::toShowHorzGridLines, TLTPaintOption::toShowTreeLines);
    tree.Colors().SetColor(TLTColors::GridLineColor, platform::clRed);
    tree.addNodes(2);
    Painted p(tree);
    const TColor red = ColorToRGB(platform::clRed);
    // y 17 is the last pixel row of the first row; exactly one of two neighbouring pixels is red,
    // so the grid line is dotted.
    EXPECT_TRUE(p.at(100, 17) == red || p.at(101, 17) == red);
    EXPECT_NE(p.at(100, 17) == red, p.at(101, 17) == red) << "dotted";
    // The row above it has no grid colour, so the line is one pixel high.
    EXPECT_NE(p.at(100, 16), red);
}

TEST(TreePaintTest, PaintEventsComeInTheirOrder)
{
    TreeWidgetProbe tree;
    std::vector<std::string> log;
    tree.OnBeforePaint = [&](TreeSender, auto) { log.push_back("BeforePaint"); };
    tree.OnBeforeItemPaint = [&](TreeSender, auto, PLazyNode, QRect, bool &) { log.push_back("BeforeItemPaint"); };
    tree.OnBeforeItemErase = [&](TreeSender, auto, PLazyNode, QRect, TColor &, TItemEraseAction &) {
        log.push_back("BeforeItemErase");
    };
    tree.OnAfterItemErase = [&](TreeSender, auto, PLazyNode, QRect) { log.push_back("AfterItemErase"); };
    tree.OnBeforeCellPaint = [&](TreeSender, auto, PLazyNode, TColumnIndex, TLTCellPaintMode, QRect, QRect &) {
        log.push_back("BeforeCellPaint");
    };
    tree.OnAfterCellPaint = [&](TreeSender, auto, PLazyNode, TColumnIndex, QRect) { log.push_back("AfterCellPaint"); };
    tree.OnAfterItemPaint = [&](TreeSender, auto, PLazyNode, QRect) { log.push_back("AfterItemPaint"); };
    tree.OnPaintBackground = [&](TreeSender, auto, QRect, bool &) { log.push_back("PaintBackground"); };
    tree.OnAfterPaint = [&](TreeSender, auto) { log.push_back("AfterPaint"); };
    tree.addNodes(1);
    tree.paintToImage();
    // Per row: before-paint, erase, cell events, after-paint; the background event for the space
    // below the rows and the final after-paint come after all rows.
    EXPECT_EQ(log, (std::vector<std::string>{"BeforePaint", "BeforeItemPaint", "BeforeItemErase", "AfterItemErase",
                                             "BeforeCellPaint", "AfterCellPaint", "AfterItemPaint", "PaintBackground",
                                             "AfterPaint"}));
}

// A handler that fails while a tree paints straight onto a canvas leaves
// that canvas's origin and clipping as they were, with or without columns.
TEST(TreePaintTest, AFailingHandlerLeavesAnUnbufferedTargetAsItWas)
{
    struct Case {
        bool columns;
        bool inCell;
    };
    // Three cases: no columns with a failing cell handler, columns with a failing cell handler,
    // and columns with a failing row handler.
    for (const Case c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
        TreeWidgetProbe tree;
        if (c.columns) {
            // One visible 100-pixel column puts the tree on its column painting path.
            tree.Header()->Columns().Add().SetWidth(100);
            tree.Header()->SetOptions(tree.Header()->Options() + TLTHeaderOption::hoVisible);
        }
        tree.addNodes(2);
        if (c.inCell)
            tree.OnAfterCellPaint = [](TreeSender, platform::TCanvas *, PLazyNode, TColumnIndex, const QRect &) {
                throw std::runtime_error("cell");
            };
        else
            tree.OnAfterItemPaint = [](TreeSender, platform::TCanvas *, PLazyNode, const QRect &) {
                throw std::runtime_error("row");
            };
        // 54 pixels high, room for three 18-pixel rows.
        QImage image(200, 54, QImage::Format_ARGB32_Premultiplied);
        platform::TCanvas canvas(&image);
        // The origin and clip set before painting are the state that must survive the failure.
        canvas.SetWindowOrg({3, 5});
        const platform::TRect clip = canvas.ClipRect();
        // Paints rows 2 and 3 (window y 18, 36 high) straight onto the canvas at target (0, 18);
        // the handler throws during the first row it reaches.
        EXPECT_THROW(tree.PaintTree(canvas, QRect(0, 18, 200, 36), {0, 18}, TLTInternalPaintOption::poUnbuffered),
                     std::runtime_error);
        EXPECT_EQ(canvas.WindowOrg().X, 3) << c.columns << c.inCell;
        EXPECT_EQ(canvas.WindowOrg().Y, 5) << c.columns << c.inCell;
        EXPECT_EQ(canvas.ClipRect(), clip) << c.columns << c.inCell;
        // The painting state must be cleared even though the paint ended with an exception.
        EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsPainting));
    }
}

TEST(TreePaintTest, CustomDrawnRowsSkipTheTreesOwnDrawing)
{
    TreeWidgetProbe tree;
    tree.addNodes(2);
    std::vector<unsigned> erased;
    // Row 0 draws itself in lime and claims the drawing; QRect's right and bottom are the last
    // pixels inside, so one is added to each for the fill rectangle.
    tree.OnBeforeItemPaint = [](TreeSender, platform::TCanvas *Canvas, PLazyNode Node, QRect R, bool &CustomDraw) {
        if (Node->Index == 0) {
            CustomDraw = true;
            Canvas->FillColor({R.left(), R.top(), R.right() + 1, R.bottom() + 1}, platform::clLime);
        }
    };
    tree.OnBeforeItemErase = [&](TreeSender, auto, PLazyNode Node, QRect, TColor &, TItemEraseAction &) {
        erased.push_back(Node->Index);
    };
    Painted p(tree);
    // Only row 1 is erased; the custom-drawn row skips the erase step.
    EXPECT_EQ(erased, std::vector<unsigned>{1});
    // The lime row still reaches the image, so the custom drawing is copied like any row.
    EXPECT_EQ(p.at(100, 9), ColorToRGB(platform::clLime)) << "the custom row is still copied";
}

TEST(TreePaintTest, AnEraseColourFillsTheRow)
{
    TreeWidgetProbe tree;
    tree.addNodes(1);
    tree.OnBeforeItemErase = [](TreeSender, auto, PLazyNode, QRect, TColor &Color, TItemEraseAction &Action) {
        Color = platform::clAqua;
        Action = TItemEraseAction::eaColor;
    };
    Painted p(tree);
    // The erase colour fills the whole width of row 0, while the space below the rows keeps the
    // tree's background.
    EXPECT_EQ(p.at(150, 9), ColorToRGB(platform::clAqua));
    EXPECT_EQ(p.at(150, 30), window);
}

// A row left unerased keeps what the row picture held: the row above
// where there is one, and the tree's background in a picture just made.
TEST(TreePaintTest, ARowLeftUnerasedKeepsWhatTheRowPictureHeld)
{
    TreeWidgetProbe tree;
    tree.SetColor(platform::clYellow);
    tree.addNodes(2);
    tree.OnBeforeItemErase = [&](TreeSender, auto, PLazyNode Node, QRect, TColor &Color, TItemEraseAction &Action) {
        Color = platform::clAqua;
        // First pass: the first row is left unerased, the second erased in aqua.
        Action = Node == tree.GetFirst() ? TItemEraseAction::eaNone : TItemEraseAction::eaColor;
    };
    Painted first(tree);
    // With nothing drawn before it, the unerased first row shows the tree's yellow.
    EXPECT_EQ(first.at(150, 2), ColorToRGB(platform::clYellow));
    EXPECT_EQ(first.at(150, 27), ColorToRGB(platform::clAqua));
    tree.OnBeforeItemErase = [&](TreeSender, auto, PLazyNode Node, QRect, TColor &Color, TItemEraseAction &Action) {
        Color = platform::clAqua;
        // Second pass swaps the roles: the first row is aqua, the second row unerased.
        Action = Node == tree.GetFirst() ? TItemEraseAction::eaColor : TItemEraseAction::eaNone;
    };
    Painted second(tree);
    // The unerased second row shows the aqua left by the first row.
    EXPECT_EQ(second.at(150, 27), ColorToRGB(platform::clAqua));
}

TEST(TreePaintTest, OnlyTheInvalidRowsArePaintedAgain)
{
    TreeWidgetProbe tree;
    tree.addNodes(4);
    std::vector<unsigned> painted;
    tree.OnBeforeItemPaint = [&](TreeSender, auto, PLazyNode Node, QRect, bool &) { painted.push_back(Node->Index); };
    // A full repaint paints all four rows in index order.
    tree.viewport()->repaint();
    EXPECT_EQ(painted, (std::vector<unsigned>{0, 1, 2, 3}));
    painted.clear();
    PLazyNode third = tree.GetNext(tree.GetNext(tree.GetFirst()));
    // Invalidating the third row and repainting only its display rectangle must paint that row
    // alone, index 2.
    tree.InvalidateNode(third);
    tree.viewport()->repaint(platform::toQRect(tree.GetDisplayRect(third, NoColumn, false)));
    EXPECT_EQ(painted, std::vector<unsigned>{2});
}

TEST(TreePaintTest, AScrolledTreePaintsFromItsTopNode)
{
    TreeWidgetProbe tree;
    // Thirty empty texts for the thirty nodes.
    tree.texts = QStringList(30, QString());
    tree.addNodes(30);
    std::vector<unsigned> painted;
    tree.OnBeforeItemPaint = [&](TreeSender, auto, PLazyNode Node, QRect, bool &) { painted.push_back(Node->Index); };
    // Scrolls by 185 pixels, ten 18-pixel rows plus 5, so row 10 is cut at the top of the window.
    tree.SetOffsetY(-18 * 10 - 5);
    tree.paintToImage();
    ASSERT_FALSE(painted.empty());
    // Painting starts at the top node, row 10, and skips the ten rows scrolled out.
    EXPECT_EQ(painted.front(), 10u);
    // The last row painted holds the last visible content pixel: with a client height of 200, (200
    // + 185 - 1) / 18 = 21.
    EXPECT_EQ(painted.back(), unsigned((tree.ClientHeight() + 18 * 10 + 5 - 1) / 18));
}

TEST(TreePaintTest, DropMarksAreDrawnAboveOrBelowTheTarget)
{
    TreeWidgetProbe tree;
    PLazyNode node = tree.addNodes(1);
    tree.SetDropTargetNode(node);
    tree.setLastDropMode(TDropMode::dmBelow);
    Painted p(tree);
    const TColor mark = ColorToRGB(platform::clHighlight);
    // dmBelow puts the mark along the row's bottom pixel row, y 16, from near the left edge to
    // well across the row.
    EXPECT_EQ(p.at(4, 16), mark);
    EXPECT_EQ(p.at(100, 16), mark);
    // The middle of the row stays background, so the mark is only a line.
    EXPECT_EQ(p.at(100, 5), window);
}

} // namespace
} // namespace vtreetest

namespace vtreetest {
namespace {

TEST(SharedImagesTest, EveryKindButCustomHasTwentyFiveCheckImages)
{
    // Every kind except ckCustom; each must have a shared list.
    for (TCheckImageKind kind :
         {TCheckImageKind::ckLightCheck, TCheckImageKind::ckDarkCheck, TCheckImageKind::ckLightTick,
          TCheckImageKind::ckDarkTick, TCheckImageKind::ckFlat, TCheckImageKind::ckXP, TCheckImageKind::ckSystemFlat,
          TCheckImageKind::ckSystemDefault}) {
        const platform::TImageList *list = SharedCheckImages(kind);
        ASSERT_NE(list, nullptr) << int(kind);
        // Twenty-five images per list, 16 pixels wide, except the system kind, which takes the
        // style's indicator width.
        EXPECT_EQ(list->Count(), 25) << int(kind);
        // The system look is the style's, at its indicator's size.
        EXPECT_EQ(list->Width(), kind == TCheckImageKind::ckSystemDefault
                                     ? QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth)
                                     : 16);
    }
    // ckCustom has no shared list; its list is the tree's own.
    EXPECT_EQ(SharedCheckImages(TCheckImageKind::ckCustom), nullptr);
    EXPECT_EQ(UtilityImages().Count(), 9);
    EXPECT_FALSE(HeaderSplitCursor().pixmap().isNull());
    EXPECT_FALSE(VertSplitCursor().pixmap().isNull());
}

// A tree's cursor number names the splitters' cursors or one of Qt's shapes.
TEST(SharedImagesTest, ACursorNumberNamesASplitterCursorOrAQtShape)
{
    // Cursors are compared by the image of their pixmaps.
    const auto pictureOf = [](const QCursor &cursor) { return cursor.pixmap().toImage(); };
    EXPECT_EQ(pictureOf(*treeCursor(crHeaderHeightSplit)), pictureOf(VertSplitCursor()));
    EXPECT_EQ(pictureOf(*treeCursor(crHeaderColumnSplit)), pictureOf(HeaderSplitCursor()));
    // crDefault maps to the arrow, a Qt shape up to LastCursor maps to itself, and numbers past
    // LastCursor, negative numbers and numbers past the last splitter number give no cursor.
    const struct {
        TCursor number;
        std::optional<Qt::CursorShape> shape;
    } cases[] = {{crDefault, Qt::ArrowCursor},
                 {Qt::SizeHorCursor, Qt::SizeHorCursor},
                 {Qt::LastCursor, Qt::LastCursor},
                 {Qt::LastCursor + 1, std::nullopt},
                 {-1, std::nullopt},
                 {crHeaderColumnSplit + 1, std::nullopt}};
    for (const auto &c : cases) {
        const std::optional<QCursor> cursor = treeCursor(c.number);
        // Cases with no cursor compare nullopt with nullopt.
        EXPECT_EQ(cursor ? std::optional(cursor->shape()) : std::nullopt, c.shape) << c.number;
    }
}

TEST(SharedImagesTest, ACustomKindWithoutItsListLeavesNoCheckImages)
{
    TreeWidgetProbe tree;
    tree.SetCheckImageKind(TCheckImageKind::ckCustom);
    // Under ckCustom with no custom list the tree has no check images at all.
    EXPECT_EQ(tree.CheckImages(), nullptr);
    platform::TImageList custom(16, 16);
    tree.SetCustomCheckImages(&custom);
    EXPECT_EQ(tree.CheckImages(), &custom);
}

// A tree whose descendant supplies the list of the flat kind.
struct OwnFlatImages : TreeWidgetProbe {
    // Mutable because the const override hands out a non-const pointer to it.
    mutable platform::TImageList flat{16, 16};
    platform::TImageList *CheckImagesOfKind(TCheckImageKind Kind) const override
    {
        // Only the flat kind comes from this descendant; every other kind is the base's answer.
        return Kind == TCheckImageKind::ckFlat ? &flat : TreeWidgetProbe::CheckImagesOfKind(Kind);
    }
};

TEST(SharedImagesTest, ADescendantSuppliesTheListOfAKind)
{
    OwnFlatImages tree;
    tree.SetCheckImageKind(TCheckImageKind::ckFlat);
    EXPECT_EQ(tree.CheckImages(), &tree.flat);
    tree.SetCheckImageKind(TCheckImageKind::ckXP);
    // The XP kind comes from the shared list, since the override passes it to the base.
    EXPECT_EQ(tree.CheckImages(), SharedCheckImages(TCheckImageKind::ckXP));
}

// The kind a tree is made with takes the base's list, however late it is
// first used: no descendant answers while the base is made.
TEST(SharedImagesTest, TheKindATreeIsMadeWithTakesTheBasesList)
{
    struct OwnSystemImages : TreeWidgetProbe {
        mutable platform::TImageList own{16, 16};
        platform::TImageList *CheckImagesOfKind(TCheckImageKind Kind) const override
        {
            return Kind == TCheckImageKind::ckSystemDefault ? &own : TreeWidgetProbe::CheckImagesOfKind(Kind);
        }
    } tree;
    setMisc(tree, TLTMiscOption::toCheckSupport);
    PLazyNode node = tree.addNodes(1);
    tree.SetCheckType(node, TCheckType::ctCheckBox);
    Painted p(tree);
    // The kind the tree starts with stays the shared system list, even though the override would
    // answer for it and painting uses it first.
    EXPECT_EQ(tree.CheckImages(), SharedCheckImages(TCheckImageKind::ckSystemDefault));
    tree.SetCheckImageKind(TCheckImageKind::ckFlat);
    // Setting another kind and then the system kind again asks the override, which now answers
    // with its own list.
    tree.SetCheckImageKind(TCheckImageKind::ckSystemDefault);
    EXPECT_EQ(tree.CheckImages(), &tree.own) << "a kind set later is the descendant's to give";
}

// The list of a kind is asked once, when the kind is set: painting and
// measuring use the list chosen then.
TEST(SharedImagesTest, TheListOfAKindIsAskedWhenTheKindIsSet)
{
    struct CountingTree : TreeWidgetProbe {
        mutable int asked = 0;
        mutable platform::TImageList first{16, 16};
        mutable platform::TImageList later{16, 16};
        platform::TImageList *CheckImagesOfKind(TCheckImageKind Kind) const override
        {
            // Counts every call for any kind, so a repeated query of any kind would show.
            ++asked;
            if (Kind != TCheckImageKind::ckLightTick)
                return TreeWidgetProbe::CheckImagesOfKind(Kind);
            // The first answer for ckLightTick is first and every later one later, which shows
            // whether the tree asked again.
            return asked == 1 ? &first : &later;
        }
    } tree;
    tree.SetCheckImageKind(TCheckImageKind::ckLightTick);
    EXPECT_EQ(tree.asked, 1);
    EXPECT_EQ(tree.CheckImages(), &tree.first);
    EXPECT_EQ(tree.CheckImages(), &tree.first);
    // Reading the check images twice asks nothing more; the list chosen when the kind was set is
    // kept.
    EXPECT_EQ(tree.asked, 1);
    tree.SetCheckImageKind(TCheckImageKind::ckLightTick);
    EXPECT_EQ(tree.asked, 1) << "an unchanged kind asks nothing";
    tree.SetCheckImageKind(TCheckImageKind::ckCustom);
    EXPECT_EQ(tree.asked, 1) << "the custom list is the tree's own";
    EXPECT_EQ(tree.CheckImages(), nullptr);
    tree.SetCheckImageKind(TCheckImageKind::ckLightTick);
    // Setting ckLightTick again after ckCustom asks once more and takes the later list.
    EXPECT_EQ(tree.asked, 2);
    EXPECT_EQ(tree.CheckImages(), &tree.later);
}

// Replacing the custom list replaces the images in use only where it was
// the list in use: under ckCustom by the new list, under another kind by none.
TEST(SharedImagesTest, AReplacedCustomListInUseTakesItsImagesWithIt)
{
    platform::TImageList own(16, 16);
    platform::TImageList next(16, 16);
    enum class InUse { Next, Flat, None };
    struct Case {
        const char *name;
        TCheckImageKind kind;
        bool customIsTheKindsList;
        InUse expected;
    };
    // Three cases: the custom kind, a kind whose list is also the custom list, and a kind whose
    // list differs from the custom one.
    for (const Case &c : {Case{"custom kind", TCheckImageKind::ckCustom, false, InUse::Next},
                          Case{"kind whose list is the custom one", TCheckImageKind::ckFlat, true, InUse::None},
                          Case{"kind with a list of its own", TCheckImageKind::ckFlat, false, InUse::Flat}}) {
        OwnFlatImages tree;
        // The custom list is either the descendant's flat list itself or a separate list.
        tree.SetCustomCheckImages(c.customIsTheKindsList ? &tree.flat : &own);
        tree.SetCheckImageKind(c.kind);
        tree.SetCustomCheckImages(&next);
        // Next under ckCustom, none where the flat list was the custom one, and the flat list
        // where it was separate.
        const platform::TImageList *expected = c.expected == InUse::Next   ? &next
                                               : c.expected == InUse::Flat ? &tree.flat
                                                                           : nullptr;
        EXPECT_EQ(tree.CheckImages(), expected) << c.name;
    }
}

// A custom list in use that goes leaves the tree with the default kind's
// images, not with none.
TEST(SharedImagesTest, ACustomListInUseThatGoesLeavesTheDefaultImages)
{
    TreeWidgetProbe tree;
    auto custom = std::make_unique<platform::TImageList>(16, 16);
    tree.SetCustomCheckImages(custom.get());
    tree.SetCheckImageKind(TCheckImageKind::ckCustom);
    ASSERT_EQ(tree.CheckImages(), custom.get());
    // Destroying the custom list in use sends the tree back to ckSystemDefault, with no custom
    // list and the shared system images.
    custom.reset();
    EXPECT_EQ(tree.CheckImageKind(), TCheckImageKind::ckSystemDefault);
    EXPECT_EQ(tree.CustomCheckImages(), nullptr);
    EXPECT_EQ(tree.CheckImages(), SharedCheckImages(TCheckImageKind::ckSystemDefault));
}

} // namespace
} // namespace vtreetest

namespace vtreetest {
namespace {

// Pages recorded as images of the page size.
class PagePrinter : public TTreePrinter {
public:
    // Members are built in declaration order, so the page image exists before the canvas is built
    // on it.
    explicit PagePrinter(QSize size)
        : m_size(size), m_page(size, QImage::Format_ARGB32_Premultiplied), m_canvas(&m_page)
    {
    }
    QSize PageSize() const override { return m_size; }
    platform::TCanvas &Canvas() override { return m_canvas; }
    // BeginDoc clears the first page, NewPage records the current page and clears the next, and
    // EndDoc records the last, so pages holds every page once.
    void BeginDoc() override { open(); }
    void NewPage() override
    {
        close();
        open();
    }
    void EndDoc() override { close(); }

    std::vector<QImage> pages;

private:
    // Ends painting before the image is filled, then fills it grey so unprinted areas differ from
    // printed white.
    void open()
    {
        m_canvas.endPainting();
        m_page.fill(Qt::gray);
    }
    void close()
    {
        // Ends painting so the page is complete before it is copied; the copy keeps the recorded
        // page apart from the next one drawn on the same image.
        m_canvas.endPainting();
        pages.push_back(m_page.copy());
    }

    QSize m_size;
    QImage m_page;
    platform::TCanvas m_canvas;
};

TEST(TreePrintTest, PagesAcrossAreTheWholePagesThatFitAndOneMore)
{
    // One more than the whole pages that fit: 200 / 100 + 1 = 3, 150 and 199 give 2, and 1 gives
    // 1.
    EXPECT_EQ(PagesToCover(200, 100), 3);
    EXPECT_EQ(PagesToCover(150, 100), 2);
    EXPECT_EQ(PagesToCover(199, 100), 2);
    EXPECT_EQ(PagesToCover(1, 100), 1);
    // A page size of 0 gives 0 pages.
    EXPECT_EQ(PagesToCover(10, 0), 0);
}

TEST(TreePrintTest, APageInTreePixelsRoundsHalvesToEven)
{
    struct Case {
        int device;
        double scale;
        int expected;
    };
    // Device pixels over the scale, halves rounded to even: 201 / 2 = 100.5 gives 100, 203 / 2 =
    // 101.5 gives 102, and 205 / 2.5 = 82 exactly; 1 / 4 = 0.25 still gives 1.
    for (const Case &c :
         {Case{201, 2.0, 100}, Case{203, 2.0, 102}, Case{200, 2.0, 100}, Case{205, 2.5, 82}, Case{1, 4.0, 1}})
        EXPECT_EQ(PageInTreePixels(c.device, c.scale), c.expected) << c.device << " / " << c.scale;
}

TEST(TreePrintTest, ATreeExactlyTwoPagesWidePrintsAThirdWhitePage)
{
    TreeWidgetProbe tree;
    tree.SetColor(platform::clYellow);
    tree.addNodes(2);
    // Two nodes give a tree 200 wide and 100 high, so 100-wide pages cover it in three.
    ASSERT_EQ(tree.GetTreeRect().Width(), 200);
    ASSERT_EQ(tree.GetTreeRect().Height(), 100);
    // Pages 100 by 101 pixels; the checks below stay within x 99 and y 98.
    PagePrinter printer({100, 101});
    tree.Print(&printer);
    ASSERT_EQ(printer.pages.size(), 3u);
    // On white, not in the tree's colour.
    EXPECT_EQ(printer.pages[0].pixel(90, 80), qRgb(255, 255, 255));
    // The tree's own colour is yellow again after printing.
    EXPECT_EQ(tree.Color(), platform::clYellow);
    EXPECT_NE(printer.pages[0], printer.pages[1]) << "the second page holds the tree's right half";
    // The third lies past the tree: white where the page is printed.
    for (const QPoint at : {QPoint(0, 0), QPoint(50, 50), QPoint(99, 0), QPoint(0, 98), QPoint(99, 98)})
        EXPECT_EQ(printer.pages[2].pixel(at), qRgb(255, 255, 255)) << at.x() << "," << at.y();
    tree.Print(nullptr);
}

} // namespace
} // namespace vtreetest

namespace vtreetest {
namespace {

TEST(TreePaintTest, AnOverlayImageLiesOverTheNormalImage)
{
    TreeWidgetProbe tree;
    platform::TImageList images(16, 16);
    // Fifteen blue images fill indexes 0 to 14, so the marked picture lands at index 15.
    for (int i = 0; i < 15; ++i)
        images.Add(solidPixmap(Qt::blue));
    QPixmap mark(16, 16);
    mark.fill(Qt::transparent);
    {
        QPainter painter(&mark);
        // Only the lower-left quarter is red; the rest is transparent.
        painter.fillRect(0, 8, 8, 8, Qt::red);
    }
    images.Add(mark); // index 15: drawn as an image of its own
    tree.SetImages(&images);
    tree.OnGetImageIndex = [](TreeSender, PLazyNode, TLTImageKind Kind, TColumnIndex, bool &, TImageIndex &Index) {
        Index = Kind == TLTImageKind::ikOverlay ? 15 : 0;
    };
    tree.addNodes(1);
    const QImage image = tree.paintToImage();
    // The lower-left quarter of the image shows the overlay's red.
    EXPECT_EQ(image.pixel(21 + 2, 1 + 12), qRgb(255, 0, 0));
    // The upper-right quarter shows the blue normal image through the overlay's transparent part.
    EXPECT_EQ(image.pixel(21 + 12, 1 + 2), qRgb(0, 0, 255));
}

// A node image from a list of masks is drawn as its mask: black where the
// picture is opaque, white where it is transparent.
TEST(TreePaintTest, AListOfMasksShowsTheImagesMask)
{
    TreeWidgetProbe tree;
    platform::TImageList images(16, 16);
    QPixmap half(16, 16);
    half.fill(Qt::transparent);
    {
        QPainter painter(&half);
        // The left half is opaque red, the right half transparent.
        painter.fillRect(0, 0, 8, 16, Qt::red);
    }
    images.Add(half);
    // Marks the list as a list of masks, so its images are drawn as masks.
    images.setImageType(platform::TImageType::itMask);
    tree.SetImages(&images);
    tree.OnGetImageIndex = [](TreeSender, PLazyNode, TLTImageKind Kind, TColumnIndex, bool &, TImageIndex &Index) {
        if (Kind == TLTImageKind::ikNormal)
            Index = 0;
    };
    tree.addNodes(1);
    const QImage image = tree.paintToImage();
    // The opaque left half comes out black and the transparent right half white.
    EXPECT_EQ(image.pixel(21 + 2, 1 + 8), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(21 + 12, 1 + 8), qRgb(255, 255, 255));
}

// The overlay is fetched into the cell's own paint info: what is drawn
// after the image sees it there.
TEST(TreePaintTest, TheOverlayIsFetchedIntoTheCellsPaintInfo)
{
    struct ContentProbe : TreeWidgetProbe {
        void PaintNodeContent(TLTPaintInfo &PaintInfo) override
        {
            // Takes the overlay entry at the moment the content is painted, before the base draws
            // it.
            overlay = PaintInfo.ImageInfo[iiOverlay];
            TreeWidgetProbe::PaintNodeContent(PaintInfo);
        }
        TLTImageInfo overlay;
    } tree;
    platform::TImageList images(16, 16);
    images.Add(solidPixmap(Qt::blue));
    images.Add(solidPixmap(Qt::red));
    tree.SetImages(&images);
    tree.OnGetImageIndex = [](TreeSender, PLazyNode, TLTImageKind Kind, TColumnIndex, bool &, TImageIndex &Index) {
        Index = Kind == TLTImageKind::ikOverlay ? 1 : 0;
    };
    tree.addNodes(1);
    tree.paintToImage();
    // The overlay entry holds index 1 and the tree's list, so it was fetched into this paint info.
    EXPECT_EQ(tree.overlay.Index, 1);
    EXPECT_EQ(tree.overlay.Images, &images);
}

// The line style's handler is offered the dotted pattern as eight rows of
// sixteen bits, a row's pixels in its low byte; it may write them where
// they are or hand rows of its own.
TEST(TreePaintTest, ACustomLineStyleIsEightRowsOfSixteenBits)
{
    struct LineProbe : TreeWidgetProbe {
        using TreeWidgetProbe::linePattern;
    };
    // Static, so the pointer the third handler hands back stays valid after the handler returns.
    static const std::uint16_t own[8] = {0x00FF, 0, 0x00FF, 0, 0x000F, 0, 0x00F0, 0};
    const struct {
        const char *name;
        std::function<void(void *&)> handler;
        platform::TPattern8 pattern;
    } cases[] = {
        {"kept", [](void *&) {}, {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}},
        {"written where offered",
         [](void *&Bits) {
             auto *rows = static_cast<std::uint16_t *>(Bits);
             rows[0] = 0x00FF;
             rows[1] = 0;
         },
         {0xFF, 0x00, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}},
        {"its own",
         [](void *&Bits) { Bits = const_cast<std::uint16_t *>(own); },
         {0xFF, 0x00, 0xFF, 0x00, 0x0F, 0x00, 0xF0, 0x00}},
    };
    for (const auto &c : cases) {
        LineProbe tree;
        std::vector<std::uint16_t> offered;
        // Records the eight rows offered before the handler acts on them.
        tree.OnGetLineStyle = [&](TreeSender, void *&Bits) {
            const auto *rows = static_cast<const std::uint16_t *>(Bits);
            offered.assign(rows, rows + 8);
            c.handler(Bits);
        };
        // Choosing the custom style calls the handler at once, as the check right after shows.
        tree.SetLineStyle(TLTLineStyle::lsCustomStyle);
        EXPECT_EQ(offered, (std::vector<std::uint16_t>{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA})) << c.name;
        // The pattern takes each row's low byte: 0x00FF gives 0xFF, 0x000F gives 0x0F and 0x00F0
        // gives 0xF0.
        EXPECT_EQ(tree.linePattern(), c.pattern) << c.name;
    }
}

// Without a handler a descendant's own step gives the custom style.
TEST(TreePaintTest, ADescendantGivesACustomLineStyleWithoutAHandler)
{
    struct OwnLines : TreeWidgetProbe {
        using TreeWidgetProbe::linePattern;
        // Points the offered bits at this struct's own rows.
        void QueryLineStyle(void *&Bits) override { Bits = rows; }
        std::uint16_t rows[8] = {0, 0x00FF, 0, 0x00FF, 0, 0x00FF, 0, 0x00FF};
    } tree;
    tree.SetLineStyle(TLTLineStyle::lsCustomStyle);
    // The low bytes of the alternating rows 0 and 0x00FF.
    EXPECT_EQ(tree.linePattern(), (platform::TPattern8{0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF}));
}

TEST(TreePaintTest, BandsMarkTheLevelsOfAnOpenParentInTheGridColour)
{
    TreeWidgetProbe tree;
    // Solid band lines and horizontal grid lines, both in the red grid colour.
    tree.SetLineMode(TLTLineMode::lmBands);
    tree.SetLineStyle(TLTLineStyle::lsSolid);
    setPaint(tree, TLTPaintOption::toShowHorzGridLines);
    tree.Colors().SetColor(TLTColors::GridLineColor, platform::clRed);
    PLazyNode parent = tree.addNodes(1);
    tree.AddChild(parent);
    tree.SetExpanded(parent, true);
    Painted p(tree);
    const TColor red = ColorToRGB(platform::clRed);
    // The open parent's band: its left edge down the whole row.
    for (int y = 0; y < 17; ++y)
        EXPECT_EQ(p.at(0, y), red) << y;
    // The grid line under a row starts after its indentation.
    EXPECT_EQ(p.at(25, 17), red);
    EXPECT_EQ(p.at(100, 17), red);
    EXPECT_NE(p.at(5, 17), red);
    // The closed child's bands close its levels at the bottom.
    for (int x = 0; x < 60; x += 3)
        EXPECT_EQ(p.at(x, 35), red) << x;
}

// Each level's line, tree line or band, is offered to the application
// before it is drawn, and drawn where the handler puts it; the next level
// is offered one indent on from there.
TEST(TreePaintTest, EveryLevelsLineGoesWhereTheApplicationMovesIt)
{
    // Both line modes run the same checks.
    for (const TLTLineMode mode : {TLTLineMode::lmNormal, TLTLineMode::lmBands}) {
        SCOPED_TRACE(int(mode));
        TreeWidgetProbe tree;
        tree.SetLineMode(mode);
        tree.SetLineStyle(TLTLineStyle::lsSolid);
        setPaint(tree, TLTPaintOption::toShowHorzGridLines);
        tree.Colors().SetColor(TLTColors::TreeLineColor, platform::clRed);
        tree.Colors().SetColor(TLTColors::GridLineColor, platform::clRed);
        PLazyNode parent = tree.addNodes(1);
        PLazyNode child = tree.AddChild(parent);
        tree.SetExpanded(parent, true);
        std::vector<std::string> calls;
        // Logs node, level and offered x; moves the child's level 0 line right by 4 and its level
        // 1 line to x 100.
        tree.OnBeforeDrawTreeLine = [&](TreeSender, PLazyNode Node, int Level, int &PosX) {
            calls.push_back((Node == parent ? "parent " : "child ") + std::to_string(Level) + " at "
                            + std::to_string(PosX));
            if (Node == child)
                PosX = Level == 0 ? PosX + 4 : 100;
        };
        Painted p(tree);
        // The child's level 1 is offered at 22, one indent of 18 on from its level 0 line moved
        // from 0 to 4.
        EXPECT_EQ(calls, (std::vector<std::string>{"parent 0 at 0", "child 0 at 0", "child 1 at 22"}));
        // The child's own level: a band closes at x 100, a tree line runs
        // right from the middle of the level, 109.
        const int x = mode == TLTLineMode::lmBands ? 100 : 109;
        // y 23 is 5 pixels into the child's row.
        EXPECT_EQ(p.at(x, 18 + 5), ColorToRGB(platform::clRed)) << x;
    }
}

} // namespace
} // namespace vtreetest
