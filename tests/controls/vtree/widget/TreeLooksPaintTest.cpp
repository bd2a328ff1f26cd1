/*
 * Paints a string tree through LooksProbe and reads single pixels from the Painted capture, or
 * counts them over spans, to check how buttons, tree lines, the rubber band, images, grid lines
 * and column colours look. The probe adds setState, so a test can raise the mouse and clipboard
 * states without real input. Most tests set options, handlers and nodes first and paint last,
 * because the checked pixels depend on the state at paint time. Several tests loop over a small
 * case table and build a fresh tree for each case.
 */
#include "TreePixels.h"
#include "TreeWidgetProbe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>

#include <functional>
#include <memory>
#include <vector>

namespace vtreetest {
namespace {

using platform::ColorToRGB;
using platform::TColor;

// A probe that can put the tree into the states the mouse and the
// clipboard set.
class LooksProbe : public TreeWidgetProbe {
public:
    // Passes state as ChangeTreeStates's first set to raise it and as its second set to drop it,
    // leaving the other set empty.
    void setState(TLazyTreeState state, bool on)
    {
        if (on)
            ChangeTreeStates(state, {});
        else
            ChangeTreeStates({}, state);
    }
};

TEST(TreeLooksPaintTest, PreparedButtonImagesShowHotAndSelectedHotUnderTheMouse)
{
    LooksProbe tree;
    setPaint(tree, {}, TLTPaintOption::toShowTreeLines);
    PLazyNode node = tree.addNodes(1);
    tree.SetHasChildren(node, true);
    QSize offered;
    bool offeredCleared = false;
    // The handler records the size it is offered and whether the Plus image arrives transparent.
    // It then fills three of the six images with distinct colours and enlarges the size, which the
    // tree is expected to keep.
    tree.OnPrepareButtonBitmaps = [&](TreeSender, QImage *Plus, QImage *HotPlus, QImage *SelectedHotPlus, QImage *,
                                      QImage *, QImage *, QSize &Size) {
        offered = Size;
        offeredCleared = qAlpha(Plus->pixel(4, 4)) == 0;
        Plus->fill(Qt::red);
        HotPlus->fill(Qt::green);
        SelectedHotPlus->fill(Qt::blue);
        Size = QSize(11, 11);
    };
    // Building the bitmaps directly runs the handler at once, so the checks below see its effects
    // without any paint.
    tree.BuildButtonBitmaps(true, false);
    EXPECT_EQ(offered, QSize(9, 9));
    EXPECT_TRUE(offeredCleared);
    EXPECT_EQ(tree.ButtonBitmaps().Plus.size(), QSize(11, 11)) << "the handler's size holds";
    struct Case {
        bool hot;
        bool buttonHit;
        bool selected;
        Qt::GlobalColor face;
    };
    // Face colour per case: only a hot node whose button is hit shows the hot image, green, or
    // blue when the node is also selected. A hot node without the button hit, or a button hit with
    // no hot node, keeps the plain red image.
    for (const Case c :
         {Case{false, false, false, Qt::red}, Case{true, false, false, Qt::red}, Case{true, true, false, Qt::green},
          Case{true, true, true, Qt::blue}, Case{false, true, true, Qt::red}}) {
        tree.SetHotNode(c.hot ? node : nullptr, c.buttonHit);
        tree.SetSelected(node, c.selected);
        Painted p(tree);
        const QColor face(c.face);
        // Pixel (9, 8) is expected to lie on the button face, so it shows the fill of whichever
        // image was chosen.
        EXPECT_EQ(p.at(9, 8), platform::RGB(face.red(), face.green(), face.blue()))
            << c.hot << c.buttonHit << c.selected;
    }
}

TEST(TreeLooksPaintTest, ButtonsTakeTheColoursSetWhileLoadingWhenLoadingEnds)
{
    LooksProbe tree;
    setPaint(tree, {}, TLTPaintOption::toShowTreeLines);
    PLazyNode node = tree.addNodes(1);
    tree.SetHasChildren(node, true);
    // Between BeginLoading and Loaded the colour change must not rebuild the button images. The
    // Plus image's pixel stays white until Loaded, and only after it does the painted button
    // interior turn yellow.
    tree.BeginLoading();
    tree.SetColor(platform::clYellow);
    EXPECT_EQ(tree.ButtonBitmaps().Plus.pixel(1, 1), QColor(Qt::white).rgb()) << "not while loading";
    tree.Loaded();
    EXPECT_EQ(Painted(tree).at(6, 5), ColorToRGB(platform::clYellow)) << "inside the button";
}

TEST(TreeLooksPaintTest, ButtonAndLineLooksSetWhileLoadingAreBuiltWhenLoadingEnds)
{
    struct Case {
        const char *name;
        std::function<void(LooksProbe &)> set;
    };
    const Case cases[] = {
        {"ButtonFillMode", [](LooksProbe &t) { t.SetButtonFillMode(TLTButtonFillMode::fmShaded); }},
        {"ButtonStyle", [](LooksProbe &t) { t.SetButtonStyle(TLTButtonStyle::bsTriangle); }},
        {"LineStyle", [](LooksProbe &t) { t.SetLineStyle(TLTLineStyle::lsCustomStyle); }},
    };
    for (const Case &c : cases) {
        LooksProbe tree;
        int builds = 0;
        // Both handlers bump the same counter, so a build of either the button images or the line
        // pattern is counted.
        tree.OnPrepareButtonBitmaps = [&](TreeSender, QImage *, QImage *, QImage *, QImage *, QImage *, QImage *,
                                          QSize &) { ++builds; };
        tree.OnGetLineStyle = [&](TreeSender, void *&) { ++builds; };
        tree.BeginLoading();
        c.set(tree);
        EXPECT_EQ(builds, 0) << c.name << " while loading";
        tree.Loaded();
        EXPECT_GT(builds, 0) << c.name << " when loading ends";
        // The three looks are set to values none of the cases uses, so the case's setter makes a
        // real change and a rebuild after loading can be counted.
        builds = 0;
        tree.SetButtonFillMode(TLTButtonFillMode::fmTreeColor);
        tree.SetButtonStyle(TLTButtonStyle::bsRectangle);
        tree.SetLineStyle(TLTLineStyle::lsDotted);
        c.set(tree);
        EXPECT_GT(builds, 0) << c.name << " after loading";
    }
}

TEST(TreeLooksPaintTest, TheHotButtonBelongsToTheHotNode)
{
    LooksProbe tree;
    PLazyNode node = tree.addNodes(2);
    tree.SetHotNode(node, false);
    EXPECT_EQ(tree.HotNode(), node);
    // Setting the same hot node again is accepted; the following call then raises the button hit
    // on it.
    tree.SetHotNode(node, false);
    tree.SetHotNode(node, true);
    EXPECT_TRUE(tree.HotNodeButtonHit());
    // A button hit asked for without a node is dropped, and the hot node is cleared.
    tree.SetHotNode(nullptr, true);
    EXPECT_FALSE(tree.HotNodeButtonHit()) << "no node, no button";
    EXPECT_EQ(tree.HotNode(), nullptr);
}

TEST(TreeLooksPaintTest, TheRubberBandCrossesRowsAndTheSpaceBelowWhileTheMouseSelects)
{
    struct Case {
        TLTDrawSelectionMode mode;
        bool selecting;
    };
    for (const Case c :
         {Case{TLTDrawSelectionMode::smDottedRectangle, true}, Case{TLTDrawSelectionMode::smBlendedRectangle, true},
          Case{TLTDrawSelectionMode::smBlendedRectangle, false}}) {
        LooksProbe tree;
        tree.addNodes(2);
        tree.SetDrawSelectionMode(c.mode);
        // Both states are raised together, as a mouse selection sets them; with selecting false
        // neither is set, and no part of the band may show.
        tree.setState(TLazyTreeState::tsDrawSelecting, c.selecting);
        tree.setState(TLazyTreeState::tsLeftButtonDown, c.selecting);
        // Corners as the mouse gave them: from bottom right to top left.
        tree.SetNewSelRect({150, 60, 70, 5});
        // The band spans x 70 to 150 and y 5 to 60, so y 5 lies in the first row and y 59 falls
        // below the two rows.
        Painted p(tree);
        int edge = 0;
        // Counts non-background pixels on the band's top and bottom lines over its 80 columns; a
        // count above 70 means both edges are mostly drawn.
        for (int x = 70; x < 150; ++x)
            edge += (p.at(x, 5) != window) + (p.at(x, 59) != window);
        const TColor inRow = p.at(100, 20);
        const TColor below = p.at(100, 50);
        if (!c.selecting) {
            EXPECT_EQ(edge, 0);
            EXPECT_EQ(inRow, window);
            continue;
        }
        EXPECT_GT(edge, 70) << "top edge in a row, bottom edge below the rows";
        EXPECT_EQ(p.at(100, 80), window) << "outside the band";
        // A dotted band only outlines, so its inside stays background. A blended band tints its
        // inside alike within and below the rows, and draws its left edge, x 70, in the selection
        // border colour.
        if (c.mode == TLTDrawSelectionMode::smDottedRectangle) {
            EXPECT_EQ(inRow, window);
            EXPECT_EQ(below, window);
        } else {
            EXPECT_NE(inRow, window) << "tinted";
            EXPECT_EQ(inRow, below) << "alike in rows and below them";
            EXPECT_EQ(p.at(70, 20), ColorToRGB(tree.Colors().GetColor(TLTColors::SelectionRectangleBorderColor)));
        }
    }
}

TEST(TreeLooksPaintTest, ARightToLeftTreeMirrorsButtonImageAndText)
{
    const std::function<void(TLazyStringTreeWidget &)> ways[] = {
        [](TLazyStringTreeWidget &tree) { tree.SetBiDiMode(TBiDiMode::bdRightToLeft); },
        [](TLazyStringTreeWidget &tree) { tree.setLayoutDirection(Qt::RightToLeft); },
    };
    // Either BiDiMode or Qt's layout direction must turn the tree right to left, and each must set
    // the other too, as the two checks after turn() require.
    for (const auto &turn : ways) {
        LooksProbe tree;
        platform::TImageList images;
        images.Add(solidPixmap(Qt::red));
        tree.SetImages(&images);
        tree.OnGetImageIndex = [](TreeSender, PLazyNode, TLTImageKind Kind, TColumnIndex, bool &, TImageIndex &Index) {
            if (Kind == TLTImageKind::ikNormal)
                Index = 0;
        };
        setPaint(tree, {}, TLTPaintOption::toShowTreeLines);
        tree.texts = QStringList{QStringLiteral("Meter")};
        PLazyNode node = tree.addNodes(1);
        tree.SetHasChildren(node, true);
        turn(tree);
        EXPECT_EQ(tree.BiDiMode(), TBiDiMode::bdRightToLeft);
        EXPECT_EQ(tree.layoutDirection(), Qt::RightToLeft);
        // Every right-to-left position below is measured back from ClientWidth, read before
        // painting.
        const int right = tree.ClientWidth();
        Painted p(tree);
        // The button's frame ButtonX from the right edge.
        EXPECT_EQ(p.at(right - 5 - 9, 8), lines);
        // The button frame shows at right - 14 and right - 6, and x 5, on the left side, stays
        // background.
        EXPECT_EQ(p.at(right - 5 - 1, 8), lines);
        EXPECT_EQ(p.at(5, 8), window);
        // The image: the margin and one level of indentation from the right.
        const TColor red = ColorToRGB(platform::clRed);
        // With the 4 pixel margin and 18 pixels of indentation, the red image covers the 16
        // columns from right - 38 to right - 23; the column at right - 22 lies past it.
        EXPECT_EQ(p.at(right - 4 - 18 - 16, 8), red);
        EXPECT_EQ(p.at(right - 4 - 18 - 1, 8), red);
        EXPECT_NE(p.at(right - 4 - 18, 8), red);
        // The text stands right-aligned left of the image.
        int leftInk = 0, nearInk = 0;
        // Dark pixels in y 0 to 17 are counted at the far left and in a 60 pixel strip that ends
        // 40 pixels from the right. The caption must fall only in the strip, right-aligned beside
        // the image.
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 60; ++x)
                leftInk += qGray(p.image.pixel(x, y)) < 128;
            for (int x = right - 100; x < right - 40; ++x)
                nearInk += qGray(p.image.pixel(x, y)) < 128;
        }
        EXPECT_EQ(leftInk, 0);
        EXPECT_GT(nearInk, 0);
    }
}

TEST(TreeLooksPaintTest, RightToLeftColumnsLieAgainstTheRightEdge)
{
    LooksProbe tree;
    tree.resize(200, 100);
    for (int width : {60, 60}) {
        TLazyTreeColumn &column = tree.Header()->Columns().Add();
        column.SetWidth(width);
        column.SetOptions(column.Options() - TLTColumnOption::coParentColor);
        column.SetColor(platform::clYellow);
    }
    tree.addNodes(1);
    tree.SetBiDiMode(TBiDiMode::bdRightToLeft);
    // Two columns of 60 make 120, so the shift that puts them against the right edge is
    // ClientWidth - 120. Yellow must run from there to the last pixel, while the left part stays
    // background.
    EXPECT_EQ(tree.RightToLeftShift(true), tree.ClientWidth() - 120);
    Painted p(tree);
    const TColor yellow = ColorToRGB(platform::clYellow);
    EXPECT_EQ(p.at(tree.ClientWidth() - 1, 5), yellow);
    EXPECT_EQ(p.at(tree.ClientWidth() - 119, 5), yellow);
    EXPECT_EQ(p.at(tree.ClientWidth() - 121, 5), window);
    EXPECT_EQ(p.at(5, 5), window);
}

TEST(TreeLooksPaintTest, AutoBidiOrderingReversesTheColumnsWithTheReadingDirection)
{
    LooksProbe tree;
    TLazyTreeColumns &columns = tree.Header()->Columns();
    for (int i = 0; i < 3; ++i)
        columns.Add().SetWidth(50);
    auto order = [&] {
        return std::vector<int>{int(columns[0].Position()), int(columns[1].Position()), int(columns[2].Position())};
    };
    tree.SetBiDiMode(TBiDiMode::bdRightToLeft);
    // Without toAutoBidiColumnOrdering the positions keep their order in either mode. With it,
    // right to left reverses them and puts column 2 at left 0, and left to right restores them.
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2})) << "only with the option";
    tree.SetBiDiMode(TBiDiMode::bdLeftToRight);
    tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() + TLTAutoOption::toAutoBidiColumnOrdering);
    tree.SetBiDiMode(TBiDiMode::bdRightToLeft);
    EXPECT_EQ(order(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(columns[2].Left(), 0);
    tree.SetBiDiMode(TBiDiMode::bdLeftToRight);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
}

// Reversing the order for the reading direction moves the columns only: a
// fixed column stays the one fixed column.
TEST(TreeLooksPaintTest, AutoBidiOrderingLeavesTheColumnsOptions)
{
    LooksProbe tree;
    TLazyTreeColumns &columns = tree.Header()->Columns();
    for (int i = 0; i < 3; ++i)
        columns.Add().SetWidth(50);
    // Column 0 is fixed before any mode change, and the loop checks that the fixed flag stays on
    // it after each switch.
    columns[0].SetOptions(columns[0].Options() + TLTColumnOption::coFixed);
    tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() + TLTAutoOption::toAutoBidiColumnOrdering);
    auto fixed = [&] {
        std::vector<bool> result;
        for (int i = 0; i < columns.Count(); ++i)
            result.push_back(columns[i].Options().contains(TLTColumnOption::coFixed));
        return result;
    };
    for (const TBiDiMode mode : {TBiDiMode::bdRightToLeft, TBiDiMode::bdLeftToRight}) {
        tree.SetBiDiMode(mode);
        EXPECT_EQ(fixed(), (std::vector<bool>{true, false, false})) << int(mode);
    }
    // After going right to left and back, position i shows column i again.
    EXPECT_EQ(columns.PositionToIndex(), (std::vector<TColumnIndex>{0, 1, 2}));
}

TEST(TreeLooksPaintTest, EmptyRightToLeftCellsHaveNoGridLine)
{
    LooksProbe tree;
    tree.resize(300, 100);
    for (int width : {80, 80, 80})
        tree.Header()->Columns().Add().SetWidth(width);
    setPaint(tree, TLTPaintOption::toShowVertGridLines);
    tree.OnGetText = [](TreeSender, PLazyNode, TColumnIndex Column, TLSTTextType, QString &Text) {
        Text = Column == 1 ? QString() : QStringLiteral("x");
    };
    tree.addNodes(1);
    // The grid colour is read before painting, so dotsAt can compare painted pixels against it.
    const TColor grid = ColorToRGB(tree.Colors().GetColor(TLTColors::GridLineColor));
    auto dotsAt = [&](int x) {
        Painted p(tree);
        int dots = 0;
        for (int y = 0; y < 18; ++y)
            dots += p.at(x, y) == grid;
        return dots;
    };
    // x 159 is the last pixel of column 1 (80 to 159) and x 79 the last of column 0. More than 4
    // grid pixels in y 0 to 17 mean a dotted line is drawn there.
    EXPECT_GT(dotsAt(159), 4);
    // Only column 1, whose text is empty, turns right to left. Its line goes, while column 0,
    // still left to right and holding text, keeps its own.
    tree.Header()->Columns()[1].SetBiDiMode(TBiDiMode::bdRightToLeft);
    EXPECT_EQ(dotsAt(159), 0) << "the empty right-to-left cell";
    EXPECT_GT(dotsAt(79), 4) << "its left-to-right neighbour keeps its line";
}

TEST(TreeLooksPaintTest, GhostedSelectedAndCutImagesAreDrawnHalfBlended)
{
    struct Case {
        const char *name;
        bool ghosted;
        bool selected;
        bool cut;
        bool blended;
    };
    for (const Case c : {Case{"plain", false, false, false, false}, Case{"ghosted", true, false, false, true},
                         Case{"selected", false, true, false, true}, Case{"cut", false, false, true, true}}) {
        LooksProbe tree;
        platform::TImageList images;
        images.Add(solidPixmap(Qt::red));
        tree.SetImages(&images);
        setPaint(tree, {TLTPaintOption::toUseBlendedImages, TLTPaintOption::toGhostedIfUnfocused});
        // Only the normal image gets an index; overlay requests return early, and the case decides
        // the ghosted flag.
        tree.OnGetImageIndex = [&c](TreeSender, PLazyNode, TLTImageKind Kind, TColumnIndex, bool &Ghosted,
                                    TImageIndex &Index) {
            if (Kind == TLTImageKind::ikOverlay)
                return;
            Index = 0;
            Ghosted = c.ghosted;
        };
        PLazyNode node = tree.addNodes(1);
        tree.SetSelected(node, c.selected);
        // A cut node needs both its own vsCutOrCopy flag and the tree's tsCutPending state.
        if (c.cut) {
            node->States.include(TLazyNodeState::vsCutOrCopy);
            tree.setState(TLazyTreeState::tsCutPending, true);
        }
        Painted p(tree);
        // Plain, the sampled pixel is pure red; in every other case blending must change it.
        EXPECT_EQ(p.at(28, 9) != ColorToRGB(platform::clRed), c.blended) << c.name;
    }
}

TEST(TreeLooksPaintTest, WithSelectedOnlyTheOtherRowsAreNeitherErasedNorCopied)
{
    LooksProbe tree;
    PLazyNode first = tree.addNodes(1);
    tree.AddChild(first);
    tree.SetExpanded(first, true);
    tree.addNodes(1);
    tree.SetSelected(first, true);
    // The image is prefilled with magenta so untouched pixels can be told apart from painted ones.
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    {
        platform::TCanvas canvas(&image);
        // The canvas lives in its own block, so it is gone before the pixels are read.
        tree.PaintTree(canvas, QRect(0, 0, 200, 54), {0, 0},
                       {TLTInternalPaintOption::poSelectedOnly, TLTInternalPaintOption::poDrawSelection});
    }
    const QRgb magenta = QColor(Qt::magenta).rgb();
    // Rows are sampled at y 9, 27 and 45. The selected node and its child are drawn, and the
    // third, unselected node leaves the magenta.
    EXPECT_NE(image.pixel(150, 9), magenta) << "the selected node";
    EXPECT_NE(image.pixel(150, 27), magenta) << "its child";
    EXPECT_EQ(image.pixel(150, 45), magenta) << "an unselected node";
}

TEST(TreeLooksPaintTest, UnbufferedRowsLookLikeBufferedOnes)
{
    LooksProbe tree;
    setPaint(tree, {TLTPaintOption::toShowHorzGridLines, TLTPaintOption::toPopupMode});
    PLazyNode first = tree.addNodes(1);
    tree.AddChild(first);
    tree.SetExpanded(first, true);
    tree.addNodes(2);
    tree.SetSelected(first, true);
    auto paint = [&](TLTInternalPaintOptions options) {
        QImage image(220, 90, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        platform::TCanvas canvas(&image);
        // A window that starts inside the first row, drawn away from the corner.
        tree.PaintTree(canvas, QRect(3, 7, 180, 70), {20, 10}, options);
        // Painting is ended before the image is returned, so the copy handed back holds the
        // finished pixels.
        canvas.endPainting();
        return image;
    };
    // Both images use the same window, which starts 7 pixels into the tree and lands at (20, 10)
    // in the image. The unbuffered one must match the buffered one pixel for pixel, while (10, 5),
    // outside the target, stays magenta.
    const QImage buffered = paint(DefaultPaintOptions);
    const QImage unbuffered = paint(DefaultPaintOptions + TLTInternalPaintOption::poUnbuffered);
    EXPECT_EQ(buffered.pixel(10, 5), QColor(Qt::magenta).rgb()) << "outside the target";
    EXPECT_NE(buffered.pixel(100, 20), QColor(Qt::magenta).rgb());
    int differing = 0;
    for (int y = 0; y < buffered.height(); ++y)
        for (int x = 0; x < buffered.width(); ++x)
            differing += buffered.pixel(x, y) != unbuffered.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(TreeLooksPaintTest, WindowChangesRepaintTheTree)
{
    const std::function<void(LooksProbe &)> changes[] = {
        [](LooksProbe &tree) { tree.setEnabled(false); },
        [](LooksProbe &tree) {
            QPalette palette = tree.palette();
            palette.setColor(QPalette::Base, Qt::darkBlue);
            tree.setPalette(palette);
        },
        [](LooksProbe &tree) { tree.setLayoutDirection(Qt::RightToLeft); },
        [](LooksProbe &tree) {
            QEvent styleChange(QEvent::StyleChange);
            QApplication::sendEvent(&tree, &styleChange);
        },
    };
    for (const auto &change : changes) {
        LooksProbe tree;
        tree.addNodes(1);
        // The counter is reset after the node is added, so only the change under test counts.
        tree.repaints = 0;
        change(tree);
        EXPECT_GT(tree.repaints, 0);
    }
}

TEST(TreeLooksPaintTest, ImageListsTellTheTreeOfChangesAndOfTheirEnd)
{
    LooksProbe tree;
    tree.addNodes(1);
    auto images = std::make_unique<platform::TImageList>();
    auto checks = std::make_unique<platform::TImageList>();
    tree.SetImages(images.get());
    tree.SetCustomCheckImages(checks.get());
    tree.SetCheckImageKind(TCheckImageKind::ckCustom);
    tree.repaints = 0;
    // Adding an image to the list in use must repaint exactly once.
    images->Add(solidPixmap(Qt::red));
    EXPECT_EQ(tree.repaints, 1);
    // Destroying a list makes the tree drop it. For the custom check images the kind also falls
    // back to ckSystemDefault, and painting afterwards must still work.
    images.reset();
    EXPECT_EQ(tree.Images(), nullptr);
    checks.reset();
    EXPECT_EQ(tree.CustomCheckImages(), nullptr);
    EXPECT_EQ(tree.CheckImageKind(), TCheckImageKind::ckSystemDefault);
    tree.paintToImage();
    // A list no longer shown is no longer heard.
    platform::TImageList other;
    // A list that is set and then replaced by nullptr is no longer followed: adding to it triggers
    // no repaint.
    tree.SetStateImages(&other);
    tree.SetStateImages(nullptr);
    tree.repaints = 0;
    other.Add(solidPixmap(Qt::red));
    EXPECT_EQ(tree.repaints, 0);
}

TEST(TreeLooksPaintTest, APrintedClientAreaHasNoColumnColours)
{
    LooksProbe tree;
    TLazyTreeColumn &column = tree.Header()->Columns().Add();
    column.SetWidth(100);
    column.SetOptions(column.Options() - TLTColumnOption::coParentColor);
    column.SetColor(platform::clYellow);
    tree.addNodes(1);
    const TColor yellow = ColorToRGB(platform::clYellow);
    // On screen the column is yellow. PrintClient into an image of the viewport's size must paint
    // the same spot in the background colour.
    EXPECT_EQ(Painted(tree).at(60, 5), yellow);
    QImage image(tree.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    platform::TCanvas canvas(&image);
    tree.PrintClient(canvas);
    EXPECT_EQ(canvas.Pixel(60, 5), window);
}

TEST(TreeLooksPaintTest, TheWindowFrameIsQtsFrame)
{
    LooksProbe tree;
    // Without a border the frame size is zero; with bsSingle both components are negative and
    // equal.
    EXPECT_EQ(tree.WindowFrameSize(), QPoint(0, 0));
    tree.SetBorderStyle(TBorderStyle::bsSingle);
    EXPECT_LT(tree.WindowFrameSize().x(), 0);
    EXPECT_EQ(tree.WindowFrameSize().x(), tree.WindowFrameSize().y());
}

} // namespace
} // namespace vtreetest
