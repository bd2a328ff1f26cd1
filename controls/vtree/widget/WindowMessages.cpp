// What the tree's window does when its surroundings change: font, colours,
// enabling, reading direction and style arrive as Qt's change events. Also
// the window's frame and its client area painted for someone else's canvas.
#include "controls/vtree/MulDiv.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/DrawingUtils.h"
#include "controls/vtree/widget/SharedImages.h"

#include "platform/HandlerGuard.h"
#include "platform/draw/Fonts.h"

#include <QEvent>
#include <QScopedValueRollback>

namespace vtree {

void TBaseLazyTreeWidget::PrintClient(platform::TCanvas &Canvas)
{
    using enum TLTInternalPaintOption;
    const QRect client = viewport()->rect();
    // Printed without column colours.
    PaintTree(Canvas, client.translated(EffectiveOffsetX(), -OffsetY()), client.topLeft(),
              {poBackground, poDrawFocusRect, poDrawSelection, poDrawDropMark, poGridLines});
}

void TBaseLazyTreeWidget::Loaded()
{
    TBaseLazyTree::Loaded();
    BuildButtonBitmaps(true, true);
    FHeader.TreeLoaded();
    if (toOption(TLTAutoOption::toAutoBidiColumnOrdering))
        ResetDisplayOrder(UseRightToLeftReading());
    Invalidate();
}

void TBaseLazyTreeWidget::ChangeScale(int M, int D)
{
    if (M == D)
        return;
    const TScalingFlags flags = ScalingFlags();
    if (toOption(TLTAutoOption::toAutoChangeScale) && flags.contains(TScalingFlag::sfHeight)) {
        FHeader.ScaleHeader(M, D);
        SetDefaultNodeHeight(unsigned(MulDiv(int(DefaultNodeHeight()), M, D)));
        SetIndent(unsigned(MulDiv(int(Indent()), M, D)));
    }
    // What the platform scales of any window.
    QRect bounds = geometry();
    if (flags.contains(TScalingFlag::sfLeft))
        bounds.moveLeft(MulDiv(bounds.left(), M, D));
    if (flags.contains(TScalingFlag::sfTop))
        bounds.moveTop(MulDiv(bounds.top(), M, D));
    if (flags.contains(TScalingFlag::sfWidth))
        bounds.setWidth(MulDiv(bounds.width(), M, D));
    if (flags.contains(TScalingFlag::sfHeight))
        bounds.setHeight(MulDiv(bounds.height(), M, D));
    setGeometry(bounds);
    if (flags.contains(TScalingFlag::sfFont)) {
        platform::TFont font;
        font.Assign(TreeFont());
        font.setHeight(MulDiv(font.Height(), M, D));
        SetTreeFont(font);
    }
    UpdateScrollBars(true);
    Invalidate();
}

void TBaseLazyTreeWidget::ResetDisplayOrder(bool RightToLeft) { FHeader.Columns().ResetDisplayOrder(RightToLeft); }

QPoint TBaseLazyTreeWidget::WindowFrameSize() const
{
    // Qt's frame stands for the window's border and edges; the border ring
    // and bevel lie inside it, around the header and the rows.
    return {-frameWidth(), -frameWidth()};
}

void TBaseLazyTreeWidget::changeEvent(QEvent *event)
{
    {
        const QScopedValueRollback hearing(m_hearingThemeChange,
                                           m_hearingThemeChange || event->type() == QEvent::ThemeChange);
        QAbstractScrollArea::changeEvent(event);
    }
    switch (event->type()) {
    case QEvent::FontChange:
        // A font set on the window itself becomes the tree's font; without
        // one the parent's font changed.
        if (testAttribute(Qt::WA_SetFont))
            SetTreeFont(FontLike(TreeFont(), font()));
        else
            takeParentFont();
        break;
    case QEvent::ParentChange:
        takeParentFont();
        takeParentColor();
        break;
    case QEvent::PaletteChange:
        takeParentColor();
        // The system colours are the palette's: the shared pictures drawn in
        // them are loaded again, and the buttons, themed ones included, are
        // drawn in the new colours.
        platform::guarded(ReloadMappedImages);
        if (!IsLoading())
            styleChanged();
        break;
    case QEvent::EnabledChange:
        // Texts and images of a disabled tree are drawn grey.
        Invalidate();
        break;
    case QEvent::LayoutDirectionChange: {
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        if (rightToLeft != UseRightToLeftReading())
            followLayoutDirection(rightToLeft);
        updateEffectiveOffsetX();
        if (toOption(TLTAutoOption::toAutoBidiColumnOrdering))
            ResetDisplayOrder(rightToLeft);
        UpdateScrollBars(true);
        Invalidate();
        break;
    }
    case QEvent::StyleChange:
        // What the window was made with is made again, in the new look.
        if (!m_hearingThemeChange)
            styleChanged();
        break;
    case QEvent::ThemeChange:
        // The theme states follow at once; the window is made again once the
        // theme has settled, half a second after its last change. The tree
        // never sets a theme on its own window, so every change is another's.
        RefreshStyleFlag();
        SetTreeTimer(ThemeChangeTimer, 500);
        break;
    default:
        break;
    }
}

} // namespace vtree
