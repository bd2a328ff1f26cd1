/*
 * Draws and places the tree's hint windows. THintWindow shows a plain text hint and, while
 * visible, watches every event of the application, closing itself on clicks, the wheel, keys or a
 * window going inactive, through the tree's CancelTreeHint when its parent is a tree.
 * TLazyTreeHintWindow is sized first by CalcHintRect, which keeps the hint data for the later
 * steps. ActivateHint then grabs the screen under the window and either runs the tree's fade or
 * slide animation, one AnimationStep and RenderHint per step, or renders the hint once. paintEvent
 * only copies the last frame, and a file-wide flag makes running animation steps stop when a hint
 * window goes.
 */
#include "controls/vtree/widget/HintWindow.h"

#include "controls/vtree/MulDiv.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/DrawingUtils.h"
#include "controls/vtree/widget/TreeTheme.h"
#include "platform/Color.h"
#include "platform/ThemeService.h"
#include "platform/draw/Canvas.h"
#include "platform/draw/Edges.h"
#include "platform/ui/WidgetColors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

namespace vtree {

using platform::TRect;
using enum TLTTooltipLineBreakStyle;

// Example: a 200 px wide window at left 1800 on a desktop 1920 wide ends at 1999, so it moves left
// to 1720 and ends at 1919.
QRect keepHintOnDesktop(QRect Window, const QRect &Desktop)
{
    if (Window.bottom() > Desktop.bottom())
        Window.moveTop(Desktop.top() + Desktop.height() - Window.height());
    if (Window.right() > Desktop.right())
        Window.moveLeft(Desktop.left() + Desktop.width() - Window.width());
    if (Window.top() < Desktop.top())
        Window.moveTop(Desktop.top());
    if (Window.left() < Desktop.left())
        Window.moveLeft(Desktop.left());
    return Window;
}

namespace {

QRect toQ(const TRect &r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// Set by a hint window's destructor and by RaiseHintWindowClosing, cleared when a hint window is
// made or hidden.
bool hintWindowClosing = false;

// The platform's layout of a hint's text: wrapped within MaxWidth, with
// room for the frame and a margin around it.
QRect plainHintRect(const QFontMetrics &Metrics, int MaxWidth, const QString &Text, int TextMargin)
{
    // The text wraps within MaxWidth, the width is capped at MaxWidth and the height is at least
    // one line; e.g. a 16 px line, 120 px of text and margin 2 give 138 x 22.
    const int height = Metrics.height();
    const QRect measured =
        Metrics.boundingRect(QRect(0, 0, MaxWidth, height), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, Text);
    TRect result{0, 0, std::min(measured.width(), MaxWidth), std::max(measured.height(), height)};
    result.Bottom += 6;
    result.Right += TextMargin + height;
    return toQ(result);
}

} // namespace

bool HintWindowClosing() { return hintWindowClosing; }

void RaiseHintWindowClosing() { hintWindowClosing = true; }

THintWindow::THintWindow(QWidget *parent)
    : QWidget(parent,
              Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
{
    // A new hint window clears the flag, so its own animation may run.
    hintWindowClosing = false;
    // The mouse goes through to the tree: a tooltip lies right over the
    // text it shows, and the tree would take the mouse's arrival on it for
    // leaving.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // paintEvent copies a full-size image, covering every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

platform::TFont THintWindow::hintFont() { return FontLike(platform::TFont(), QToolTip::font()); }

THintWindow::~THintWindow() { hintWindowClosing = true; }

QRect THintWindow::CalcHintRect(int MaxWidth, const QString &AHint, const TLTHintData *)
{
    // A hint of only white space gives an empty rectangle, meaning no hint.
    if (AHint.trimmed().isEmpty())
        return {};
    return plainHintRect(QFontMetrics(hintFont().qfont()), MaxWidth, AHint, 2);
}

void THintWindow::ActivateHint(QRect Rect, const QString &AHint, QPoint, const QRect &Desktop)
{
    // The caption is stored before the window shows, so the first paint already has it.
    m_caption = AHint;
    setGeometry(keepHintOnDesktop(Rect, Desktop));
    show();
    update();
}

void THintWindow::paintEvent(QPaintEvent *)
{
    const platform::TWidgetColors colors(*this);
    // The hint is drawn into an image first and copied in one go: a black-framed info-coloured box
    // with the text inset 2 px from the top and 4 px from the left.
    QImage image(size(), QImage::Format_RGB32);
    {
        platform::TCanvas canvas(&image);
        canvas.Font().Assign(hintFont());
        canvas.Font().setColor(platform::clInfoText);
        canvas.Pen().setColor(platform::clBlack);
        canvas.Brush().setColor(platform::clInfoBk);
        TRect r{0, 0, width(), height()};
        canvas.Rectangle(r);
        r = InflateRect(r, -1, -1);
        r.Top = 2;
        r.Left += 3;
        canvas.SetBkMode(platform::TRANSPARENT);
        canvas.DrawText(m_caption, r, platform::DT_NOPREFIX | platform::DT_WORDBREAK);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image);
}

bool THintWindow::IsHintMsg(const QEvent &Msg) const
{
    switch (Msg.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::WindowDeactivate:
        // These events close the hint only while it is visible; a hidden window ignores them all.
        return isVisible();
    default:
        return false;
    }
}

void THintWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The application-wide filter exists only while the window shows; hideEvent removes it.
    qApp->installEventFilter(this);
}

void THintWindow::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    hintWindowClosing = false;
    QWidget::hideEvent(event);
}

bool THintWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Always returns false, so the click or key still reaches its receiver after the hint closes;
    // events to the hint window itself or its native window are left to its own handlers.
    if (watched == this || watched == static_cast<QObject *>(windowHandle()) || !IsHintMsg(*event))
        return false;
    // The tree that shows the hint closes it with its own bookkeeping.
    if (auto *tree = dynamic_cast<TBaseLazyTreeWidget *>(parentWidget()))
        tree->CancelTreeHint();
    else
        hide();
    return false;
}

TLazyTreeHintWindow::TLazyTreeHintWindow(QWidget *parent) : THintWindow(parent) {}

// Keys return false, so typing leaves the tree's hint up; all else goes as for any hint window.
bool TLazyTreeHintWindow::IsHintMsg(const QEvent &Msg) const
{
    switch (Msg.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return false;
    default:
        return THintWindow::IsHintMsg(Msg);
    }
}

bool TLazyTreeHintWindow::isTooltip() const
{
    // A tooltip needs a node, a tree and the tree's tooltip hint mode; anything else is drawn as a
    // plain hint.
    return FHintData.Node && FHintData.Tree && FHintData.Tree->HintMode() == TLTHintMode::hmTooltip;
}

QRect TLazyTreeHintWindow::CalcHintRect(int MaxWidth, const QString &, const TLTHintData *AData)
{
    // Without data or a tree nothing is stored and no hint is shown; from here FHintData holds the
    // data for the later steps.
    if (!AData || !AData->Tree)
        return {};
    const TLTHintData &Data = *AData;
    FHintData = Data;
    TBaseLazyTreeWidget *tree = Data.Tree;
    // A node's hint with a size of its own is used as it is, without measuring.
    if (Data.Node && !Data.HintRect.isEmpty())
        return Data.HintRect;
    FHintData.BidiMode =
        tree->IsValidColumn(Data.Column) ? tree->Header()->Columns()[Data.Column].BiDiMode() : tree->BiDiMode();
    FHintData.Alignment = tree->EditAlignment(Data.Column);
    // A tooltip is measured in the font it is drawn in: the tree's, as the
    // application's OnPaintText leaves it.
    platform::TFont font;
    // Only the font from GetTextInfo is kept; its text and rectangle are thrown away here.
    if (isTooltip()) {
        TRect textRect;
        QString text;
        tree->GetTextInfo(Data.Node, Data.Column, font, textRect, text);
    } else
        font.Assign(hintFont());
    const QFontMetrics metrics(font.qfont());
    FTextHeight = metrics.height();

    FHintData.LineBreakStyle = hlbDefault;
    // A default hint wins over the node's own; with neither, the text stays empty and no hint
    // shows.
    if (!FHintData.DefaultHint.isEmpty())
        FHintData.HintText = FHintData.DefaultHint;
    else if (Data.Node)
        FHintData.HintText = isTooltip() ? tree->QueryNodeTooltip(Data.Node, Data.Column, FHintData.LineBreakStyle)
                                         : tree->QueryNodeHint(Data.Node, Data.Column, FHintData.LineBreakStyle);
    if (FHintData.HintText.isEmpty())
        return {};

    TRect result;
    // Anything but a node's tooltip is laid out as a plain hint in the tree's text margin.
    if (!Data.Node || !isTooltip())
        return plainHintRect(metrics, MaxWidth, FHintData.HintText, tree->TextMargin());
    if (FHintData.LineBreakStyle == hlbDefault)
        FHintData.LineBreakStyle = tree->GetMultiline(Data.Node) ? hlbForceMultiLine : hlbForceSingleLine;
    // A multi-line tooltip is measured wrapped inside the node's display rectangle, then grows to
    // the right, or to the left when not read left to right, and down to where the text ends.
    if (FHintData.LineBreakStyle == hlbForceMultiLine) {
        result = tree->GetDisplayRect(Data.Node, Data.Column, true);
        const QRect measured =
            metrics.boundingRect(toQ(result), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, FHintData.HintText);
        if (FHintData.BidiMode != TBiDiMode::bdLeftToRight)
            result.Left = measured.left() - tree->TextMargin() + 1;
        else
            result.Right = measured.right() + 1 + tree->TextMargin();
        result.Bottom = measured.bottom() + 1;
        ++result.Right;
        int columnWidth = 0;
        if (tree->IsValidColumn(Data.Column))
            columnWidth = tree->Header()->Columns()[Data.Column].Width();
        // The tooltip is dropped when the text already fits its node's height and its column's
        // width, within the client area; nothing is clipped then.
        if (tree->ColumnsUsed() && int(tree->GetNodeHeight(Data.Node)) + 2 >= result.Height()
            && columnWidth + 2 >= result.Width() && result.Left >= 0 && tree->ClientWidth() + 3 >= result.Right
            && result.Top >= 0 && tree->ClientHeight() + 3 >= result.Bottom)
            return {};
    } else {
        // A single-line tooltip takes the tree's hint area, one pixel shorter under horizontal
        // grid lines.
        result = tree->LastHintRect();
        if (tree->toOption(TLTPaintOption::toShowHorzGridLines))
            --result.Bottom;
    }
    // One pixel to spare on every side, the corner at (-1, -1).
    result = InflateRect(result, 1, 1);
    // Example: a 100 x 18 area becomes a 102 x 20 window, its top-left at (-1, -1) of the hint
    // position.
    return QRect(-1, -1, result.Width(), result.Height());
}

void TLazyTreeHintWindow::ActivateHint(QRect Rect, const QString &, QPoint CursorPos, const QRect &Desktop)
{
    TBaseLazyTreeWidget *tree = FHintData.Tree;
    // The cursor must still rest in the tree's hint area; otherwise, or for an empty rectangle or
    // a missing tree, the hint is cancelled instead of shown.
    if (Rect.isEmpty() || !tree || !PtInRect(tree->LastHintRect(), {CursorPos.x(), CursorPos.y()})) {
        if (tree)
            tree->CancelTreeHint();
        else
            hide();
        return;
    }
    // A running animation ends before this one begins.
    tree->FinishAnimation();
    setGeometry(keepHintOnDesktop(Rect, Desktop));
    // The buffer starts as a plain info-coloured fill.
    FDrawBuffer = QImage(size(), QImage::Format_RGB32);
    {
        platform::TCanvas canvas(&FDrawBuffer);
        canvas.FillColor({0, 0, width(), height()}, platform::clInfoBk);
    }
    // What the screen shows under the hint, the tree's pending repaints
    // drawn first.
    QCoreApplication::sendPostedEvents(tree->window(), QEvent::UpdateRequest);
    // The grab comes after the tree's pending repaints, so the screen under the hint is current;
    // m_frame starts as that grab, so the first paint shows the screen unchanged.
    FBackground = GrabScreen(geometry(), m_grab);
    m_frame = FBackground;
    show();
    const THintAnimationType animation = tree->EffectiveHintAnimation();
    const unsigned duration = tree->AnimationDuration();
    QPointer<TLazyTreeHintWindow> self(this);
    // The animation may destroy this window, so each step checks it still exists through the
    // QPointer.
    const auto step = [self](int Step, int StepSize) { return self && self->AnimationStep(Step, StepSize); };
    bool animated = false;
    m_fading = false;
    if (tree->canAnimate()) {
        if (animation == THintAnimationType::hatFade) {
            m_fading = true;
            // A fade runs 255 steps over twice the duration; a slide runs one step per pixel of
            // height over the duration.
            animated = tree->RunAnimation(255, 2 * duration, step);
        } else if (animation == THintAnimationType::hatSlide)
            animated = tree->RunAnimation(height(), duration, step);
    }
    // Without an animation, or when it did not run, the hint is drawn whole once, unless the
    // window has gone meanwhile.
    if (!animated && self) {
        m_fading = false;
        RenderHint(0, 0);
    }
}

bool TLazyTreeHintWindow::AnimationStep(int Step, int StepSize)
{
    // Ends the animation when a hint window goes, this one is hidden, its tree is gone or the tree
    // asked to cancel the hint animation.
    if (HintWindowClosing() || !isVisible() || !FHintData.Tree
        || FHintData.Tree->TreeStates().contains(TLazyTreeState::tsCancelHintAnimation))
        return false;
    QPointer<TLazyTreeHintWindow> self(this);
    RenderHint(Step, StepSize);
    // False when RenderHint's drawing destroyed the window.
    return bool(self);
}

bool TLazyTreeHintWindow::drawHint(QImage &Buffer)
{
    TBaseLazyTreeWidget *tree = FHintData.Tree;
    Buffer = QImage(size(), QImage::Format_RGB32);
    platform::TCanvas canvas(&Buffer);
    TRect r{0, 0, width(), height()};
    QString text = FHintData.HintText;
    int textTop = 2;
    if (isTooltip()) {
        TRect textRect;
        tree->GetTextInfo(FHintData.Node, FHintData.Column, canvas.Font(), textRect, text);
        // A multi-line tooltip starts one pixel down; a single-line one is centred, e.g. a 20 px
        // window and 16 px of text start at 2.
        textTop = FHintData.LineBreakStyle == hlbForceMultiLine ? 1 : (height() - textRect.Height()) / 2;
    } else
        canvas.Font().Assign(hintFont());
    const TLTHintKind kind =
        FHintData.Node ? tree->QueryHintKind(FHintData.Node, FHintData.Column) : TLTHintKind::vhkText;
    // An owner-drawn hint is the application's entirely; none of the default frame or text is
    // drawn.
    if (kind == TLTHintKind::vhkOwnerDraw) {
        // The handler may do anything, even destroy the tree with this window.
        QPointer<TLazyTreeHintWindow> self(this);
        tree->RaiseDrawHint(&canvas, FHintData.Node, toQ(r), FHintData.Column);
        return bool(self);
    }
    canvas.Font().setColor(platform::clInfoText);
    canvas.Pen().setColor(platform::clBlack);
    canvas.Brush().setColor(platform::clInfoBk);
    if (!drawThemedPanel(canvas, r))
        canvas.Rectangle(r);
    r = InflateRect(r, -1, -1);
    r.Top = textTop;
    r.Left += 3;
    canvas.SetBkMode(platform::TRANSPARENT);
    unsigned format = platform::DT_NOPREFIX;
    // Only a node's multi-line tooltip wraps; every other hint stays on one line.
    if (FHintData.Node && FHintData.LineBreakStyle == hlbForceMultiLine)
        format |= platform::DT_WORDBREAK;
    canvas.DrawText(text, r, format);
    return true;
}

bool TLazyTreeHintWindow::drawThemedPanel(platform::TCanvas &Canvas, const TRect &R)
{
    using enum TLTPaintOption;
    const TLTPaintOptions options = FHintData.Tree->TreeOptions().PaintOptions();
    const bool explorer = options.contains(toUseExplorerTheme);
    // Themed only with an active theme and a tree using the Explorer or a theme-aware look.
    if (!platform::IsThemeActive() || !(explorer || options.contains(toThemeAware)))
        return false;
    const platform::TWindowTheme theme(this, QStringLiteral("tooltip"));
    if (explorer)
        return theme.DrawBackground(Canvas, platform::TTP_STANDARD, 1, R);
    // The panel's own rounded frame stays outside; a raised edge frames it.
    if (!theme.DrawBackground(Canvas, platform::TTP_STANDARD, 1, InflateRect(R, 4, 4), &R))
        return false;
    TRect edge = R;
    platform::DrawEdge(Canvas, edge, platform::BDR_RAISEDOUTER, platform::BF_RECT);
    return true;
}

void TLazyTreeHintWindow::RenderHint(int Step, int StepSize)
{
    // Step 0 draws the hint afresh; if drawing destroyed the window, nothing further touches its
    // members.
    if (Step == 0) {
        QImage buffer;
        if (!drawHint(buffer))
            return;
        FDrawBuffer = std::move(buffer);
    }
    const THintAnimationType animation =
        FHintData.Tree ? FHintData.Tree->EffectiveHintAnimation() : THintAnimationType::hatNone;
    // The final call: anything but a fade shows the finished hint, a fade keeps the frame its last
    // step blended.
    if (StepSize < 1) {
        // A fade has drawn its last frame: the hint stays as it left it.
        if (!m_fading)
            m_frame = FDrawBuffer;
    } else if (animation == THintAnimationType::hatFade) {
        m_frame = FBackground;
        // Blends the hint over the grabbed screen with a constant alpha scaled from 0..255 to
        // 0..256, so step 255 shows the hint opaque.
        AlphaBlendRect(&FDrawBuffer, m_frame, {0, 0, width(), height()}, {0, 0}, TPixelBlend::pbConstantAlpha,
                       MulDiv(Step, 256, 255), 0);
    } else {
        m_frame = FBackground;
        QPainter painter(&m_frame);
        // A slide shows the hint's bottom rows at the window's top: height 20 and step 5 copy hint
        // rows 15..19 to rows 0..4.
        const int rows = std::clamp(Step, 0, height());
        painter.drawImage(QPoint(0, 0), FDrawBuffer, QRect(0, height() - rows, width(), rows));
    }
    update();
}

// The window shows what was last drawn into it, as a window that keeps its
// pixels does.
void TLazyTreeHintWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_frame);
}

bool TLazyTreeHintWindow::event(QEvent *event)
{
    // A QPointer because CancelTreeHint below may destroy the tree; each use after it checks
    // again.
    QPointer<TBaseLazyTreeWidget> tree = FHintData.Tree;
    if (!tree)
        return QWidget::event(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        tree->CancelTreeHint();
        // The press is consumed: its release would miss the tree anyway.
        return true;
    case QEvent::Wheel: {
        tree->CancelTreeHint();
        if (tree)
            tree->ForwardWheelToRows(static_cast<const QWheelEvent &>(*event));
        return true;
    }
    case QEvent::Leave:
        // Leaving the window onto the tree keeps the hint; leaving it outside the tree counts as
        // leaving the tree.
        if (!tree->rect().contains(tree->mapFromGlobal(QCursor::pos())))
            tree->CancelTreeHint();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TLazyTreeHintWindow::hideEvent(QHideEvent *event)
{
    // The data is cleared on hide, so a hidden window holds no pointer to a tree that may go; the
    // base class then removes the event filter.
    FHintData = {};
    THintWindow::hideEvent(event);
}

} // namespace vtree
