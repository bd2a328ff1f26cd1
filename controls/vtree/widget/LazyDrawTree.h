#pragma once
// The tree that leaves every cell to the application: the base tree's window
// measures, scrolls, draws lines, buttons, check boxes, images and the
// selection, and then hands each cell's content to OnDrawNode. It has no
// texts: its widths, content margins and hints come from the application,
// and the clipboard takes only its node records.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

#include <functional>

namespace vtree {

// The cell's content is the handler's to draw, on PaintInfo's canvas.
using TLTDrawNodeEvent = std::function<void(TreeSender, const TLTPaintInfo &PaintInfo)>;
using TLTGetNodeWidthEvent =
    std::function<void(TreeSender, platform::TCanvas *HintCanvas, PLazyNode Node, TColumnIndex Column, int &NodeWidth)>;
using TLTGetCellContentMarginEvent =
    std::function<void(TreeSender, platform::TCanvas *HintCanvas, PLazyNode Node, TColumnIndex Column,
                       TLTCellContentMarginType CellContentMarginType, QPoint &CellContentMargin)>;

class TCustomLazyDrawTree : public TBaseLazyTreeWidget {
public:
    explicit TCustomLazyDrawTree(QWidget *parent = nullptr);

    QString ClassName() const override { return QStringLiteral("TCustomLazyDrawTree"); }

    // TextMargin * 2 unless OnGetNodeWidth says otherwise.
    int MeasureNodeWidth(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column) override;
    // (0, 0) unless OnGetCellContentMargin says otherwise.
    QPoint QueryCellContentMargin(PLazyNode Node, TColumnIndex Column, TLTCellContentMarginType MarginType,
                                  platform::TCanvas *Canvas = nullptr) override;

    TLTDrawNodeEvent OnDrawNode;
    TLTGetNodeWidthEvent OnGetNodeWidth;
    TLTGetCellContentMarginEvent OnGetCellContentMargin;

protected:
    // A descendant passes the class of its options object, of its header, or
    // both, as a descendant string tree does.
    TCustomLazyDrawTree(QWidget *parent, const THeaderClass &TreeHeaderClass);
    TCustomLazyDrawTree(QWidget *parent, const OptionsFactory &TreeOptionsClass);
    TCustomLazyDrawTree(QWidget *parent, const OptionsFactory &TreeOptionsClass, const THeaderClass &TreeHeaderClass);

    // The node painting step raises OnDrawNode and draws nothing else.
    void PaintNodeContent(TLTPaintInfo &PaintInfo) override;
    virtual void RaiseDrawNode(const TLTPaintInfo &PaintInfo);
    virtual int QueryNodeWidth(platform::TCanvas *HintCanvas, PLazyNode Node, TColumnIndex Column);
    virtual QPoint QueryDrawnCellContentMargin(platform::TCanvas *HintCanvas, PLazyNode Node, TColumnIndex Column,
                                               TLTCellContentMarginType MarginType);
    TLTHintKind DefaultHintKind() const override { return TLTHintKind::vhkOwnerDraw; }
};

class TLazyDrawTree : public TCustomLazyDrawTree {
public:
    explicit TLazyDrawTree(QWidget *parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TLazyDrawTree"); }

    TLazyTreeOptions &TreeOptions() { return static_cast<TLazyTreeOptions &>(TBaseLazyTree::TreeOptions()); }
    const TLazyTreeOptions &TreeOptions() const
    {
        return static_cast<const TLazyTreeOptions &>(TBaseLazyTree::TreeOptions());
    }

protected:
    // A descendant passes the class of its header; the options stay the
    // published ones, which TreeOptions gives out.
    TLazyDrawTree(QWidget *parent, const THeaderClass &TreeHeaderClass);
};

} // namespace vtree
