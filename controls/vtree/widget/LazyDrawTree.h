#pragma once
// The tree that leaves every cell to the application: the window measures,
// scrolls, draws lines, buttons, check boxes, images and the selection as
// the string tree does, and then hands each cell's content to OnDrawNode.
// It shows no text of its own: its widths, content margins and hints come
// from the application, and it is no string tree to the clipboard formats,
// the editors or the exports.
#include "controls/vtree/widget/LazyStringTreeWidget.h"

#include <functional>

namespace vtree {

// The cell's content is the handler's to draw, on PaintInfo's canvas.
using TLTDrawNodeEvent = std::function<void(TreeSender, const TLTPaintInfo &PaintInfo)>;
using TLTGetNodeWidthEvent =
    std::function<void(TreeSender, platform::TCanvas *HintCanvas, PLazyNode Node, TColumnIndex Column, int &NodeWidth)>;
using TLTGetCellContentMarginEvent =
    std::function<void(TreeSender, platform::TCanvas *HintCanvas, PLazyNode Node, TColumnIndex Column,
                       TLTCellContentMarginType CellContentMarginType, QPoint &CellContentMargin)>;

class TCustomLazyDrawTree : public TLazyStringTreeWidget {
public:
    explicit TCustomLazyDrawTree(QWidget *parent = nullptr);

    QString ClassName() const override { return QStringLiteral("TCustomLazyDrawTree"); }
    bool IsStringTree() const override { return false; }

    // TextMargin * 2 unless OnGetNodeWidth says otherwise.
    int MeasureNodeWidth(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column) override;
    int MeasureStaticTextWidth(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column) override { return 0; }
    // (0, 0) unless OnGetCellContentMargin says otherwise.
    QPoint QueryCellContentMargin(PLazyNode Node, TColumnIndex Column, TLTCellContentMarginType MarginType,
                                  platform::TCanvas *Canvas = nullptr) override;
    bool IsCellEmpty(PLazyNode Node, TColumnIndex Column) override { return TBaseLazyTree::IsCellEmpty(Node, Column); }

    TLTDrawNodeEvent OnDrawNode;
    TLTGetNodeWidthEvent OnGetNodeWidth;
    TLTGetCellContentMarginEvent OnGetCellContentMargin;

protected:
    TCustomLazyDrawTree(QWidget *parent, const OptionsFactory &createOptions);

    // The node painting step raises OnDrawNode and draws nothing else.
    void PaintNodeContent(TLTPaintInfo &PaintInfo) override;
    virtual void RaiseDrawNode(const TLTPaintInfo &PaintInfo);
    virtual int QueryNodeWidth(platform::TCanvas *HintCanvas, PLazyNode Node, TColumnIndex Column);
    virtual QPoint QueryDrawnCellContentMargin(platform::TCanvas *HintCanvas, PLazyNode Node, TColumnIndex Column,
                                               TLTCellContentMarginType MarginType);
    TLTHintKind DefaultHintKind() const override { return TLTHintKind::vhkOwnerDraw; }

    // Without texts, the base tree's answers.
    QString QueryNodeHint(PLazyNode Node, TColumnIndex Column, TLTTooltipLineBreakStyle &LineBreakStyle) override;
    QString QueryNodeTooltip(PLazyNode Node, TColumnIndex Column, TLTTooltipLineBreakStyle &LineBreakStyle) override;
    int QueryIncrementalSearch(PLazyNode Node, const QString &SearchText) override;
    bool CaptionForStream(PLazyNode Node, QString &Caption) override { return false; }
    void CaptionFromStream(PLazyNode Node, const QString &Caption) override {}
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
};

} // namespace vtree
