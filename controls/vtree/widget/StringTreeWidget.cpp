// The string tree's window: made with the text layer's options, measuring
// its font for the texts, and editing with its own editor.
#include "controls/vtree/widget/EditLink.h"
#include "controls/vtree/widget/LazyStringTreeWidget.h"

#include <QEvent>

namespace vtree {

namespace {
std::unique_ptr<TCustomLazyTreeOptions> stringTreeOptions(TBaseLazyTree &tree)
{
    return std::make_unique<TStringTreeOptions>(tree);
}
} // namespace

TLazyStringTreeWidget::TLazyStringTreeWidget(QWidget *parent) : TLazyStringTreeWidget(parent, stringTreeOptions) {}

TLazyStringTreeWidget::TLazyStringTreeWidget(QWidget *parent, const THeaderClass &TreeHeaderClass)
    : TLazyStringTreeWidget(parent, stringTreeOptions, TreeHeaderClass)
{
}

// The base window's constructor measured for itself, before this layer was
// made: the layer measures for its texts.
TLazyStringTreeWidget::TLazyStringTreeWidget(QWidget *parent, const OptionsFactory &TreeOptionsClass)
    : TBaseLazyTreeWidget(parent, TreeOptionsClass), TCustomLazyStringTree(TreeOptionsClass)
{
    measureFont();
}

TLazyStringTreeWidget::TLazyStringTreeWidget(QWidget *parent, const OptionsFactory &TreeOptionsClass,
                                             const THeaderClass &TreeHeaderClass)
    : TBaseLazyTreeWidget(parent, TreeOptionsClass, TreeHeaderClass), TCustomLazyStringTree(TreeOptionsClass)
{
    measureFont();
}

void TLazyStringTreeWidget::measureFont()
{
    platform::TCanvas &canvas = m_idleCanvas;
    canvas.Font().Assign(TreeFont());
    FTextHeight = canvas.TextMetrics().tmHeight;
    FEllipsisWidth = canvas.TextWidth(QStringLiteral("..."));
}

void TLazyStringTreeWidget::TreeFontChanged()
{
    measureFont();
    ClearCachedTextWidths();
    TBaseLazyTreeWidget::TreeFontChanged();
}

void TLazyStringTreeWidget::MainColumnChanged()
{
    // The widths kept are the main column's.
    ClearCachedTextWidths();
    TBaseLazyTreeWidget::MainColumnChanged();
}

void TLazyStringTreeWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        ClearCachedTextWidths();
    TBaseLazyTreeWidget::changeEvent(event);
}

void TLazyStringTreeWidget::InvalidateNode(PLazyNode Node)
{
    TBaseLazyTreeWidget::InvalidateNode(Node);
    TCustomLazyStringTree::InvalidateNode(Node);
}

platform::InterfaceRef<ILTEditLink> TLazyStringTreeWidget::CreateEditLink(PLazyNode Node, TColumnIndex Column)
{
    platform::InterfaceRef<ILTEditLink> link = TBaseLazyTreeWidget::CreateEditLink(Node, Column);
    if (!link)
        link = new TStringEditLink;
    return link;
}

} // namespace vtree
