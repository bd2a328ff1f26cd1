// A press on a link: a URL in a plain cell with URLShow, or an anchor of a
// mini-HTML cell. OnAnchorClick hears every one and may take it over; what
// it leaves is followed: a "CELL://" jump inside the grid, or a web or mail
// address through the desktop.
#include "controls/base/CellText.h"
#include "controls/base/TextTransform.h"
#include "controls/base/html/DrawHtmlText.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/view/mouse/AnchorTarget.h"
#include "controls/grid/view/state/GridMouseState.h"

#include "platform/ui/ShellOpen.h"

namespace controls {

namespace {

const QString cellPrefix = QStringLiteral("CELL://");

bool startsWithNoCase(const QString &text, QStringView prefix) { return text.startsWith(prefix, Qt::CaseInsensitive); }

} // namespace

std::optional<QString> AnchorShellTarget(const QString &anchor)
{
    const QString address = anchor.trimmed();
    for (const QStringView scheme : {u"http://", u"https://", u"mailto:"})
        if (startsWithNoCase(address, scheme) && address.size() > scheme.size())
            return address;
    if (startsWithNoCase(address, u"www.") && address.size() > 4)
        return QStringLiteral("http://") + address;
    return std::nullopt;
}

std::optional<QString> AnchorCellReference(const QString &anchor)
{
    if (!startsWithNoCase(anchor, cellPrefix))
        return std::nullopt;
    return anchor.mid(cellPrefix.size());
}

platform::TRect TExStringGrid::htmlTextRect(TRealCol RealCol, int ARow, const platform::TRect &CellR)
{
    const TGridAppearance &look = Appearance();
    platform::TRect r = CellR;
    r.Right -= look.XYOffset.X;
    r.Left += look.XYOffset.X + 1;
    r.Top += look.XYOffset.Y + 1;
    if (HasCheckBox(RealCol.v, ARow))
        r.Left += m_controlLook.CheckSize;
    return r;
}

bool TExStringGrid::htmlHitTest(TRealCol Real, int ARow, const QString &Text, const platform::TRect &CellR, int X,
                                int Y, THtmlDrawResult &Result)
{
    const int RealCol = Real.v;
    // Laid out as the painting lays it out, to find the anchor under the point.
    platform::TRect r = htmlTextRect(Real, ARow, CellR);
    // A cell with its own scroll bar shows its text left of the bar and
    // moved up by the scroll position. The in-cell bar's width stands in
    // for the system's vertical scroll bar width.
    int position = 0;
    if (HasScrollBar(RealCol, ARow)) {
        position = GetScrollPosition(RealCol, ARow);
        r.Right -= inCellBarWidth();
    }
    r.Bottom += position;
    platform::TCanvas &canvas = Canvas();
    const platform::TFont saved = canvas.Font();
    // The cell's own font: the fixed or the grid's font with the cell's
    // settings, as the painting takes it.
    TGridDrawState state;
    platform::TBrush brush;
    GetFontProperties(displOf(Real).v, RealCol, ARow, state, canvas.Font(), brush, false);
    THtmlDrawParams params;
    htmlDrawParams(params);
    params.HitTestOnly = true;
    params.HitX = X;
    params.HitY = Y + position;
    const bool hit = DrawHtmlText(canvas, Text, r, params, Result) && Result.ControlID.isEmpty();
    canvas.Font().Assign(saved);
    return hit;
}

bool TExStringGrid::pressLink(int ACol, int ARow, TRealCol Real, int X, int Y, const platform::TRect &CellR)
{
    const int RealCol = Real.v;
    const TGridAppearance &look = Appearance();
    const QString text = Cells(RealCol, ARow);
    const bool html = GetCellTextKind(text, look.EnableHTML) == ckHtml;
    if (!look.URLShow && !html)
        return false;
    QString anchor;
    if (!html && IsUrlText(text)) {
        anchor = text;
    } else if (html) {
        THtmlDrawResult result;
        if (htmlHitTest(Real, ARow, text, CellR, X, Y, result))
            anchor = result.HitAnchor;
        else if (!result.ControlID.isEmpty())
            return pressCellControl(ACol, ARow, Real, text, result);
    }
    if (anchor.isEmpty()) {
        // A press beside the controls of a control cell never starts an edit.
        if (html && text.toUpper().contains(QStringLiteral("<CONTROL"))) {
            fireClickCell(OnClickCell, mouse().PressCell.Y, mouse().PressCell.X);
            HideEditor();
            setSelection(TGridRect{ACol, ARow, ACol, ARow});
            return true;
        }
        return false;
    }
    bool autoHandle = true;
    if (OnAnchorClick)
        OnAnchorClick(this, ARow, ACol, anchor, autoHandle);
    followAnchor(anchor, autoHandle);
    return true;
}

void TExStringGrid::followAnchor(const QString &Anchor, bool AutoHandle)
{
    if (!AutoHandle)
        return;
    if (const std::optional<QString> reference = AnchorCellReference(Anchor)) {
        QPoint cell;
        if (ParseRowColRef(*reference, cell) && cell.x() < ColCount() && cell.y() < RowCount()) {
            MoveColRow(cell.x(), cell.y(), true, true);
        }
        return;
    }
    if (const std::optional<QString> target = AnchorShellTarget(Anchor))
        platform::shellOpen(*target);
}

} // namespace controls
