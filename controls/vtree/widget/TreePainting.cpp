// The paint pipeline: the invalid region is painted into the retained image
// row by row, each row drawn whole in a row bitmap (erase, cells, lines,
// buttons, check boxes, images, text, focus, drop mark) and copied to the
// target in one step.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/DragImage.h"
#include "controls/vtree/widget/TreePaintState.h"
#include "platform/ScopeGuard.h"

#include "controls/vtree/widget/DrawingUtils.h"
#include "platform/draw/DrawFlags.h"
#include "platform/ui/WidgetColors.h"
#include "platform/ui/WidgetPainting.h"

#include <QResizeEvent>

#include <algorithm>
#include <optional>

namespace vtree {

using platform::TRect;
using enum TLTInternalPaintOption;

namespace {
// The handler a hooked canvas font calls, recognisable among any others.
struct CanvasFontHook {
    TBaseLazyTreeWidget *Tree;
    void operator()() const { Tree->CanvasFontChanged(); }
};
} // namespace

void TBaseLazyTreeWidget::HookCanvasFont(platform::TCanvas &Canvas)
{
    platform::TNotify &handler = Canvas.Font().OnChange;
    if (handler.target<CanvasFontHook>())
        return;
    m_paintState->OldFontChange = std::move(handler);
    handler = CanvasFontHook{this};
}

void TBaseLazyTreeWidget::UnhookCanvasFont(platform::TCanvas &Canvas)
{
    Canvas.Font().OnChange = std::move(m_paintState->OldFontChange);
    m_paintState->OldFontChange = nullptr;
}

void TBaseLazyTreeWidget::CanvasFontChanged()
{
    m_paintState->FontChanged = true;
    if (m_paintState->OldFontChange)
        m_paintState->OldFontChange();
}

bool TBaseLazyTreeWidget::FontChanged() const { return m_paintState->FontChanged; }
void TBaseLazyTreeWidget::SetFontChanged(bool Value) { m_paintState->FontChanged = Value; }

void TBaseLazyTreeWidget::paintEvent(QPaintEvent *event)
{
    platform::paintRetained(*viewport(), *event, m_retained, [this](platform::TCanvas &canvas) {
        const TRect clip = canvas.ClipRect();
        const QRect area = IsRectEmpty(clip) ? viewport()->rect() : platform::toQRect(clip);
        Paint(canvas, area);
        const QRect gap = m_slideGap & area;
        if (!gap.isEmpty())
            canvas.FillColor({gap.left(), gap.top(), gap.right() + 1, gap.bottom() + 1}, Color());
    });
    // Nothing is hidden for the paint: Qt shows a drag's own picture in a
    // window of its own, which painting the rows never touches, and a
    // picture of a drag drawn by the tree is drawn again over what was
    // painted.
    if (DragImage().Visible())
        RepaintAroundDragImage(event->rect(), false, true);
}

QImage TBaseLazyTreeWidget::paintToImage()
{
    const platform::TWidgetColors colors(*viewport());
    QImage image(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        platform::TCanvas canvas(&image);
        Paint(canvas, image.rect());
    }
    return image;
}

void TBaseLazyTreeWidget::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    refreshScrollBars();
    RecalcHeaderRect();
    if (TreeStates().containsAny({TLazyTreeState::tsSizing, TLazyTreeState::tsWindowCreating}) || ClientHeight() < 1)
        return;
    {
        ChangeTreeStates(TLazyTreeState::tsSizing, {});
        platform::Finally sized([this] { ChangeTreeStates({}, TLazyTreeState::tsSizing); });
        FHeader.SetClientWidth(ClientWidth());
        FHeader.SetClientHeight(ClientHeight());
        FHeader.TreeResized();
        FHeader.RefreshHeaderLayout();
        FHeader.ApplySpringColumns();
        invalidateHeader();
        UpdateScrollBars(true);
        if (IsEditing() && !ColumnsUsed())
            UpdateEditBounds();
    }
    if (toOption(TLTMiscOption::toFullRepaintOnResize))
        Invalidate();
}

void TBaseLazyTreeWidget::Paint(platform::TCanvas &Canvas, const QRect &UpdateRect,
                                TLTInternalPaintOptions PaintOptions)
{
    if (UpdateRect.isEmpty())
        return;
    const int fixed = ColumnsUsed() ? FHeader.Columns().GetVisibleFixedWidth() : 0;
    // A right-to-left tree narrower than its window lies against the right edge.
    const int shift = UseRightToLeftAlignment() && ColumnsUsed() ? RightToLeftShift(true) : 0;
    if (fixed == 0) {
        const QRect window = UpdateRect.translated(EffectiveOffsetX() - shift, -OffsetY());
        PaintTree(Canvas, window, UpdateRect.topLeft(), PaintOptions);
        return;
    }
    // Fixed columns do not scroll sideways: their strip is painted apart.
    const QRect client = viewport()->rect();
    QRect strip = client;
    strip.setRight(std::min(fixed, client.width()) - 1);
    PaintTree(Canvas, strip.translated(-shift, -OffsetY()), strip.topLeft(), PaintOptions);
    if (fixed < client.width()) {
        strip = client;
        strip.setLeft(fixed);
        PaintTree(Canvas, strip.translated(EffectiveOffsetX() - shift, -OffsetY()), strip.topLeft(), PaintOptions);
    }
}

bool TBaseLazyTreeWidget::showsBackground(TLTInternalPaintOptions PaintOptions) const
{
    return toOption(TLTPaintOption::toShowBackground) && PaintOptions.contains(poBackground) && Background().width() > 0
           && Background().height() > 0;
}

// What one pass over a window of the tree works with, row after row.
struct TBaseLazyTreeWidget::TreePaintPass {
    platform::TCanvas &TargetCanvas;
    QRect Window;
    QPoint Target;
    TLTInternalPaintOptions PaintOptions;
    int MaximumRight = 0;
    bool ShowBackground = false;
    bool ShowImages = false;
    bool ShowStateImages = false;
    bool ShowCheckImages = false;
    // The rubber band, in row coordinates as the rows go by.
    bool RubberBand = false;
    TRect SelectionRect{};
    // The current row on the target; rows stop at MaxY.
    TRect TargetRect{};
    int MaxY = 0;
    QImage RowImage{};
};

void TBaseLazyTreeWidget::PaintTree(platform::TCanvas &TargetCanvas, const QRect &Window, QPoint Target,
                                    TLTInternalPaintOptions PaintOptions)
{
    if (TreeStates().contains(TLazyTreeState::tsPainting))
        return;
    StateScope painting(*this, TLazyTreeState::tsPainting);
    platform::TCanvas *formerCanvas = m_canvas;
    m_canvas = &TargetCanvas;
    // The pass's themes close with it.
    struct RestoreCanvas {
        TBaseLazyTreeWidget &tree;
        platform::TCanvas *canvas;
        ~RestoreCanvas()
        {
            tree.m_canvas = canvas;
            tree.m_paintState->Themes.reset();
        }
    } restore{*this, formerCanvas};
    RaiseBeforePaint(&TargetCanvas);

    TreePaintPass pass = startTreePaint(TargetCanvas, Window, Target, PaintOptions);
    int nodeTop = 0;
    PLazyNode node = GetNodeAt(0, Window.top(), false, nodeTop);
    if (!node)
        nodeTop = Window.top();
    pass.SelectionRect = OffsetRect(pass.SelectionRect, 0, -nodeTop);
    pass.TargetRect = {Target.x(), Target.y() + nodeTop - Window.top(), Target.x() + Window.width(),
                       Target.y() + nodeTop - Window.top()};
    TargetCanvas.Font().Assign(TreeFont());
    for (; node && pass.TargetRect.Top < pass.MaxY; node = GetNextVisible(node, true))
        paintTreeRow(pass, node, nodeTop);
    if (pass.TargetRect.Top < pass.MaxY)
        paintBelowRows(pass);
    paintEmptyListMessage(TargetCanvas);
    RaiseAfterPaint(&TargetCanvas);
}

TBaseLazyTreeWidget::TreePaintPass TBaseLazyTreeWidget::startTreePaint(platform::TCanvas &TargetCanvas,
                                                                       const QRect &Window, QPoint Target,
                                                                       TLTInternalPaintOptions PaintOptions)
{
    TreePaintPass pass{TargetCanvas, Window, Target, PaintOptions};
    pass.MaximumRight = std::max(ClientWidth(), RangeX());
    pass.ShowBackground = showsBackground(PaintOptions);
    pass.ShowImages = Images() != nullptr;
    pass.ShowStateImages = StateImages() != nullptr;
    pass.ShowCheckImages = checkImageWidth() > 0;
    // A tree in popup mode paints as if it had the focus.
    const bool focused = PaintsFocused();
    if (toOption(TLTPaintOption::toAlwaysHideSelection) || (!focused && toOption(TLTPaintOption::toHideSelection)))
        pass.PaintOptions.exclude(poDrawSelection);
    if (toOption(TLTPaintOption::toHideFocusRect))
        pass.PaintOptions.exclude(poDrawFocusRect);
    pass.RubberBand = drawsRubberBand();
    pass.SelectionRect = vtree::NormalizeRect(NewSelRect());
    pass.MaxY = Target.y() + Window.height();
    return pass;
}

void TBaseLazyTreeWidget::paintTreeRow(TreePaintPass &pass, PLazyNode node, int &nodeTop)
{
    TLTPaintInfo info;
    info.SelectLevel = ComputeLineImage(node, info.LineImage);
    info.ButtonX = ButtonXOf(int(info.LineImage.size()));
    initNode(node);
    MeasureItemHeight(&pass.TargetCanvas, node);
    const int height = int(GetNodeHeight(node));
    info.BrushOrigin = {pass.Window.left(), nodeTop};
    nodeTop += height;
    pass.TargetRect.Bottom = pass.TargetRect.Top + height;
    if (info.SelectLevel > 0 || !pass.PaintOptions.contains(poSelectedOnly))
        paintRowContent(pass, info, node, height);
    pass.TargetRect.Top += height;
    pass.SelectionRect = OffsetRect(pass.SelectionRect, 0, -height);
}

void TBaseLazyTreeWidget::paintRowContent(TreePaintPass &pass, TLTPaintInfo &info, PLazyNode node, int height)
{
    // Buffered, the row is drawn whole in its own image; unbuffered,
    // straight onto the target, moved and clipped to the row.
    const bool unbuffered = pass.PaintOptions.contains(poUnbuffered);
    std::optional<platform::TCanvas> rowCanvas;
    platform::TCanvas &canvas = openRowCanvas(pass, rowCanvas, unbuffered, height);
    // The target leaves the row as it came, also when a handler fails.
    const platform::Finally restoreTarget([&pass, unbuffered] {
        if (unbuffered)
            pass.TargetCanvas.RestoreDC(-1);
    });
    // Dots keep the parity of absolute tree coordinates wherever the row
    // lands on the device.
    const platform::TPoint landing =
        unbuffered ? platform::TPoint{pass.TargetRect.Left, pass.TargetRect.Top} : platform::TPoint{0, 0};
    canvas.SetBrushOrg({(info.BrushOrigin.X + landing.X) & 1, (info.BrushOrigin.Y + landing.Y) & 1});
    canvas.Font().Assign(TreeFont());
    info.Canvas = &canvas;
    info.Node = node;
    const TRect r{0, 0, pass.MaximumRight, height};
    ComputeVerticalAlignment(info, pass.ShowImages, pass.ShowStateImages);
    if (!QueryBeforeItemPaint(&canvas, node, platform::toQRect(r)))
        paintRowItem(pass, info, r);
    if (pass.RubberBand)
        DrawRubberBand(canvas, pass.Window.left(), {0, 0, pass.Window.width(), height}, pass.SelectionRect);
    if (!unbuffered) {
        canvas.endPainting();
        pass.TargetCanvas.DrawImage(pass.TargetRect.Left, pass.TargetRect.Top, pass.RowImage);
    }
}

platform::TCanvas &TBaseLazyTreeWidget::openRowCanvas(TreePaintPass &pass, std::optional<platform::TCanvas> &rowCanvas,
                                                      bool unbuffered, int height)
{
    const QRect &window = pass.Window;
    if (unbuffered) {
        platform::TCanvas &target = pass.TargetCanvas;
        target.SaveDC();
        const platform::TPoint origin = target.WindowOrg();
        target.SetWindowOrg({origin.X + window.left() - pass.TargetRect.Left, origin.Y - pass.TargetRect.Top});
        target.IntersectClipRect(
            {window.left(), 0, window.left() + window.width(), std::min(height, pass.MaxY - pass.TargetRect.Top)});
        return target;
    }
    if (pass.RowImage.height() != height || pass.RowImage.width() != window.width()) {
        pass.RowImage = QImage(std::max(window.width(), 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
        // A row left unerased (eaNone) keeps what the picture holds: a new
        // one holds the tree's background, not what the memory held.
        const TColor background = platform::ColorToRGB(BackGroundColor());
        pass.RowImage.fill(
            QColor(platform::GetRValue(background), platform::GetGValue(background), platform::GetBValue(background)));
    }
    rowCanvas.emplace(&pass.RowImage);
    rowCanvas->SetWindowOrg({window.left(), 0});
    return *rowCanvas;
}

void TBaseLazyTreeWidget::paintRowItem(TreePaintPass &pass, TLTPaintInfo &info, const TRect &r)
{
    const int height = r.Height();
    info.PaintOptions = pass.PaintOptions;
    // The row is erased at its own top 0: a background picture starts
    // afresh in every row.
    EraseNodeBackground(info, pass.ShowBackground, {pass.Window.left(), 0, pass.Window.right() + 1, height}, true);
    if (!ColumnsUsed()) {
        info.CellRect = r;
        info.Column = NoColumn;
        // The one cell is asked for its follower too, as every cell is:
        // a descendant's span step sees each cell drawn.
        SpanCellRect(info);
        if (info.CellRect.Right > pass.Window.left())
            paintCell(info, pass.ShowCheckImages, pass.ShowStateImages, pass.ShowImages, pass.Window.left(),
                      pass.Window.width());
    } else {
        paintRowCells(pass, info, height);
    }
    platform::TCanvas &canvas = *info.Canvas;
    RaiseAfterItemPaint(&canvas, info.Node, platform::toQRect(r));
    if (info.Node == DropTargetNode() && toOption(TLTPaintOption::toShowDropmark)
        && pass.PaintOptions.contains(poDrawDropMark))
        PaintNodeDropMark(canvas, info.Node, r);
}

void TBaseLazyTreeWidget::paintRowCells(TreePaintPass &pass, TLTPaintInfo &info, int height)
{
    platform::TCanvas &canvas = *info.Canvas;
    const int windowLeft = pass.Window.left();
    const int windowRight = pass.Window.right() + 1;
    const TLazyTreeColumns &columns = FHeader.Columns();
    for (TColumnIndex column = columns.GetFirstVisibleColumn(); column >= 0;) {
        const TLazyTreeColumn &c = columns[column];
        if (c.UnscrolledLeft() >= windowRight)
            break;
        if (pass.PaintOptions.contains(poMainOnly) && column != MainColumn()) {
            column = columns.GetNextVisibleColumn(column);
            continue;
        }
        info.CellRect = {c.UnscrolledLeft(), 0, c.UnscrolledLeft() + c.Width(), height};
        info.Column = column;
        info.Position = c.Position();
        info.PaintOptions = pass.PaintOptions;
        for (TLTImageInfo &image : info.ImageInfo)
            image = TLTImageInfo{};
        // Empty cells after this one may lend it their room.
        const TColumnIndex next = SpanCellRect(info);
        if (info.CellRect.Right > windowLeft) {
            // The canvas clips in its own coordinates: IntersectClipRect
            // stands in for ClipCanvasToRect.
            canvas.SaveDC();
            const platform::Finally unclip([&canvas] { canvas.RestoreDC(-1); });
            canvas.IntersectClipRect(info.CellRect);
            paintCell(info, pass.ShowCheckImages, pass.ShowStateImages, pass.ShowImages, windowLeft,
                      pass.Window.width());
        }
        column = next;
    }
}

// The space below the last row.
void TBaseLazyTreeWidget::paintBelowRows(TreePaintPass &pass)
{
    platform::TCanvas &target = pass.TargetCanvas;
    const QRect &window = pass.Window;
    const QPoint origin = pass.Target;
    const TRect below{origin.x(), pass.TargetRect.Top, origin.x() + window.width(), pass.MaxY};
    if (!QueryPaintBackground(&target, platform::toQRect(below))) {
        if (pass.ShowBackground) {
            // The space is drawn where it lies on the target, so the picture
            // is placed by the target's coordinates, as in the rows above.
            if (toOption(TLTPaintOption::toStaticBackground))
                PlaceStaticBackground(target, below, {0, 0});
            else
                TileBackgroundBitmap(target, below, {0, 0});
        } else if (ColumnsUsed())
            paintColumnsBelowRows(target, below, window.left() - origin.x(), pass.PaintOptions);
        else
            target.FillColor(below, BackGroundColor());
    }
    if (pass.RubberBand) {
        const TRect band =
            OffsetRect(vtree::NormalizeRect(NewSelRect()), origin.x() - window.left(), origin.y() - window.top());
        target.SaveDC();
        const platform::Finally unclip([&target] { target.RestoreDC(-1); });
        target.IntersectClipRect(below);
        DrawRubberBand(target, target.WindowOrg().X, OffsetRect(below, -target.WindowOrg().X, 0), band);
    }
}

void TBaseLazyTreeWidget::paintEmptyListMessage(platform::TCanvas &Canvas)
{
    if (!IsEmpty() || EmptyListMessage().isEmpty())
        return;
    Canvas.Font().Assign(TreeFont());
    Canvas.Font().setColor(platform::clGrayText);
    Canvas.SetBkMode(platform::TRANSPARENT);
    // Wrapped at the window's outer width, as the message has always been laid out.
    TRect messageRect{OffsetX() + 2, 2, OffsetX() + width(), height() - 2};
    Canvas.DrawText(EmptyListMessage(), messageRect, platform::DT_LEFT | platform::DT_NOCLIP | platform::DT_WORDBREAK);
}

void TBaseLazyTreeWidget::paintCell(TLTPaintInfo &PaintInfo, bool ShowCheckImages, bool ShowStateImages,
                                    bool ShowImages, int WindowOrgX, int MaxWidth)
{
    platform::TCanvas &canvas = *PaintInfo.Canvas;
    PLazyNode node = PaintInfo.Node;
    const TColumnIndex column = PaintInfo.Column;
    const bool useColumns = ColumnsUsed();
    const bool isMain = column == NoColumn || column == MainColumn();
    // The editor covers the cell it edits.
    const bool edited = TreeStates().contains(TLazyTreeState::tsEditing) && node == FocusedNode()
                        && (!useColumns || column == EditColumn());
    if (edited)
        PaintInfo.PaintOptions.exclude(poDrawSelection);
    if (!useColumns
        || (Selected(node) && toOption(TLTSelectionOption::toFullRowSelect)
            && PaintInfo.PaintOptions.contains(poDrawSelection))
        || FHeader.Columns()[column].Options().contains(TLTColumnOption::coParentColor))
        PaintInfo.PaintOptions.exclude(poColumnColor);
    const bool rightToLeft = readsRightToLeft(column);
    PaintInfo.BidiMode = IsValidColumn(column) ? FHeader.Columns()[column].BiDiMode() : BiDiMode();
    PaintInfo.Alignment = rightToLeft ? mirrored(cellAlignment(column)) : cellAlignment(column);
    PaintInfo.NodeWidth = MeasureNodeWidth(&canvas, node, column);
    PaintInfo.ContentRect = PaintInfo.CellRect;
    // The margin lies on the side the cell starts reading from.
    if (rightToLeft)
        PaintInfo.ContentRect.Right -= Margin();
    else
        PaintInfo.ContentRect.Left += Margin();
    if (isMain && ShowCheckImages) {
        PaintInfo.ImageInfo[iiCheck].Index = CheckImageIndex(node);
        PaintInfo.ImageInfo[iiCheck].Images = CheckImages();
        if (PaintInfo.ImageInfo[iiCheck].Index >= 0)
            PlaceImage(PaintInfo, iiCheck);
    }
    if (ShowStateImages) {
        FetchImageInfo(PaintInfo, TLTImageKind::ikState, iiState, StateImages());
        if (PaintInfo.ImageInfo[iiState].Index >= 0)
            PlaceImage(PaintInfo, iiState);
    }
    if (ShowImages) {
        FetchImageInfo(PaintInfo, Selected(node) ? TLTImageKind::ikSelected : TLTImageKind::ikNormal, iiNormal,
                       Images());
        if (PaintInfo.ImageInfo[iiNormal].Index >= 0)
            PlaceImage(PaintInfo, iiNormal);
    }
    if (isMain)
        ShiftByIndent(PaintInfo, toOption(TLTPaintOption::toFixedIndent) ? 1 : int(PaintInfo.LineImage.size()));
    if (PaintInfo.PaintOptions.contains(poGridLines) && toOption(TLTPaintOption::toShowHorzGridLines)) {
        canvas.Font().setColor(Colors().GetColor(TLTColors::GridLineColor));
        int left = PaintInfo.CellRect.Left;
        int right = PaintInfo.CellRect.Right;
        // Bands leave the indentation free of the grid line.
        if (isMain && LineMode() == TLTLineMode::lmBands) {
            const int indentation = int(Indent()) * int(PaintInfo.LineImage.size());
            if (rightToLeft)
                right -= indentation + 1;
            else {
                left += indentation;
                right -= 1;
            }
        }
        DottedHorzLine(PaintInfo, left, PaintInfo.CellRect.Bottom - 1, right);
        --PaintInfo.CellRect.Bottom;
        --PaintInfo.ContentRect.Bottom;
    }
    if (useColumns && PaintInfo.PaintOptions.contains(poGridLines) && toOption(TLTPaintOption::toShowVertGridLines)) {
        const TLazyTreeColumns &columns = FHeader.Columns();
        // The header fills the window: the column at its last place needs no
        // line of its own.
        const bool lastUnderAutoResize = FHeader.Options().contains(TLTHeaderOption::hoAutoResize)
                                         && columns[column].Position() + 1 == TColumnPosition(columns.Count());
        // A cell that ends at the window's edge needs no line of its own.
        const bool atClientEdge = PaintInfo.CellRect.Right - EffectiveOffsetX() == ClientWidth()
                                  && !columns[column].Options().contains(TLTColumnOption::coFixed);
        if (!lastUnderAutoResize && !atClientEdge) {
            // An empty right-to-left cell flows into its neighbour without a line.
            if (!rightToLeft || !IsCellEmpty(node, column)) {
                canvas.Font().setColor(Colors().GetColor(TLTColors::GridLineColor));
                const bool selectionGaps = PaintInfo.PaintOptions.contains(poDrawSelection)
                                           && toOption(TLTSelectionOption::toFullRowSelect) && Selected(node)
                                           && !toOption(TLTPaintOption::toUseBlendedSelection) && !UsesExplorerTheme();
                DottedVertLine(PaintInfo, PaintInfo.CellRect.Top, selectionGaps, PaintInfo.CellRect.Right - 1,
                               PaintInfo.CellRect.Bottom);
            }
            --PaintInfo.CellRect.Right;
            --PaintInfo.ContentRect.Right;
        }
    }
    DecorateCell(PaintInfo, WindowOrgX, MaxWidth);
    if (isMain) {
        if (showsTreeLines())
            DrawTreeLines(PaintInfo);
        if (toOption(TLTPaintOption::toShowButtons) && node->States.contains(TLazyNodeState::vsHasChildren)
            && (!node->States.contains(TLazyNodeState::vsAllChildrenHidden)
                || !toOption(TLTAutoOption::toAutoHideButtons)))
            DrawExpandButton(PaintInfo);
        if (PaintInfo.ImageInfo[iiCheck].Index >= 0)
            DrawCheckBox(PaintInfo);
    }
    if (PaintInfo.ImageInfo[iiState].Index >= 0)
        DrawNodeImage(PaintInfo, iiState, false);
    if (PaintInfo.ImageInfo[iiNormal].Index >= 0)
        DrawNodeImage(PaintInfo, iiNormal, true);
    if (!edited)
        PaintNodeContent(PaintInfo);
    RaiseAfterCellPaint(&canvas, node, column, platform::toQRect(PaintInfo.CellRect));
}

void TBaseLazyTreeWidget::paintColumnsBelowRows(platform::TCanvas &Canvas, const TRect &Below, int ShiftX,
                                                TLTInternalPaintOptions PaintOptions)
{
    const bool fullGrid = PaintOptions.contains(poGridLines) && toOption(TLTPaintOption::toFullVertGridLines)
                          && toOption(TLTPaintOption::toShowVertGridLines);
    const bool autoResize = FHeader.Options().contains(TLTHeaderOption::hoAutoResize);
    // The lines go on where the rows have theirs: not under the column at
    // the header's last place when it fills the window, whatever its index.
    const TColumnPosition lastPlace = TColumnPosition(FHeader.Columns().Count()) - 1;
    int right = Below.Left;
    for (const TLazyTreeColumn *column : FHeader.Columns().GetVisibleColumns()) {
        TRect r{column->UnscrolledLeft() - ShiftX, Below.Top, column->UnscrolledLeft() + column->Width() - ShiftX,
                Below.Bottom};
        if (r.Right <= Below.Left)
            continue;
        if (r.Left >= Below.Right)
            break;
        r.Left = std::max(r.Left, Below.Left);
        right = r.Right;
        if (fullGrid && !(autoResize && column->Position() == lastPlace)) {
            TLTPaintInfo info;
            info.Canvas = &Canvas;
            Canvas.Font().setColor(Colors().GetColor(TLTColors::GridLineColor));
            DottedVertLine(info, r.Top, false, r.Right - 1, r.Bottom - 1);
            --r.Right;
        }
        const bool parentColor = column->Options().contains(TLTColumnOption::coParentColor);
        Canvas.FillColor(r, parentColor ? BackGroundColor() : column->Color());
    }
    // From the last column's edge on, beside its grid line too: no pixel
    // column keeps what was there.
    if (right < Below.Right)
        Canvas.FillColor({right, Below.Top, Below.Right, Below.Bottom}, BackGroundColor());
}

unsigned TBaseLazyTreeWidget::alignmentFlag(TAlignment Alignment) const
{
    switch (Alignment) {
    case TAlignment::taRightJustify:
        return platform::DT_RIGHT;
    case TAlignment::taCenter:
        return platform::DT_CENTER;
    case TAlignment::taLeftJustify:
        break;
    }
    return platform::DT_LEFT;
}

} // namespace vtree
