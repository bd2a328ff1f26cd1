/*
 * Gives the draw tree its two option sets and hands every cell's content, width and margin to
 * application events. The two custom constructors without an options factory pass the plain
 * options factory. The published draw tree always passes the published options, which its
 * TreeOptions accessor then casts back. Painting raises OnDrawNode, while the measuring calls fall
 * back to fixed defaults when no handler is set.
 */
#include "controls/vtree/widget/LazyDrawTree.h"

namespace vtree {

namespace {
// Makes the plain custom options object for the tree.
std::unique_ptr<TCustomLazyTreeOptions> drawTreeOptions(TBaseLazyTree &tree)
{
    return std::make_unique<TCustomLazyTreeOptions>(tree);
}
// Makes the published options object; TLazyDrawTree's TreeOptions cast relies on this being the
// one passed.
std::unique_ptr<TCustomLazyTreeOptions> publishedDrawTreeOptions(TBaseLazyTree &tree)
{
    return std::make_unique<TLazyTreeOptions>(tree);
}
} // namespace

TCustomLazyDrawTree::TCustomLazyDrawTree(QWidget *parent) : TCustomLazyDrawTree(parent, drawTreeOptions) {}

TCustomLazyDrawTree::TCustomLazyDrawTree(QWidget *parent, const THeaderClass &TreeHeaderClass)
    : TCustomLazyDrawTree(parent, drawTreeOptions, TreeHeaderClass)
{
}

TCustomLazyDrawTree::TCustomLazyDrawTree(QWidget *parent, const OptionsFactory &TreeOptionsClass)
    : TBaseLazyTreeWidget(parent, TreeOptionsClass)
{
}

TCustomLazyDrawTree::TCustomLazyDrawTree(QWidget *parent, const OptionsFactory &TreeOptionsClass,
                                         const THeaderClass &TreeHeaderClass)
    : TBaseLazyTreeWidget(parent, TreeOptionsClass, TreeHeaderClass)
{
}

TLazyDrawTree::TLazyDrawTree(QWidget *parent) : TCustomLazyDrawTree(parent, publishedDrawTreeOptions) {}

TLazyDrawTree::TLazyDrawTree(QWidget *parent, const THeaderClass &TreeHeaderClass)
    : TCustomLazyDrawTree(parent, publishedDrawTreeOptions, TreeHeaderClass)
{
}

void TCustomLazyDrawTree::PaintNodeContent(TLTPaintInfo &PaintInfo) { RaiseDrawNode(PaintInfo); }

void TCustomLazyDrawTree::RaiseDrawNode(const TLTPaintInfo &PaintInfo)
{
    if (OnDrawNode)
        OnDrawNode(this, PaintInfo);
}

int TCustomLazyDrawTree::MeasureNodeWidth(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column)
{
    return QueryNodeWidth(Canvas, Node, Column);
}

int TCustomLazyDrawTree::QueryNodeWidth(platform::TCanvas *HintCanvas, PLazyNode Node, TColumnIndex Column)
{
    // The default is two text margins: a margin of 4 gives a width of 8, and a handler may change
    // it.
    int NodeWidth = TextMargin() * 2;
    if (OnGetNodeWidth)
        OnGetNodeWidth(this, HintCanvas ? HintCanvas : TreeCanvas(), Node, Column, NodeWidth);
    return NodeWidth;
}

QPoint TCustomLazyDrawTree::QueryCellContentMargin(PLazyNode Node, TColumnIndex Column,
                                                   TLTCellContentMarginType MarginType, platform::TCanvas *Canvas)
{
    return QueryDrawnCellContentMargin(Canvas, Node, Column, MarginType);
}

QPoint TCustomLazyDrawTree::QueryDrawnCellContentMargin(platform::TCanvas *HintCanvas, PLazyNode Node,
                                                        TColumnIndex Column, TLTCellContentMarginType MarginType)
{
    // Without a handler the content has no margin.
    QPoint CellContentMargin(0, 0);
    if (OnGetCellContentMargin)
        OnGetCellContentMargin(this, HintCanvas ? HintCanvas : TreeCanvas(), Node, Column, MarginType,
                               CellContentMargin);
    return CellContentMargin;
}

} // namespace vtree
