// The border ring: Qt's frame stays the window's edge, and the ring lies
// inside it as margins of the viewport, around the header and the rows, so
// that client coordinates do not move. A child beneath the viewport paints it.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/DrawingUtils.h"

#include "controls/vtree/widget/TreeBorder.h"

#include "platform/draw/DrawFlags.h"
#include "platform/draw/Edges.h"
#include "platform/ui/WidgetColors.h"

#include <QPaintEvent>

#include <algorithm>

namespace vtree {

using platform::TRect;

namespace {

// A child of the tree that only paints: it covers BorderRect, and each paint hands its whole area
// to the tree's PaintTreeBorder, so the ring's look is decided in one place.
class TTreeBorderRing : public QWidget {
public:
    explicit TTreeBorderRing(TBaseLazyTreeWidget &Tree) : QWidget(&Tree), FTree(Tree)
    {
        // Clicks on the ring are clicks on the frame: not the rows'.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        platform::TWidgetCanvas canvas(*this);
        FTree.PaintTreeBorder(canvas, {0, 0, width(), height()});
    }

private:
    TBaseLazyTreeWidget &FTree;
};

// Picks the edge bits for one cut: the lowered or raised value passed in, and 0 for any other cut,
// so a bvNone cut adds nothing to what DrawEdge draws.
unsigned bevelEdge(TBevelCut Cut, unsigned Lowered, unsigned Raised)
{
    switch (Cut) {
    case TBevelCut::bvLowered:
        return Lowered;
    case TBevelCut::bvRaised:
        return Raised;
    default:
        return 0;
    }
}

} // namespace

// Defined here, where TTreeBorder is a complete type, so the part's owner can delete it.
void TTreePartDeleter::operator()(TTreeBorder *Part) const { delete Part; }

TTreePart<TTreeBorder> TBaseLazyTreeWidget::newBorder() { return TTreePart<TTreeBorder>(new TTreeBorder); }

int TBaseLazyTreeWidget::BorderWidth() const { return m_border->BorderWidth; }
TBevelEdges TBaseLazyTreeWidget::BevelEdges() const { return m_border->BevelEdges; }
TBevelCut TBaseLazyTreeWidget::BevelInner() const { return m_border->BevelInner; }
TBevelCut TBaseLazyTreeWidget::BevelOuter() const { return m_border->BevelOuter; }
TBevelKind TBaseLazyTreeWidget::BevelKind() const { return m_border->BevelKind; }
int TBaseLazyTreeWidget::BevelWidth() const { return m_border->BevelWidth; }
// While ParentCtl3D is set, the parent's Ctl3D wins when ParentSetting finds one; otherwise the
// stored value stands.
bool TBaseLazyTreeWidget::Ctl3D() const
{
    if (m_border->ParentCtl3D)
        return ParentSetting(*this, "Ctl3D").value_or(m_border->Ctl3D);
    return m_border->Ctl3D;
}

bool TBaseLazyTreeWidget::ParentCtl3D() const { return m_border->ParentCtl3D; }

// Worked case: following a parent that says false while the own value is true, clearing the flag
// first stores false, so Ctl3D still reads false and no repaint is asked. Only a change in the
// effective value repaints.
void TBaseLazyTreeWidget::SetParentCtl3D(bool value)
{
    if (m_border->ParentCtl3D == value)
        return;
    // The value read while the flag held stays the tree's own when it ends.
    const bool before = Ctl3D();
    m_border->Ctl3D = before;
    m_border->ParentCtl3D = value;
    if (Ctl3D() != before)
        repaintBorderRing();
}

void TBaseLazyTreeWidget::repaintBorderRing()
{
    if (m_border->Ring)
        m_border->Ring->update();
}

// Each side is BorderWidth plus, on sides listed in BevelEdges, one BevelWidth for each cut that
// is not bvNone, counted only when BevelKind is not bkNone. Example: BorderWidth 2, BevelWidth 1,
// both cuts set and edges left and top give left 4, top 4, right 2, bottom 2.
QMargins TBaseLazyTreeWidget::BorderMargins() const
{
    int bevel = 0;
    if (m_border->BevelKind != TBevelKind::bkNone) {
        if (m_border->BevelInner != TBevelCut::bvNone)
            bevel += m_border->BevelWidth;
        if (m_border->BevelOuter != TBevelCut::bvNone)
            bevel += m_border->BevelWidth;
    }
    const auto side = [&](TBevelEdge edge) {
        return m_border->BorderWidth + (m_border->BevelEdges.contains(edge) ? bevel : 0);
    };
    return {side(TBevelEdge::beLeft), side(TBevelEdge::beTop), side(TBevelEdge::beRight), side(TBevelEdge::beBottom)};
}

// The ring's rectangle in the tree is the viewport's geometry raised by the header's height and
// grown by the margins. When every margin is zero the result is empty, which placeBorderRing takes
// as no ring.
QRect TBaseLazyTreeWidget::BorderRect() const
{
    const QMargins ring = BorderMargins();
    if (ring.isNull())
        return {};
    return viewport()->geometry().adjusted(0, -HeaderHeight(), 0, 0).marginsAdded(ring);
}

void TBaseLazyTreeWidget::PaintTreeBorder(platform::TCanvas &Canvas, const TRect &Outer)
{
    if (m_border->BevelKind == TBevelKind::bkNone && m_border->BorderWidth == 0)
        return;
    // The bevel lies on the outside; the ring in the border colour lies
    // inside it and reaches to the header and the rows.
    const QMargins ring = BorderMargins();
    const QMargins border(m_border->BorderWidth, m_border->BorderWidth, m_border->BorderWidth, m_border->BorderWidth);
    // Per side, the part of the ring the bevel takes: zero on sides missing from BevelEdges.
    const QMargins bevel = ring - border;
    if (m_border->BevelKind != TBevelKind::bkNone) {
        // Inner and outer cuts each add their own edge bits, so one call draws both bevels.
        const unsigned edge = bevelEdge(m_border->BevelInner, platform::BDR_SUNKENINNER, platform::BDR_RAISEDINNER)
                              | bevelEdge(m_border->BevelOuter, platform::BDR_SUNKENOUTER, platform::BDR_RAISEDOUTER);
        unsigned flags = 0;
        if (m_border->BevelEdges.contains(TBevelEdge::beLeft))
            flags |= platform::BF_LEFT;
        if (m_border->BevelEdges.contains(TBevelEdge::beTop))
            flags |= platform::BF_TOP;
        if (m_border->BevelEdges.contains(TBevelEdge::beRight))
            flags |= platform::BF_RIGHT;
        if (m_border->BevelEdges.contains(TBevelEdge::beBottom))
            flags |= platform::BF_BOTTOM;
        if (m_border->BevelKind == TBevelKind::bkSoft)
            flags |= platform::BF_SOFT;
        else if (m_border->BevelKind == TBevelKind::bkFlat)
            flags |= platform::BF_FLAT;
        if (!Ctl3D())
            flags |= platform::BF_MONO;
        TRect edgeRect = Outer;
        platform::DrawEdge(Canvas, edgeRect, edge, flags);
    }
    if (m_border->BorderWidth == 0)
        return;
    const TColor color = Colors().GetColor(TLTColors::BorderColor);
    const TRect r{Outer.Left + bevel.left(), Outer.Top + bevel.top(), Outer.Right - bevel.right(),
                  Outer.Bottom - bevel.bottom()};
    // The side strips run between the top and bottom strips, and the clamps keep any strip from
    // reaching past another. With r three pixels high and a border of 2, the top strip is 2 high,
    // the bottom strip 1, and the side strips are empty.
    const int innerTop = std::min(r.Top + border.top(), r.Bottom);
    const int innerBottom = std::max(r.Bottom - border.bottom(), innerTop);
    Canvas.FillColor({r.Left, r.Top, r.Right, innerTop}, color);
    Canvas.FillColor({r.Left, innerBottom, r.Right, r.Bottom}, color);
    Canvas.FillColor({r.Left, innerTop, r.Left + border.left(), innerBottom}, color);
    Canvas.FillColor({r.Right - border.right(), innerTop, r.Right, innerBottom}, color);
}

// Keeps the ring widget in step with BorderRect. It is hidden when the ring has no thickness, made
// and lowered once on first need, and then moved, shown and repainted on each call.
void TBaseLazyTreeWidget::placeBorderRing()
{
    const QRect outer = BorderRect();
    if (outer.isEmpty()) {
        if (m_border->Ring)
            m_border->Ring->hide();
        return;
    }
    if (!m_border->Ring) {
        m_border->Ring = new TTreeBorderRing(*this);
        // Beneath the viewport, the header and the scroll bars.
        m_border->Ring->lower();
    }
    m_border->Ring->setGeometry(outer);
    m_border->Ring->show();
    m_border->Ring->update();
}

// Shared by the setters. An unchanged value does nothing. A change that alters BorderMargins goes
// through RecalcHeaderRect, since the viewport's margins move; any other change only repaints the
// ring. Example: with a bevel kind set, turning BevelInner from raised to lowered keeps the
// margins and just repaints, while turning it to bvNone narrows them.
template <class T>
void TBaseLazyTreeWidget::setBorderSetting(T TTreeBorder::*Setting, T Value)
{
    if ((*m_border).*Setting == Value)
        return;
    const QMargins before = BorderMargins();
    (*m_border).*Setting = Value;
    if (BorderMargins() != before)
        RecalcHeaderRect();
    else if (m_border->Ring)
        m_border->Ring->update();
}

// Negative widths are taken as 0.
void TBaseLazyTreeWidget::SetBorderWidth(int value) { setBorderSetting(&TTreeBorder::BorderWidth, std::max(value, 0)); }

void TBaseLazyTreeWidget::SetBevelEdges(TBevelEdges value) { setBorderSetting(&TTreeBorder::BevelEdges, value); }

void TBaseLazyTreeWidget::SetBevelInner(TBevelCut value) { setBorderSetting(&TTreeBorder::BevelInner, value); }

void TBaseLazyTreeWidget::SetBevelOuter(TBevelCut value) { setBorderSetting(&TTreeBorder::BevelOuter, value); }

void TBaseLazyTreeWidget::SetBevelKind(TBevelKind value) { setBorderSetting(&TTreeBorder::BevelKind, value); }

void TBaseLazyTreeWidget::SetBevelWidth(int value)
{
    // A bevel is at least one pixel wide.
    setBorderSetting(&TTreeBorder::BevelWidth, std::max(value, 1));
}

// Compared with the effective value; a real change also ends following the parent.
void TBaseLazyTreeWidget::SetCtl3D(bool value)
{
    if (Ctl3D() == value)
        return;
    m_border->ParentCtl3D = false;
    m_border->Ctl3D = value;
    repaintBorderRing();
}

// Copies through the setters, so the clamps and relayouts apply. Ctl3D is the source's effective
// value; when that already equals this tree's, this tree's ParentCtl3D stays as it was.
void TBaseLazyTreeWidget::copyBorder(const TBaseLazyTreeWidget &Source)
{
    SetBevelEdges(Source.m_border->BevelEdges);
    SetBevelInner(Source.m_border->BevelInner);
    SetBevelKind(Source.m_border->BevelKind);
    SetBevelOuter(Source.m_border->BevelOuter);
    SetBevelWidth(Source.m_border->BevelWidth);
    SetBorderWidth(Source.m_border->BorderWidth);
    SetCtl3D(Source.Ctl3D());
}

} // namespace vtree
