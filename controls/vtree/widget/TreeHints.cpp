// The tree's hints: whether and where a hint shows for a cursor position.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/DrawingUtils.h"
#include "controls/vtree/widget/TreeHintState.h"
#include "controls/vtree/widget/TreeMouse.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

#include <utility>

namespace vtree {

using enum TLazyTreeState;
using enum TLTHintMode;
using platform::TRect;

namespace {

QRect qRectOf(const TRect &r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

QString shortHint(const QString &Hint) { return Hint.section(QLatin1Char('|'), 0, 0); }

} // namespace

void TTreePartDeleter::operator()(TTreeHintState *Part) const { delete Part; }

TTreePart<TTreeHintState> TBaseLazyTreeWidget::newHintState() { return TTreePart<TTreeHintState>(new TTreeHintState); }

bool TBaseLazyTreeWidget::ShowHint() const
{
    if (m_hints->ParentShowHint)
        return ParentSetting(*this, "ShowHint").value_or(m_hints->ShowHint);
    return m_hints->ShowHint;
}

void TBaseLazyTreeWidget::SetShowHint(bool value)
{
    if (ShowHint() == value)
        return;
    m_hints->ShowHint = value;
    m_hints->ParentShowHint = false;
}

bool TBaseLazyTreeWidget::ParentShowHint() const { return m_hints->ParentShowHint; }

void TBaseLazyTreeWidget::SetParentShowHint(bool value)
{
    // The value read while the flag held stays the tree's own when it ends.
    if (!value)
        m_hints->ShowHint = ShowHint();
    m_hints->ParentShowHint = value;
}
const THintWindow *TBaseLazyTreeWidget::HintWindowInstance() const { return m_hints->HintWindow; }
const TLazyTreeHintWindow *TBaseLazyTreeWidget::HintWindow() const
{
    return dynamic_cast<const TLazyTreeHintWindow *>(m_hints->HintWindow.data());
}

TBaseLazyTreeWidget::THintWindowClass TBaseLazyTreeWidget::HintWindowClass() const
{
    return [](QWidget *Parent) -> THintWindow * { return new TLazyTreeHintWindow(Parent); };
}

THintWindow &TBaseLazyTreeWidget::hintWindow()
{
    if (!m_hints->HintWindow)
        m_hints->HintWindow = HintWindowClass()(this);
    return *m_hints->HintWindow;
}
const platform::TRect &TBaseLazyTreeWidget::LastHintRect() const { return m_hints->LastHintRect; }

// The platform asks for a hint once the mouse has rested over the rows. A
// hint goes when the mouse leaves the area it is about, at a button or the
// wheel, and when the window is no longer active; keys leave it up.
bool TBaseLazyTreeWidget::answerViewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // Answered here, hint or none: the tree's whole Hint, which is the
        // window's tool tip, is never the platform's to show.
        ShowHintAt(static_cast<QHelpEvent *>(event)->pos());
        return true;
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        cancelHintOutside(at);
        mouseRestsAt(at);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (std::exchange(m_mouse->ReleaseHeardAfterDrag, Qt::NoButton) == static_cast<QMouseEvent *>(event)->button())
            return true;
        CancelTreeHint();
        break;
    case QEvent::MouseButtonPress:
        m_mouse->ReleaseHeardAfterDrag = Qt::NoButton;
        [[fallthrough]];
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        CancelTreeHint();
        break;
    case QEvent::WindowBlocked:
        // A modal window over the tree's window stands for the platform's
        // cancel mode: what the mouse and the keys had begun here stops.
        CancelMode();
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

int TBaseLazyTreeWidget::HandleHintShow(TLTHintInfo &HintInfo)
{
    int result = 1;
    const QPoint cursor = HintInfo.CursorPos;
    if (PtInRect(m_hints->LastHintRect, {cursor.x(), cursor.y()}))
        return result;
    THitInfo hit;
    GetHitTestInfoAt(cursor.x(), cursor.y(), true, hit);
    bool allowed;
    if (TreeStates().contains(tsEditing))
        allowed = hit.HitNode != FocusedNode();
    else if (window() != this)
        allowed = window()->isActiveWindow() || QGuiApplication::applicationState() == Qt::ApplicationActive;
    else
        allowed = Focused();
    bool show = false;
    // Over the header (client y from -Height to 0) a column's own hint shows.
    const bool overHeader = ColumnsUsed() && FHeader.Options().contains(TLTHeaderOption::hoShowHint) && cursor.y() < 0
                            && cursor.y() >= -FHeader.Height();
    // A drag (pending too) and a rubber band (pending too) have the mouse.
    if (!QWidget::mouseGrabber() && ShowHint() && !Dragging() && !IsMouseSelecting()
        && !TreeStates().contains(tsScrolling) && FHeader.States().empty() && allowed) {
        result = 0;
        // The tree's window draws from the hint data, not from this string;
        // a window of another class shows the string.
        if (dynamic_cast<TLazyTreeHintWindow *>(&hintWindow()))
            HintInfo.HintStr = QStringLiteral(" ");
        else
            HintInfo.HintStr = hintTextFor(hit, cursor, overHeader);
        m_hints->HintData = {};
        if (overHeader) {
            const TColumnIndex column = HeaderColumnAt(QPoint(cursor.x(), cursor.y() + FHeader.Height()));
            if (IsValidColumn(column) && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
                int left = 0;
                int right = 0;
                GetColumnBounds(column, left, right);
                HintInfo.CursorRect = QRect(left, -FHeader.Height(), right - left, FHeader.Height());
                HintInfo.HintPos.setY(std::max(HintInfo.HintPos.y(), viewport()->mapToGlobal(QPoint(0, 0)).y()));
                m_hints->HintData.DefaultHint = FHeader.Columns()[column].Hint();
                show = !m_hints->HintData.DefaultHint.isEmpty();
            }
            hit.HitNode = nullptr;
            hit.HitColumn = IsValidColumn(column) ? column : NoColumn;
        } else if (HintMode() != hmDefault && hit.HitNode && hit.HitColumn >= NoColumn) {
            if (QueryHintKind(hit.HitNode, hit.HitColumn) == TLTHintKind::vhkOwnerDraw) {
                QRect size;
                QueryHintSize(hit.HitNode, hit.HitColumn, size);
                m_hints->HintData.HintRect = size;
                show = !size.isEmpty();
            } else
                show = true;
            int cellLeft = 0;
            int cellRight = ClientWidth();
            if (ColumnsUsed() && IsValidColumn(hit.HitColumn)) {
                GetColumnBounds(hit.HitColumn, cellLeft, cellRight);
                TColumnIndex spanned = hit.HitColumn;
                if (toOption(TLTAutoOption::toAutoSpanColumns))
                    spanEmptyCells(hit.HitNode, spanned, cellLeft, cellRight);
            }
            if (HintMode() == hmTooltip) {
                TRect r;
                if (!GetMultiline(hit.HitNode)) {
                    r = GetDisplayRect(hit.HitNode, hit.HitColumn, true, true, true);
                    const QPoint margin = QueryCellContentMargin(hit.HitNode, hit.HitColumn,
                                                                 TLTCellContentMarginType::ccmtBottomRightOnly);
                    const bool clipped = std::min(cellRight - 1, ClientWidth()) < r.Right + margin.x()
                                         || r.Left < std::max(cellLeft, 0) || ClientHeight() < r.Bottom + margin.y()
                                         || r.Top < 0;
                    show = show && PtInRect(r, {cursor.x(), cursor.y()}) && cursor.x() >= cellLeft
                           && cursor.x() <= cellRight && clipped;
                } else {
                    r = GetDisplayRect(hit.HitNode, hit.HitColumn, true);
                    show = show && hit.HitPositions.contains(THitPosition::hiOnItemLabel);
                }
                if (show) {
                    HintInfo.HintPos = viewport()->mapToGlobal(QPoint(r.Left, r.Top));
                    HintInfo.CursorRect = qRectOf(r);
                } else
                    result = 1;
            } else {
                TRect row = GetDisplayRect(hit.HitNode, NoColumn, false);
                row.Left = cellLeft;
                row.Right = cellRight;
                HintInfo.CursorRect = qRectOf(row);
                HintInfo.HintPos.setY(std::max(HintInfo.HintPos.y(), viewport()->mapToGlobal(QPoint(0, row.Bottom)).y())
                                      + 2);
            }
        } else if (!hit.HitNode) {
            if (HintMode() == hmHintAndDefault) {
                m_hints->HintData.DefaultHint = shortHint(TreeHint());
                show = !m_hints->HintData.DefaultHint.isEmpty();
            } else if (HintMode() == hmDefault)
                HintInfo.HintStr = shortHint(TreeHint());
            else if (HintMode() == hmHint || HintMode() == hmTooltip)
                result = 1;
        } else if (HintMode() == hmDefault)
            HintInfo.HintStr = shortHint(TreeHint());
    }
    if (!show || result != 0)
        m_hints->LastHintRect = {};
    else {
        m_hints->HintData.Tree = this;
        m_hints->HintData.Column = hit.HitColumn;
        m_hints->HintData.Node = hit.HitNode;
        const QRect &r = HintInfo.CursorRect;
        m_hints->LastHintRect = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        HintInfo.HintData = &m_hints->HintData;
    }
    if (result != 0)
        ChangeTreeStates({}, tsHint);
    else
        ChangeTreeStates({tsHint}, {});
    return result;
}

int TBaseLazyTreeWidget::HintPause(QPoint CursorPos) const
{
    if (HintMode() == hmTooltip)
        return 0;
    if (HintWindowClosing() && ColumnsUsed() && FHeader.Options().contains(TLTHeaderOption::hoShowHint)
        && FHeader.InHeader(CursorPos))
        return 0;
    return style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, this);
}

void TBaseLazyTreeWidget::mouseRestsAt(QPoint CursorPos)
{
    if (!ShowHint() || HintPause(CursorPos) != 0)
        return;
    m_hints->RestingAt = CursorPos;
    if (!m_hints->PauseTimer) {
        m_hints->PauseTimer = new QTimer(this);
        m_hints->PauseTimer->setSingleShot(true);
        connect(m_hints->PauseTimer, &QTimer::timeout, this, [this] {
            if (QGuiApplication::mouseButtons() == Qt::NoButton)
                ShowHintAt(m_hints->RestingAt);
        });
    }
    m_hints->PauseTimer->start(0);
}

QString TBaseLazyTreeWidget::hintTextFor(const THitInfo &Hit, QPoint Cursor, bool OverHeader)
{
    if (OverHeader) {
        const TColumnIndex column = HeaderColumnAt(QPoint(Cursor.x(), Cursor.y() + FHeader.Height()));
        if (column < 0 || !IsValidColumn(column) || (QGuiApplication::mouseButtons() & Qt::LeftButton))
            return {};
        return FHeader.Columns()[column].Hint();
    }
    if (HintMode() != hmDefault) {
        if (!Hit.HitNode || Hit.HitColumn < NoColumn)
            return {};
        TLTTooltipLineBreakStyle lineBreaks = TLTTooltipLineBreakStyle::hlbDefault;
        return HintMode() == hmTooltip ? QueryNodeTooltip(Hit.HitNode, Hit.HitColumn, lineBreaks)
                                       : QueryNodeHint(Hit.HitNode, Hit.HitColumn, lineBreaks);
    }
    return shortHint(TreeHint());
}

bool TBaseLazyTreeWidget::ShowHintAt(QPoint CursorPos)
{
    if (PtInRect(m_hints->LastHintRect, {CursorPos.x(), CursorPos.y()}))
        return m_hints->HintWindow && m_hints->HintWindow->isVisible();
    QScreen *desktop = screen();
    TLTHintInfo info;
    info.CursorPos = CursorPos;
    info.CursorRect = QRect(CursorPos, QSize(1, 1));
    // Below the cursor, as the platform places its hints.
    info.HintPos = viewport()->mapToGlobal(CursorPos) + QPoint(0, 20);
    info.HintMaxWidth = desktop ? desktop->geometry().width() : 1024;
    if (HandleHintShow(info) != 0) {
        CancelTreeHint();
        return false;
    }
    if (!info.HintData) {
        // The platform's plain hint.
        if (info.HintStr.trimmed().isEmpty()) {
            CancelTreeHint();
            return false;
        }
        QToolTip::showText(info.HintPos, info.HintStr, viewport());
        return true;
    }
    THintWindow &window = hintWindow();
    const QRect rect = window.CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    if (rect.isEmpty()) {
        CancelTreeHint();
        return false;
    }
    QPointer<THintWindow> alive(&window);
    window.ActivateHint(rect.translated(info.HintPos), info.HintStr, CursorPos,
                        desktop ? desktop->geometry() : QRect());
    return alive && alive->isVisible();
}

void TBaseLazyTreeWidget::CancelTreeHint()
{
    m_hints->LastHintRect = {};
    if (m_hints->HintWindow && m_hints->HintWindow->isVisible()) {
        // The hint goes: its animation stops without drawing once more.
        if (TreeStates().contains(tsInAnimation) && !IsToggleAnimating())
            stopAnimation();
        m_hints->HintWindow->hide();
    }
    if (TreeStates().contains(tsHint))
        ChangeTreeStates({}, tsHint);
}

// The desktop's tooltip effects stand in for the system's settings: its
// tooltip animation switch, and whether that animation fades or slides. A
// fade stays a fade on every processor: the blend is plain C++ and needs no
// MMX.
THintAnimationType TBaseLazyTreeWidget::EffectiveHintAnimation() const
{
    if (HintAnimation() != THintAnimationType::hatSystemDefault)
        return HintAnimation();
    if (!QApplication::isEffectEnabled(Qt::UI_AnimateTooltip))
        return THintAnimationType::hatNone;
    return QApplication::isEffectEnabled(Qt::UI_FadeTooltip) ? THintAnimationType::hatFade
                                                             : THintAnimationType::hatSlide;
}

bool TBaseLazyTreeWidget::answerTreeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // The first window shown is made with a descendant's steps too: the
        // constructor could run only the tree's own.
        CreateTreeWindow();
        break;
    case QEvent::ToolTipChange:
        // The window's tool tip is the tree's own Hint.
        setTreeHint(toolTip());
        break;
    case QEvent::ToolTip: {
        // Over the frame or a scroll bar, as over the rows: the tree
        // decides, and the tool tip is never shown whole.
        const auto *help = static_cast<QHelpEvent *>(event);
        ShowHintAt(viewport()->mapFrom(this, help->pos()));
        return true;
    }
    default:
        break;
    }
    return QAbstractScrollArea::event(event);
}

} // namespace vtree
