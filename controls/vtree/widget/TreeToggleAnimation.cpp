// The tree's animations: the shared timer-paced runner and the sliding rows
// of a node that opens or closes.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/TreeAnimationState.h"

#include <QPainter>

namespace vtree {

using enum TLazyTreeState;

namespace {

// Shows the moving picture over the rows while a toggle animates; the rows
// underneath are already painted in their new state.
class ToggleOverlay : public QWidget {
public:
    // Keeps a reference to the frame, not a copy, so the image must outlive the overlay, and each
    // change made to it shows at the next repaint.
    ToggleOverlay(QWidget *parent, const QImage &frame) : QWidget(parent), m_frame(frame)
    {
        // Clicks and moves pass through to the viewport below while the picture slides.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The frame covers the whole overlay, so Qt need not clear the background before each
        // paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), m_frame);
    }

private:
    // Bound to the animation state's ToggleFrame; AnimateToggleStep redraws that image in place
    // and update() shows it.
    const QImage &m_frame;
};

} // namespace

// Defined here, where TTreeAnimationState is a complete type, so the delete runs its destructor.
void TTreePartDeleter::operator()(TTreeAnimationState *Part) const { delete Part; }

TTreePart<TTreeAnimationState> TBaseLazyTreeWidget::newAnimationState()
{
    return TTreePart<TTreeAnimationState>(new TTreeAnimationState);
}

// The overlay exists only after a first toggle animation; being visible is what marks one as
// running, since stopAnimation and the finish step hide it.
bool TBaseLazyTreeWidget::IsToggleAnimating() const
{
    return FAnimation->ToggleOverlay && FAnimation->ToggleOverlay->isVisible();
}

const QImage &TBaseLazyTreeWidget::ToggleFrame() const { return FAnimation->ToggleFrame; }

// Only a running animation is stopped; a shown overlay is hidden and the view repainted so the
// rows beneath, already in their new state, appear.
void TBaseLazyTreeWidget::stopAnimation()
{
    if (!FAnimation->Animation || !FAnimation->Animation->isRunning())
        return;
    FAnimation->Animation->stop();
    if (IsToggleAnimating()) {
        FAnimation->ToggleOverlay->hide();
        Invalidate();
    }
    ChangeTreeStates({}, {tsInAnimation, tsCancelHintAnimation});
}

// The runner is made on first use with the tree as its Qt parent, which deletes it.
TTimedAnimation &TBaseLazyTreeWidget::Animation()
{
    if (!FAnimation->Animation)
        FAnimation->Animation = new TTimedAnimation(this);
    return *FAnimation->Animation;
}

bool TBaseLazyTreeWidget::canAnimate() const
{
    return isVisible() && !window()->testAttribute(Qt::WA_DontShowOnScreen) && !IsDestroying();
}

// Refuses, returning false, while another animation holds tsInAnimation or when Duration is zero.
// The state is set before start so the steps see it. The end callback checks the QPointer first,
// so a tree destroyed mid-run is not touched. A start that fails clears only tsInAnimation.
bool TBaseLazyTreeWidget::RunAnimation(int Steps, unsigned Duration, TTimedAnimation::StepFunction Step,
                                       std::function<void()> Finished)
{
    if (TreeStates().contains(tsInAnimation) || Duration == 0)
        return false;
    ChangeTreeStates({tsInAnimation}, {});
    QPointer<QObject> alive(this);
    const auto leave = [this, alive, Finished = std::move(Finished)] {
        if (!alive)
            return;
        ChangeTreeStates({}, {tsInAnimation, tsCancelHintAnimation});
        if (Finished)
            Finished();
    };
    if (!Animation().start(Steps, Duration, std::move(Step), leave)) {
        if (alive)
            ChangeTreeStates({}, tsInAnimation);
        return false;
    }
    return true;
}

void TBaseLazyTreeWidget::FinishAnimation()
{
    if (FAnimation->Animation)
        FAnimation->Animation->finish();
}

// Copies the row's rectangle, the node's heights and the scroll numbers, narrowed to int, plus the
// options that shape the slide, for the expand and collapse planners.
TToggleGeometry TBaseLazyTreeWidget::toggleGeometry(PLazyNode Node, std::int64_t HeightChange)
{
    const platform::TRect row = GetDisplayRect(Node, NoColumn, false);
    TToggleGeometry g;
    g.Left = row.Left;
    g.Top = row.Top;
    g.Right = row.Right;
    g.Bottom = row.Bottom;
    g.NodeHeight = int(Node->NodeHeight);
    g.TotalHeight = int(Node->TotalHeight);
    g.ClientHeight = ClientHeight();
    g.HeightChange = int(HeightChange);
    g.RangeY = RangeY();
    g.OffsetY = OffsetY();
    g.ChildrenAbove = toOption(TLTPaintOption::toChildrenAbove);
    g.Advanced = toOption(TLTAnimationOption::toAdvancedAnimatedToggle);
    g.AutoScrollOnExpand = toOption(TLTAutoOption::toAutoScrollOnExpand);
    return g;
}

void TBaseLazyTreeWidget::AnimateToggle(PLazyNode Node, bool Expanding, std::int64_t HeightChange)
{
    if (!toOption(TLTAnimationOption::toAnimatedToggle) || IsUpdating() || !canAnimate() || AnimationDuration() == 0)
        return;
    // A second toggle of the same kind that arrives while one is in progress is not animated; an
    // expansion is also skipped during painting.
    if (Expanding ? TreeStates().containsAny({tsExpanding, tsPainting}) : TreeStates().contains(tsCollapsing))
        return;
    if (!GetEffectivelyVisible(Node) || IsRectEmpty(GetDisplayRect(Node, NoColumn, false)))
        return;
    ToggleScrollData data;
    const TToggleGeometry g = toggleGeometry(Node, HeightChange);
    // The planners may decline, for example when nothing of the change is on screen.
    if (!(Expanding ? planExpandAnimation(g, data) : planCollapseAnimation(g, data)))
        return;
    if (TreeStates().contains(tsHint))
        CancelTreeHint();
    // One toggle slides at a time: a running one ends first.
    FinishAnimation();
    data.Background = Color();
    // Walks the visible columns from the left and stops at the first that starts past the client
    // width; each column with its own colour adds a piece so the slid background keeps that
    // colour.
    if (ColumnsUsed()) {
        const TLazyTreeColumns &columns = FHeader.Columns();
        for (TColumnIndex column = columns.GetFirstVisibleColumn(); column != InvalidColumn;
             column = columns.GetNextVisibleColumn(column)) {
            int left = 0;
            int right = 0;
            GetColumnBounds(column, left, right);
            if (left >= ClientWidth())
                break;
            if (!columns[column].Options().contains(TLTColumnOption::coParentColor))
                data.Pieces.push_back({left, right, columns[column].Color()});
        }
    }
    // Zero or fewer steps means there is nothing to slide.
    const int steps = prepareToggleSteps(data);
    if (steps <= 0)
        return;
    FAnimation->Toggle = std::move(data);
    // The frame is painted only after the plan is stored, and the overlay is made once and then
    // reused with that same frame.
    FAnimation->ToggleFrame = paintToImage();
    if (!FAnimation->ToggleOverlay)
        FAnimation->ToggleOverlay = new ToggleOverlay(viewport(), FAnimation->ToggleFrame);
    QWidget *overlay = FAnimation->ToggleOverlay;
    overlay->setGeometry(viewport()->rect());
    overlay->raise();
    overlay->show();
    QPointer<QWidget> overlayAlive(overlay);
    // Returning false once the overlay is gone tells the runner to stop stepping.
    const auto step = [this, overlayAlive](int Step, int StepSize) {
        if (!overlayAlive)
            return false;
        AnimateToggleStep(Step, StepSize, FAnimation->Toggle, FAnimation->ToggleFrame);
        overlayAlive->update();
        return true;
    };
    // Hides the picture and repaints so the real rows take its place.
    const auto finished = [this, overlayAlive] {
        if (overlayAlive)
            overlayAlive->hide();
        Invalidate();
    };
    // If the runner refused, the overlay would otherwise stay over the rows.
    if (!RunAnimation(steps, AnimationDuration(), step, finished))
        overlay->hide();
}

} // namespace vtree
