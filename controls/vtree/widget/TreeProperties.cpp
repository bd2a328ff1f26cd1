// The tree window's settings: each setter compares, stores and repaints only
// under the conditions its setting needs, so many changes cost one paint.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/DrawingUtils.h"
#include "controls/vtree/widget/HintWindow.h"
#include "controls/vtree/widget/SharedImages.h"
#include "controls/vtree/widget/TreeEditState.h"
#include "controls/vtree/widget/TreeSettings.h"

#include "platform/ui/QtColor.h"

#include <QScrollBar>

#include <algorithm>

namespace vtree {

TTreePart<TTreeSettings> TBaseLazyTreeWidget::newSettings()
{
    auto colorsChanged = [this](int slot) {
        if (IsLoading())
            return;
        // The buttons are framed in the tree line colour.
        if (slot == TLTColors::TreeLineColor || slot == TLTColors::SlotCount)
            BuildButtonBitmaps(true, false);
        if (slot == TLTColors::BorderColor || slot == TLTColors::SlotCount)
            repaintBorderRing();
        // A copied table waits for the open update's end, which repaints.
        if (slot != TLTColors::SlotCount || UpdateCount() == 0)
            Invalidate();
    };
    auto scrollBarsChanged = [this] {
        if (!IsLoading())
            UpdateScrollBars(true);
    };
    return TTreePart<TTreeSettings>(new TTreeSettings(colorsChanged, scrollBarsChanged));
}

namespace {
std::unique_ptr<TCustomLazyTreeOptions> baseTreeOptions(TBaseLazyTree &tree)
{
    return std::make_unique<TCustomLazyTreeOptions>(tree);
}
std::unique_ptr<TLTHeader> plainHeader(TBaseLazyTree *Tree) { return std::make_unique<TLTHeader>(Tree); }
} // namespace

TBaseLazyTreeWidget::TBaseLazyTreeWidget(QWidget *parent) : TBaseLazyTreeWidget(parent, baseTreeOptions, plainHeader) {}

TBaseLazyTreeWidget::TBaseLazyTreeWidget(QWidget *parent, const THeaderClass &TreeHeaderClass)
    : TBaseLazyTreeWidget(parent, baseTreeOptions, TreeHeaderClass)
{
}

TBaseLazyTreeWidget::TBaseLazyTreeWidget(QWidget *parent, const OptionsFactory &TreeOptionsClass)
    : TBaseLazyTreeWidget(parent, TreeOptionsClass, plainHeader)
{
}

TBaseLazyTreeWidget::TBaseLazyTreeWidget(QWidget *parent, const OptionsFactory &TreeOptionsClass,
                                         const THeaderClass &TreeHeaderClass)
    : QAbstractScrollArea(parent), m_ownedHeader(TreeHeaderClass(this)), FHeader(*m_ownedHeader)
{
    setHeader(&FHeader);
    SetTreeOptionsClass(TreeOptionsClass);
    // Qt makes the window with the object. What the window is made with is
    // in place before it lays out its header.
    ChangeTreeStates(TLazyTreeState::tsWindowCreating, {});
    resize(200, 100);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    FSettings->Font.OnChange = [this] { TreeFontChanged(); };
    TreeFontChanged();
    // The kind a tree starts with: its images as the base gives them (no
    // descendant answers while the base is made), fetched at their first
    // use (CheckImages()).
    if (CheckImageKind() == TCheckImageKind::ckCustom)
        chooseCheckImages(TCheckImagesChange::Kind);
    else
        FSettings->CheckImagesOfMaking = CheckImageKind();
    // The shared pictures may still be in colours of a palette no tree saw.
    ReloadMappedImages();
    // An arrow of Qt's bars steps by the increment the options hold when
    // it is clicked: the increments are plain values, set at any time. A
    // click in the track pages by the tree's page, not by the bar's, which
    // is one pixel longer and counts the fixed columns in.
    const auto stepByOptions = [this](QScrollBar *Bar, Qt::Orientation Orientation, auto Increment) {
        QObject::connect(Bar, &QAbstractSlider::actionTriggered, Bar, [this, Bar, Orientation, Increment](int Action) {
            switch (Action) {
            case QAbstractSlider::SliderSingleStepAdd:
                Bar->setSliderPosition(Bar->value() + int(Increment()));
                break;
            case QAbstractSlider::SliderSingleStepSub:
                Bar->setSliderPosition(Bar->value() - int(Increment()));
                break;
            case QAbstractSlider::SliderPageStepAdd:
                Bar->setSliderPosition(Bar->value() + scrollPage(Orientation));
                break;
            case QAbstractSlider::SliderPageStepSub:
                Bar->setSliderPosition(Bar->value() - scrollPage(Orientation));
                break;
            default:
                break;
            }
        });
        // A dragged thumb is the thumb tracked, until it is let go.
        QObject::connect(Bar, &QAbstractSlider::sliderPressed, Bar,
                         [this] { ChangeTreeStates(TLazyTreeState::tsThumbTracking, {}); });
        QObject::connect(Bar, &QAbstractSlider::sliderReleased, Bar,
                         [this, Orientation] { HandleScroll(Orientation, SB_ENDSCROLL); });
    };
    stepByOptions(horizontalScrollBar(), Qt::Horizontal,
                  [this] { return FSettings->ScrollBarOptions.HorizontalIncrement(); });
    stepByOptions(verticalScrollBar(), Qt::Vertical,
                  [this] { return FSettings->ScrollBarOptions.VerticalIncrement(); });
    followScrollBarPaints();
    ChangeTreeStates({}, TLazyTreeState::tsWindowCreating);
    CreateTreeWindow();
    // A tree made inside a parent shows the parent's font at once.
    takeParentFont();
}

TBaseLazyTreeWidget::~TBaseLazyTreeWidget()
{
    // A window that goes in the middle of an animation ends every hint
    // animation still running.
    if (TreeStates().contains(TLazyTreeState::tsInAnimation))
        RaiseHintWindowClosing();
    // The header strip watches the tree's events and reads the header. Qt
    // takes the focus away only once this destructor is done and the header
    // is freed, so the strip goes first.
    delete m_headerStrip;
    m_headerStrip = nullptr;
    // An open edit is cancelled (OnEditCancelled) before the nodes go; the
    // nodes go while the window still answers the core's hooks, and nothing
    // but the cancel and their freeing reaches the application any more.
    BeginDestruction();
    CancelEditNode();
    FEdit->EditLink.reset();
    Clear();
    // The header goes with the window's members; the core's own teardown
    // works without one.
    setHeader(nullptr);
}

void TTreePartDeleter::operator()(TTreeSettings *Part) const { delete Part; }

TAlignment TBaseLazyTreeWidget::Alignment() const { return FSettings->Alignment; }
unsigned TBaseLazyTreeWidget::AnimationDuration() const { return FSettings->AnimationDuration; }
unsigned TBaseLazyTreeWidget::AutoExpandDelay() const { return FSettings->AutoExpandDelay; }
void TBaseLazyTreeWidget::SetAutoExpandDelay(unsigned value) { FSettings->AutoExpandDelay = value; }
unsigned TBaseLazyTreeWidget::AutoScrollDelay() const { return FSettings->AutoScrollDelay; }
void TBaseLazyTreeWidget::SetAutoScrollDelay(unsigned value) { FSettings->AutoScrollDelay = value; }
TAutoScrollInterval TBaseLazyTreeWidget::AutoScrollInterval() const { return FSettings->AutoScrollInterval; }
const QImage &TBaseLazyTreeWidget::Background() const { return FSettings->Background; }
int TBaseLazyTreeWidget::BackgroundOffsetX() const { return FSettings->BackgroundOffsetX; }
int TBaseLazyTreeWidget::BackgroundOffsetY() const { return FSettings->BackgroundOffsetY; }
TBorderStyle TBaseLazyTreeWidget::BorderStyle() const { return FSettings->BorderStyle; }
unsigned TBaseLazyTreeWidget::BottomSpace() const { return FSettings->BottomSpace; }
TLTButtonStyle TBaseLazyTreeWidget::ButtonStyle() const { return FSettings->ButtonStyle; }
TLTColors &TBaseLazyTreeWidget::Colors() { return FSettings->Colors; }
const TLTColors &TBaseLazyTreeWidget::Colors() const { return FSettings->Colors; }
void TBaseLazyTreeWidget::SetColors(const TLTColors &value) { FSettings->Colors.Assign(value); }
TColor TBaseLazyTreeWidget::Color() const { return FSettings->Color; }
TLTNodeAttachMode TBaseLazyTreeWidget::DefaultPasteMode() const { return FSettings->DefaultPasteMode; }
void TBaseLazyTreeWidget::SetDefaultPasteMode(TLTNodeAttachMode value) { FSettings->DefaultPasteMode = value; }
int TBaseLazyTreeWidget::DragHeight() const { return FSettings->DragHeight; }
void TBaseLazyTreeWidget::SetDragHeight(int value) { FSettings->DragHeight = value; }
int TBaseLazyTreeWidget::DragWidth() const { return FSettings->DragWidth; }
void TBaseLazyTreeWidget::SetDragWidth(int value) { FSettings->DragWidth = value; }
TLTDragImageKind TBaseLazyTreeWidget::DragImageKind() const { return FSettings->DragImageKind; }
void TBaseLazyTreeWidget::SetDragImageKind(TLTDragImageKind value) { FSettings->DragImageKind = value; }
TDragOperations TBaseLazyTreeWidget::DragOperations() const { return FSettings->DragOperations; }
void TBaseLazyTreeWidget::SetDragOperations(TDragOperations value) { FSettings->DragOperations = value; }
TLTDragType TBaseLazyTreeWidget::DragType() const { return FSettings->DragType; }
void TBaseLazyTreeWidget::SetDragType(TLTDragType value) { FSettings->DragType = value; }
TLTDrawSelectionMode TBaseLazyTreeWidget::DrawSelectionMode() const { return FSettings->DrawSelectionMode; }
void TBaseLazyTreeWidget::SetDrawSelectionMode(TLTDrawSelectionMode value) { FSettings->DrawSelectionMode = value; }
unsigned TBaseLazyTreeWidget::EditDelay() const { return FSettings->EditDelay; }
void TBaseLazyTreeWidget::SetEditDelay(unsigned value) { FSettings->EditDelay = value; }
QString TBaseLazyTreeWidget::EmptyListMessage() const { return FSettings->EmptyListMessage; }
THintAnimationType TBaseLazyTreeWidget::HintAnimation() const { return FSettings->HintAnimation; }
void TBaseLazyTreeWidget::SetHintAnimation(THintAnimationType value) { FSettings->HintAnimation = value; }
TLTHintMode TBaseLazyTreeWidget::HintMode() const { return FSettings->HintMode; }
void TBaseLazyTreeWidget::SetHintMode(TLTHintMode value) { FSettings->HintMode = value; }
TCursor TBaseLazyTreeWidget::HotCursor() const { return FSettings->HotCursor; }
void TBaseLazyTreeWidget::SetHotCursor(TCursor value) { FSettings->HotCursor = value; }
platform::TImageList *TBaseLazyTreeWidget::Images() const { return FSettings->Images; }
TLTIncrementalSearch TBaseLazyTreeWidget::IncrementalSearch() const { return FSettings->IncrementalSearch; }
TLTSearchDirection TBaseLazyTreeWidget::IncrementalSearchDirection() const { return FSettings->SearchDirection; }
void TBaseLazyTreeWidget::SetIncrementalSearchDirection(TLTSearchDirection value)
{
    FSettings->SearchDirection = value;
}
TLTSearchStart TBaseLazyTreeWidget::IncrementalSearchStart() const { return FSettings->SearchStart; }
void TBaseLazyTreeWidget::SetIncrementalSearchStart(TLTSearchStart value) { FSettings->SearchStart = value; }
unsigned TBaseLazyTreeWidget::IncrementalSearchTimeout() const { return FSettings->SearchTimeout; }
void TBaseLazyTreeWidget::SetIncrementalSearchTimeout(unsigned value) { FSettings->SearchTimeout = value; }
unsigned TBaseLazyTreeWidget::Indent() const { return FSettings->Indent; }
TLTLineMode TBaseLazyTreeWidget::LineMode() const { return FSettings->LineMode; }
TLTLineStyle TBaseLazyTreeWidget::LineStyle() const { return FSettings->LineStyle; }
int TBaseLazyTreeWidget::Margin() const { return FSettings->Margin; }
TLTNodeAlignment TBaseLazyTreeWidget::NodeAlignment() const { return FSettings->NodeAlignment; }
TScrollBarOptions &TBaseLazyTreeWidget::ScrollBarOptions() { return FSettings->ScrollBarOptions; }
void TBaseLazyTreeWidget::SetScrollBarOptions(const TScrollBarOptions &value)
{
    FSettings->ScrollBarOptions.Assign(value);
}
unsigned TBaseLazyTreeWidget::SelectionCurveRadius() const { return FSettings->SelectionCurveRadius; }
platform::TImageList *TBaseLazyTreeWidget::StateImages() const { return FSettings->StateImages; }
platform::TImageList *TBaseLazyTreeWidget::CustomCheckImages() const { return FSettings->CustomCheckImages; }
platform::TImageList *TBaseLazyTreeWidget::CheckImages() const
{
    // The base's list of the kind the window was made with, as its making
    // would have asked for it.
    if (const std::optional<TCheckImageKind> kind = FSettings->CheckImagesOfMaking) {
        FSettings->CheckImagesOfMaking.reset();
        FSettings->CheckImages = TBaseLazyTreeWidget::CheckImagesOfKind(*kind);
    }
    return FSettings->CheckImages;
}
int TBaseLazyTreeWidget::TextMargin() const { return FSettings->TextMargin; }
TScalingFlags TBaseLazyTreeWidget::ScalingFlags() const { return FSettings->ScalingFlags; }
void TBaseLazyTreeWidget::SetScalingFlags(TScalingFlags value) { FSettings->ScalingFlags = value; }
bool TBaseLazyTreeWidget::WantTabs() const { return FSettings->WantTabs; }
void TBaseLazyTreeWidget::SetWantTabs(bool value) { FSettings->WantTabs = value; }
TColor TBaseLazyTreeWidget::BackGroundColor() const { return FSettings->Color; }
TLTButtonFillMode TBaseLazyTreeWidget::ButtonFillMode() const { return FSettings->ButtonFillMode; }
std::uint8_t TBaseLazyTreeWidget::SelectionBlendFactor() const { return FSettings->SelectionBlendFactor; }
void TBaseLazyTreeWidget::SetSelectionBlendFactor(std::uint8_t value) { FSettings->SelectionBlendFactor = value; }
const platform::TFont &TBaseLazyTreeWidget::TreeFont() const { return FSettings->Font; }
const TScrollBarOptions &TBaseLazyTreeWidget::ScrollBarOptions() const { return FSettings->ScrollBarOptions; }

void TBaseLazyTreeWidget::setColorSilently(TColor Value) { FSettings->Color = Value; }

void TBaseLazyTreeWidget::TreeFontChanged()
{
    HeaderParentFontChanged();
    if (IsLoading())
        return;
    autoScaleNodeHeight();
    BuildButtonBitmaps(true, false);
    Invalidate();
}

void TBaseLazyTreeWidget::autoScaleNodeHeight()
{
    if (!toOption(TLTAutoOption::toAutoChangeScale))
        return;
    // New rows are at least as tall as a line of the font; rows that exist
    // keep their height.
    m_idleCanvas.Font().Assign(TreeFont());
    const int height = m_idleCanvas.TextHeight(QStringLiteral("Tg"));
    if (height > int(DefaultNodeHeight()))
        SetDefaultNodeHeight(unsigned(height));
}

void TBaseLazyTreeWidget::repaintUnlessLoading()
{
    if (!IsLoading())
        Invalidate();
}

void TBaseLazyTreeWidget::rebuildButtonLooks(bool NeedButtons, bool NeedLines)
{
    if (IsLoading())
        return;
    BuildButtonBitmaps(NeedButtons, NeedLines);
    Invalidate();
}

void TBaseLazyTreeWidget::Invalidate()
{
    if (IsDestroying())
        return;
    viewport()->update();
    if (m_headerStrip)
        m_headerStrip->update();
}

void TBaseLazyTreeWidget::SuspendWindowRedraw(bool Suspend)
{
    // Qt's switch of a widget's updates stands in for the window's redraw
    // flag (WM_SETREDRAW); turning updates on again repaints the whole
    // window. A tree
    // hidden inside the bracket gets its painting back too, or it would
    // never paint again once shown.
    if (IsUpdating())
        return;
    if (Suspend && isVisible())
        setUpdatesEnabled(false);
    else if (!Suspend && !updatesEnabled())
        setUpdatesEnabled(true);
}

void TBaseLazyTreeWidget::SetAlignment(TAlignment value)
{
    if (FSettings->Alignment == value)
        return;
    FSettings->Alignment = value;
    repaintUnlessLoading();
}

void TBaseLazyTreeWidget::SetAnimationDuration(unsigned value)
{
    if (FSettings->AnimationDuration == value)
        return;
    FSettings->AnimationDuration = value;
    // Toggling animates only with a duration to animate over.
    TLTAnimationOptions options = TreeOptions().AnimationOptions();
    if (value == 0)
        options.exclude(TLTAnimationOption::toAnimatedToggle);
    else
        options.include(TLTAnimationOption::toAnimatedToggle);
    TreeOptions().SetAnimationOptions(options);
}

void TBaseLazyTreeWidget::SetAutoScrollInterval(TAutoScrollInterval value)
{
    FSettings->AutoScrollInterval = std::clamp(value, 1u, 1000u);
}

void TBaseLazyTreeWidget::SetBackground(const QImage &value)
{
    if (FSettings->Background == value)
        return;
    FSettings->Background = value;
    Invalidate();
}

void TBaseLazyTreeWidget::SetBackgroundOffset(int index, int value)
{
    int &offset = index == 0 ? FSettings->BackgroundOffsetX : FSettings->BackgroundOffsetY;
    if (offset == value)
        return;
    offset = value;
    Invalidate();
}

void TBaseLazyTreeWidget::SetBorderStyle(TBorderStyle value)
{
    if (FSettings->BorderStyle == value)
        return;
    FSettings->BorderStyle = value;
    // Qt's frame stands for the window border: no re-creation needed.
    setFrameShape(value == TBorderStyle::bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TBaseLazyTreeWidget::SetBottomSpace(unsigned value)
{
    if (FSettings->BottomSpace == value)
        return;
    FSettings->BottomSpace = value;
    UpdateVerticalScrollBar(true);
}

void TBaseLazyTreeWidget::SetButtonFillMode(TLTButtonFillMode value)
{
    if (FSettings->ButtonFillMode == value)
        return;
    FSettings->ButtonFillMode = value;
    rebuildButtonLooks(true, false);
}

void TBaseLazyTreeWidget::SetButtonStyle(TLTButtonStyle value)
{
    if (FSettings->ButtonStyle == value)
        return;
    FSettings->ButtonStyle = value;
    rebuildButtonLooks(true, false);
}

void TBaseLazyTreeWidget::SetColor(TColor value)
{
    if (FSettings->Color == value)
        return;
    FSettings->ParentColor = false;
    storeColor(value);
}

bool TBaseLazyTreeWidget::ParentColor() const { return FSettings->ParentColor; }

void TBaseLazyTreeWidget::SetParentColor(bool value)
{
    if (FSettings->ParentColor == value)
        return;
    FSettings->ParentColor = value;
    takeParentColor();
}

// The parent's background as its palette paints it, so that the tree
// follows a light or dark palette with its parent.
void TBaseLazyTreeWidget::takeParentColor()
{
    const QWidget *parent = parentWidget();
    if (!FSettings->ParentColor || !parent)
        return;
    const TColor color = platform::fromQColor(parent->palette().color(parent->backgroundRole()));
    if (FSettings->Color != color)
        storeColor(color);
}

void TBaseLazyTreeWidget::storeColor(TColor value)
{
    FSettings->Color = value;
    TLazyTreeColumns &columns = FHeader.Columns();
    for (TColumnIndex column = 0; column < columns.Count(); ++column)
        columns[column].ParentColorChanged();
    // The buttons are filled with the tree's colour.
    if (!IsLoading())
        BuildButtonBitmaps(true, false);
    Invalidate();
}

void TBaseLazyTreeWidget::SetEmptyListMessage(const QString &value)
{
    if (FSettings->EmptyListMessage == value)
        return;
    FSettings->EmptyListMessage = value;
    Invalidate();
}

void TBaseLazyTreeWidget::SetIncrementalSearch(TLTIncrementalSearch value)
{
    if (FSettings->IncrementalSearch == value)
        return;
    FSettings->IncrementalSearch = value;
    if (value == TLTIncrementalSearch::isNone)
        StopIncrementalSearch();
}

void TBaseLazyTreeWidget::SetIndent(unsigned value)
{
    if (FSettings->Indent == value)
        return;
    FSettings->Indent = value;
    if (!IsLoading() && !IsUpdating()) {
        UpdateScrollBars(true);
        Invalidate();
    }
}

void TBaseLazyTreeWidget::SetLineMode(TLTLineMode value)
{
    if (FSettings->LineMode == value)
        return;
    FSettings->LineMode = value;
    repaintUnlessLoading();
}

void TBaseLazyTreeWidget::SetLineStyle(TLTLineStyle value)
{
    if (FSettings->LineStyle == value)
        return;
    FSettings->LineStyle = value;
    rebuildButtonLooks(false, true);
}

void TBaseLazyTreeWidget::SetMargin(int value)
{
    if (FSettings->Margin == value)
        return;
    FSettings->Margin = value;
    repaintUnlessLoading();
}

void TBaseLazyTreeWidget::SetNodeAlignment(TLTNodeAlignment value)
{
    if (FSettings->NodeAlignment == value)
        return;
    FSettings->NodeAlignment = value;
    repaintUnlessLoading();
}

void TBaseLazyTreeWidget::SetSelectionCurveRadius(unsigned value)
{
    if (FSettings->SelectionCurveRadius == value)
        return;
    FSettings->SelectionCurveRadius = value;
    repaintUnlessLoading();
}

void TBaseLazyTreeWidget::SetTextMargin(int value)
{
    if (FSettings->TextMargin == value)
        return;
    FSettings->TextMargin = value;
    repaintUnlessLoading();
}

void TBaseLazyTreeWidget::SetTreeFont(const platform::TFont &value)
{
    if (FSettings->Font.sameLook(value))
        return;
    FSettings->ParentFont = false;
    FSettings->Font.Assign(value);
    repaintUnlessLoading();
}

bool TBaseLazyTreeWidget::ParentFont() const { return FSettings->ParentFont; }

QMenu *TBaseLazyTreeWidget::PopupMenu() const { return FSettings->PopupMenu; }

namespace {

// Window's siblings, itself among them, in the order Tab visits them.
QList<QWidget *> siblingsInFocusChain(const QWidget &Window)
{
    QList<QWidget *> siblings;
    QWidget *parent = Window.parentWidget();
    if (!parent)
        return siblings;
    for (QWidget *w = parent->nextInFocusChain(); w && w != parent; w = w->nextInFocusChain())
        if (w->parentWidget() == parent && !siblings.contains(w))
            siblings.append(w);
    return siblings;
}

} // namespace

int TBaseLazyTreeWidget::TabOrder() const
{
    return int(siblingsInFocusChain(*this).indexOf(const_cast<TBaseLazyTreeWidget *>(this)));
}

void TBaseLazyTreeWidget::SetTabOrder(int value)
{
    QList<QWidget *> siblings = siblingsInFocusChain(*this);
    if (value < 0 || siblings.isEmpty() || siblings.indexOf(this) == value)
        return;
    siblings.removeOne(this);
    siblings.insert(std::min<qsizetype>(value, siblings.size()), this);
    for (qsizetype i = 1; i < siblings.size(); ++i)
        QWidget::setTabOrder(siblings[i - 1], siblings[i]);
}
void TBaseLazyTreeWidget::SetPopupMenu(QMenu *value) { FSettings->PopupMenu = value; }

void TBaseLazyTreeWidget::SetParentFont(bool value)
{
    if (FSettings->ParentFont == value)
        return;
    FSettings->ParentFont = value;
    // A font set on the window itself is given back: the parent's shows.
    if (value && testAttribute(Qt::WA_SetFont))
        setFont(QFont());
    takeParentFont();
}

// The parent's family, size and style; the text colour stays the tree's.
void TBaseLazyTreeWidget::takeParentFont()
{
    const QWidget *parent = parentWidget();
    if (!FSettings->ParentFont || !parent)
        return;
    const platform::TFont font = FontLike(TreeFont(), parent->font());
    if (!FSettings->Font.sameLook(font)) {
        FSettings->Font.Assign(font);
        repaintUnlessLoading();
    }
}

// Settings a tree of a VCL form takes as well that stand for nothing here:
// Align, Anchors and AutoSize (the parent's Qt layout places and sizes its
// children), the drag cursor (Qt's drag shows the window system's cursors
// and takes pictures only), the drag kind (a tree is never docked: it has no
// dock site to go to), the IME mode and name (the desktop's input method
// serves every window alike) and StyleElements (Qt's style and palette draw
// every part of the window). The Parent... flags are copied after the values
// they govern, so that a flag that is set takes this tree's own parent's
// value.
void TBaseLazyTreeWidget::Assign(const TBaseLazyTreeWidget &Source)
{
    if (IsReadOnly() || &Source == this)
        return;
    FSettings->AutoScrollDelay = Source.FSettings->AutoScrollDelay;
    FSettings->AutoScrollInterval = Source.FSettings->AutoScrollInterval;
    SetBackground(Source.FSettings->Background);
    copyBorder(Source);
    SetBiDiMode(Source.BiDiMode());
    SetBorderStyle(Source.FSettings->BorderStyle);
    SetChangeDelay(Source.ChangeDelay());
    SetCheckImageKind(Source.CheckImageKind());
    SetColor(Source.FSettings->Color);
    FSettings->Colors.Assign(Source.FSettings->Colors);
    // The window's size limits stand for its constraints.
    setMinimumSize(Source.minimumSize());
    setMaximumSize(Source.maximumSize());
    SetDefaultNodeHeight(Source.DefaultNodeHeight());
    FSettings->DefaultPasteMode = Source.FSettings->DefaultPasteMode;
    FSettings->DragImageKind = Source.FSettings->DragImageKind;
    SetDragMode(Source.DragMode());
    setEnabled(Source.isEnabled());
    SetTreeFont(Source.FSettings->Font);
    FHeader.Assign(Source.FHeader);
    FSettings->HintAnimation = Source.FSettings->HintAnimation;
    FSettings->HintMode = Source.FSettings->HintMode;
    FSettings->HotCursor = Source.FSettings->HotCursor;
    SetImages(Source.FSettings->Images);
    SetIndent(Source.FSettings->Indent);
    SetMargin(Source.FSettings->Margin);
    SetNodeAlignment(Source.FSettings->NodeAlignment);
    SetNodeDataSize(Source.NodeDataSize());
    SetTreeOptions(Source.TreeOptions());
    // ParentBiDiMode: a reading direction the source takes from its parent,
    // the copy takes from its own.
    if (!Source.testAttribute(Qt::WA_SetLayoutDirection))
        unsetLayoutDirection();
    SetParentColor(Source.ParentColor());
    SetParentCtl3D(Source.ParentCtl3D());
    SetParentFont(Source.ParentFont());
    SetParentShowHint(Source.ParentShowHint());
    SetPopupMenu(Source.PopupMenu());
    SetRootNodeCount(Source.RootNodeCount());
    FSettings->ScrollBarOptions.Assign(Source.FSettings->ScrollBarOptions);
    SetShowHint(Source.ShowHint());
    SetStateImages(Source.FSettings->StateImages);
    SetTabOrder(Source.TabOrder());
    // Whether Tab stops at the tree is the tab bit of Qt's focus policy.
    setFocusPolicy(Qt::FocusPolicy((focusPolicy() & ~Qt::TabFocus) | (Source.focusPolicy() & Qt::TabFocus)));
    if (isHidden() != Source.isHidden())
        setVisible(!Source.isHidden());
    SetSelectionCurveRadius(Source.FSettings->SelectionCurveRadius);
    FSettings->SelectionBlendFactor = Source.FSettings->SelectionBlendFactor;
    SetEmptyListMessage(Source.FSettings->EmptyListMessage);
}

} // namespace vtree
