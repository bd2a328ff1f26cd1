// The draw tree: every cell's content is the application's (OnDrawNode), as
// are the widths and margins it is measured by; it is the string tree's
// sibling, not a string tree: it has no texts for the formats and editors.
#include "TreePixels.h"

#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/widget/LazyDrawTree.h"

#include <gtest/gtest.h>

#include <QImage>

namespace vtreetest {
namespace {

using namespace vtree;

// Counts pixels of one colour inside r. Both edges are inclusive, since a QRect's right and bottom
// are its last pixel. For a 3 by 2 rectangle of that colour it returns 6.
int pixelsOf(const QImage &image, const QRect &r, platform::TColor colour)
{
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += pixel(image, x, y) == colour;
    return count;
}

// A draw tree of 240 by 100 pixels with two visible columns of 90 and 110 pixels and three root
// nodes. OnDrawNode logs every cell it is handed and fills the content rectangle when fill is set.
class DrawTreeProbe : public TLazyDrawTree {
public:
    DrawTreeProbe()
    {
        SetBorderStyle(TBorderStyle::bsNone);
        resize(240, 100);
        // With WA_DontShowOnScreen, show() lays out and paints the widget without a window
        // appearing.
        setAttribute(Qt::WA_DontShowOnScreen);
        show();
        for (const int width : {90, 110}) {
            TLazyTreeColumn &column = Header()->Columns().Add();
            column.SetWidth(width);
        }
        Header()->SetOptions(Header()->Options() + TLTHeaderOption::hoVisible);
        // Grid lines would take a pixel off each cell.
        setPaint(*this, {}, {TLTPaintOption::toShowVertGridLines, TLTPaintOption::toShowHorzGridLines});
        SetRootNodeCount(3);
        OnDrawNode = [this](TreeSender, const TLTPaintInfo &info) {
            // The paint info is copied here, since it is only valid during the call.
            drawn.push_back({info.Node, info.Column, info.CellRect, info.ContentRect, info.NodeWidth});
            // clNone means log only. The cells then show nothing but the tree's background.
            if (fill != platform::clNone)
                info.Canvas->FillColor(info.ContentRect, fill);
        };
    }
    using TCustomLazyDrawTree::IsCellEmpty;
    using TCustomLazyDrawTree::QueryHintKind;
    using TCustomLazyDrawTree::RenderOLEData;

    // One OnDrawNode call: which cell, its rectangles as handed over, and the node width reported
    // for it.
    struct Drawn {
        PLazyNode node;
        TColumnIndex column;
        platform::TRect cell;
        platform::TRect content;
        int nodeWidth;
    };
    std::vector<Drawn> drawn;
    // A colour to fill each content rectangle with, or clNone to draw nothing.
    platform::TColor fill = platform::clNone;
};

// Six calls are expected, three rows by two columns. Each cell rectangle is row-local, with top 0,
// and offset from the display rectangle by the horizontal scroll offset. Its width is the column's
// and its height the row's. NodeWidth comes from OnGetNodeWidth: 30 in column 0 and 31 in column
// 1.
TEST(DrawTreeTest, PaintingHandsEachCellToOnDrawNodeWithItsRectanglesAndDrawsNoText)
{
    DrawTreeProbe tree;
    tree.OnGetNodeWidth = [](TreeSender, platform::TCanvas *, PLazyNode, TColumnIndex column, int &width) {
        width = 30 + int(column);
    };
    const QImage plain = tree.paintToImage();
    ASSERT_EQ(tree.drawn.size(), 6u) << "three rows of two columns";
    for (const auto &d : tree.drawn) {
        const platform::TRect shown = tree.GetDisplayRect(d.node, d.column, false);
        EXPECT_EQ(d.cell.Left - tree.EffectiveOffsetX(), shown.Left) << d.column;
        EXPECT_EQ(d.cell.Right - d.cell.Left, tree.Header()->Columns()[d.column].Width()) << d.column;
        EXPECT_EQ(d.cell.Bottom - d.cell.Top, shown.Bottom - shown.Top) << d.column;
        EXPECT_EQ(d.cell.Top, 0) << "row-local";
        EXPECT_EQ(d.nodeWidth, 30 + d.column);
        // In the second column the content rectangle starts Margin pixels inside the cell's left
        // edge.
        if (d.column == 1) {
            EXPECT_EQ(d.content.Left, d.cell.Left + tree.Margin());
        }
    }
    // Without a handler's drawing the second column shows nothing but its background.
    const platform::TRect cell = tree.GetDisplayRect(tree.GetFirst(), 1, false);
    // Every pixel of the cell is the tree's colour, so the tree itself drew no text there.
    EXPECT_EQ(pixelsOf(plain, platform::toQRect(cell), platform::ColorToRGB(tree.Color())),
              cell.Width() * cell.Height());

    tree.fill = platform::clRed;
    tree.drawn.clear();
    const QImage filled = tree.paintToImage();
    const platform::TRect content = tree.GetDisplayRect(tree.GetFirst(), 1, false);
    // Once the handler fills, red appears in the same cell, so the handler's drawing is what
    // shows.
    EXPECT_GT(pixelsOf(filled, platform::toQRect(content), platform::clRed), 0);
}

// Spanning empty cells is the string tree's: a draw tree paints every
// column of every row in its own width, whatever the auto options say.
TEST(DrawTreeTest, AutoSpanningLeavesEveryColumnItsOwnCell)
{
    DrawTreeProbe tree;
    TLTAutoOptions autoOptions = tree.TreeOptions().AutoOptions();
    autoOptions.include(TLTAutoOption::toAutoSpanColumns);
    tree.TreeOptions().SetAutoOptions(autoOptions);
    // The empty cell is the precondition. A string tree would let the first column span over it.
    ASSERT_TRUE(tree.IsCellEmpty(tree.GetFirst(), 1));
    tree.paintToImage();
    ASSERT_EQ(tree.drawn.size(), 6u) << "three rows of two columns";
    for (const auto &d : tree.drawn)
        EXPECT_EQ(d.cell.Right - d.cell.Left, tree.Header()->Columns()[d.column].Width()) << d.column;
}

TEST(DrawTreeTest, WidthsAndMarginsComeFromTheirEventsWithTheTreesCanvasForNone)
{
    DrawTreeProbe tree;
    PLazyNode node = tree.GetFirst();
    // With no handler, the width is twice TextMargin, the room on both sides of no content, and
    // the content margin is zero.
    EXPECT_EQ(tree.MeasureNodeWidth(nullptr, node, 0), tree.TextMargin() * 2);
    EXPECT_EQ(tree.QueryCellContentMargin(node, 0, TLTCellContentMarginType::ccmtAllSides), QPoint(0, 0));

    platform::TCanvas *widthCanvas = nullptr;
    int presetWidth = -1;
    tree.OnGetNodeWidth = [&](TreeSender, platform::TCanvas *canvas, PLazyNode, TColumnIndex, int &width) {
        widthCanvas = canvas;
        presetWidth = width;
        width = 57;
    };
    platform::TCanvas *marginCanvas = nullptr;
    QPoint presetMargin(-1, -1);
    TLTCellContentMarginType askedType = TLTCellContentMarginType::ccmtAllSides;
    tree.OnGetCellContentMargin = [&](TreeSender, platform::TCanvas *canvas, PLazyNode, TColumnIndex,
                                      TLTCellContentMarginType type, QPoint &margin) {
        marginCanvas = canvas;
        presetMargin = margin;
        askedType = type;
        margin = QPoint(4, 2);
    };
    EXPECT_EQ(tree.MeasureNodeWidth(nullptr, node, 1), 57);
    // The handler receives the default width as its starting value. A null canvas argument becomes
    // the tree's own canvas.
    EXPECT_EQ(presetWidth, tree.TextMargin() * 2);
    EXPECT_EQ(widthCanvas, tree.TreeCanvas());
    const platform::TRect text = tree.GetDisplayRect(node, 1, true);
    // The text display rectangle takes its width from the handler, 57, not from any text.
    EXPECT_EQ(text.Right - text.Left, 57) << "the display rectangle of the content is as wide";

    platform::TCanvas own;
    // A canvas passed to the query reaches the handler unchanged. The margin given to the handler
    // starts at zero.
    EXPECT_EQ(tree.QueryCellContentMargin(node, 1, TLTCellContentMarginType::ccmtTopLeftOnly, &own), QPoint(4, 2));
    EXPECT_EQ(presetMargin, QPoint(0, 0));
    EXPECT_EQ(askedType, TLTCellContentMarginType::ccmtTopLeftOnly);
    EXPECT_EQ(marginCanvas, &own);
    tree.QueryCellContentMargin(node, 1, TLTCellContentMarginType::ccmtBottomRightOnly);
    // Without a canvas argument, the handler gets the tree's canvas again.
    EXPECT_EQ(marginCanvas, tree.TreeCanvas());
}

TEST(DrawTreeTest, ItIsNoStringTreeToHintsFormatsEditorsAndItsOptions)
{
    DrawTreeProbe tree;
    TLazyStringTreeWidget strings;
    PLazyNode node = tree.GetFirst();
    // The cast goes through the base class, so a null result means the object really is no string
    // tree.
    EXPECT_EQ(dynamic_cast<TCustomLazyStringTree *>(static_cast<TBaseLazyTree *>(&tree)), nullptr);
    EXPECT_EQ(tree.QueryHintKind(node, 0), TLTHintKind::vhkOwnerDraw);
    EXPECT_TRUE(tree.IsCellEmpty(node, 0)) << "no text makes a cell full";
    EXPECT_EQ(tree.ClassName(), QStringLiteral("TLazyDrawTree"));
    EXPECT_NE(dynamic_cast<TLazyTreeOptions *>(&static_cast<TBaseLazyTree &>(tree).TreeOptions()), nullptr);

    // A drag or copy of its nodes carries their records and no text.
    tree.SetSelected(node, true);
    QByteArray medium;
    // The tree's own format renders the selected nodes' records and succeeds with data.
    EXPECT_EQ(tree.RenderOLEData(QStringLiteral("application/x-lazy-tree-data"), medium, false), S_OK);
    EXPECT_FALSE(medium.isEmpty());
    // Each text format is refused and leaves the buffer empty, although the previous call had
    // filled it.
    for (const char *text : {"text/plain", "text/html", "text/csv", "text/rtf"}) {
        EXPECT_NE(tree.RenderOLEData(QLatin1String(text), medium, false), S_OK) << text;
        EXPECT_TRUE(medium.isEmpty()) << text;
    }

    struct Case {
        const char *format;
        bool drawTree;
        bool stringTree;
    };
    // Add returning 0 or more means the format was accepted. The draw tree takes only the tree's
    // own format, while the string tree takes all four.
    const Case cases[] = {
        {CFSTR_LAZYTREE, true, true}, {CFSTR_CSV, false, true}, {CFSTR_HTML, false, true}, {"Plain text", false, true}};
    for (const Case &c : cases) {
        EXPECT_EQ(tree.ClipboardFormats().Add(QLatin1String(c.format)) >= 0, c.drawTree) << c.format;
        EXPECT_EQ(strings.ClipboardFormats().Add(QLatin1String(c.format)) >= 0, c.stringTree) << c.format;
    }

    TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
    misc.include(TLTMiscOption::toEditable);
    tree.TreeOptions().SetMiscOptions(misc);
    // Editing is switched on, yet with no editor supplied the edit does not start.
    EXPECT_FALSE(tree.EditNode(node, 0)) << "no string editor for a tree without texts";
    int asked = 0;
    tree.OnCreateEditor = [&](TreeSender, PLazyNode, TColumnIndex, platform::InterfaceRef<ILTEditLink> &) { ++asked; };
    // Even without text, the draw tree still asks OnCreateEditor for an editor.
    tree.EditNode(node, 0);
    EXPECT_EQ(asked, 1);
}

// A collection whose columns no splitter resizes, brought by a header of its
// own class.
class FixedWidthColumns : public TLazyTreeColumns {
public:
    using TLazyTreeColumns::TLazyTreeColumns;
    // Refusing here keeps every splitter from resizing a column of this collection.
    bool QueryCanSplitterResizeColumn(QPoint, TColumnIndex, bool) override { return false; }
};

class FixedWidthHeader : public TLTHeader {
public:
    using TLTHeader::TLTHeader;
    // The header builds its columns through this factory, so replacing it swaps in
    // FixedWidthColumns.
    TLazyTreeColumnsClass ColumnsClass() const override
    {
        return [](TLTHeader &Header) { return std::make_unique<FixedWidthColumns>(Header); };
    }
};

// Both draw trees take a header class as the string tree does; the
// published one keeps its published options.
class OwnHeaderDrawTree : public TLazyDrawTree {
public:
    // The header factory is passed to the base constructor, so the tree's header is a
    // FixedWidthHeader from the start.
    OwnHeaderDrawTree()
        : TLazyDrawTree(nullptr, [](TBaseLazyTree *Tree) { return std::make_unique<FixedWidthHeader>(Tree); })
    {
    }
};

class OwnHeaderCustomDrawTree : public TCustomLazyDrawTree {
public:
    OwnHeaderCustomDrawTree()
        : TCustomLazyDrawTree(nullptr, [](TBaseLazyTree *Tree) { return std::make_unique<FixedWidthHeader>(Tree); })
    {
    }
};

// Both the published and the custom draw tree must end up with the supplied header and, through
// it, its column collection.
TEST(DrawTreeTest, ADescendantBringsItsHeaderAndThroughItItsColumns)
{
    OwnHeaderDrawTree published;
    OwnHeaderCustomDrawTree custom;
    TBaseLazyTreeWidget *const trees[] = {&published, &custom};
    for (TBaseLazyTreeWidget *tree : trees) {
        TLTHeader &header = *tree->Header();
        ASSERT_NE(dynamic_cast<FixedWidthHeader *>(&header), nullptr);
        ASSERT_NE(dynamic_cast<FixedWidthColumns *>(&header.Columns()), nullptr);
        tree->resize(240, 100);
        header.Columns().Add().SetWidth(90);
        header.Columns().Add().SetWidth(110);
        header.SetOptions(header.Options() + TLTHeaderOption::hoVisible);
        // x = 90 is the border of the 90-pixel first column, where a splitter would otherwise be
        // found.
        EXPECT_FALSE(header.FindSplitterColumn({90, -9})) << "its collection refuses the splitter";
    }
    // Taking a header class does not cost the published tree its published options type.
    EXPECT_NE(dynamic_cast<TLazyTreeOptions *>(&static_cast<TBaseLazyTree &>(published).TreeOptions()), nullptr);
}

} // namespace
} // namespace vtreetest
