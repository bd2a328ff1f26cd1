#include "controls/vtree/widget/LazyDrawTree.h"

namespace vtree {

TCustomLazyDrawTree::TCustomLazyDrawTree(QWidget *parent)
    : TCustomLazyDrawTree(parent, [](TBaseLazyTree &tree) { return std::make_unique<TCustomLazyTreeOptions>(tree); })
{
}

TCustomLazyDrawTree::TCustomLazyDrawTree(QWidget *parent, const OptionsFactory &TreeOptionsClass)
    : TBaseLazyTreeWidget(parent, TreeOptionsClass)
{
}

TLazyDrawTree::TLazyDrawTree(QWidget *parent)
    : TCustomLazyDrawTree(parent, [](TBaseLazyTree &tree) { return std::make_unique<TLazyTreeOptions>(tree); })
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
    QPoint CellContentMargin(0, 0);
    if (OnGetCellContentMargin)
        OnGetCellContentMargin(this, HintCanvas ? HintCanvas : TreeCanvas(), Node, Column, MarginType,
                               CellContentMargin);
    return CellContentMargin;
}

} // namespace vtree
