// The cell objects that are not pictures or check boxes: progress bars and
// pies, range indicators, comments and text markers, shapes, ratings,
// in-cell scroll bars, buttons, balloons, expand buttons and the
// application's painter objects. Colours and sizes ride in the graphic's
// pointer fields; the payloads that are real objects (a bit button's
// glyph made here, a balloon's texts) are owned by the graphic.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridCellPainter.h"

#include <QImage>
#include <QStringList>

#include <cstdint>

namespace controls {

using platform::TColor;
using platform::TRect;

namespace {

// Gives grid cells their non-picture graphic objects and reads them back. Each Add method asks
// AttachNewCellGraphic for a cell's TCellGraphic and gives up if it gets none. It then sets
// FCellType and loads the generic fields (FCellIndex, FCellAngle, FCellErrFrom, FCellErrLen,
// FCellBoolean and the bitmap and icon pointers), whose meaning depends on the kind. Getters and
// setters find the graphic with graphicOf and usually filter it by kind with ofKind, so a cell
// holding another kind reads as empty. Button and expand-rect calls take display columns and
// convert them with realOf or RealColIndex; scroll bars and expand buttons resolve merged areas to
// their base cell. OnRatingChange, OnButtonClick and OnExpandClick are optional hooks.
void *colorField(TColor color) { return reinterpret_cast<void *>(std::uintptr_t(std::uint32_t(color))); }

// Yields the graphic only when it exists and has the requested kind, so callers need a single null
// test.
TCellGraphic *ofKind(TCellGraphic *g, TCellType kind) { return g && g->FCellType == kind ? g : nullptr; }

} // namespace

// --- progress bars, pies and range indicators -------------------------------------------------------------

void TExStringGrid::AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                         TColor BKTextColor, const QString &Fmt, int Min, int Max)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->FCellType = ctProgress;
    g->FCellHAlign = haLeft;
    g->FCellVAlign = vaTop;
    // The bar colour goes in the bitmap pointer and the background in the icon pointer. The two
    // text colours go in FCellIndex and FCellAngle, and FCellBoolean set to true marks those text
    // colours as given.
    g->setCellBitmap(colorField(FGColor));
    g->setCellIcon(colorField(BKColor));
    g->FCellIndex = int(FGTextColor);
    g->FCellAngle = int(BKTextColor);
    g->FCellBoolean = true;
    // The range is stored as Min in FCellErrFrom and Max in FCellErrLen; Fmt is the text pattern.
    g->FCellErrFrom = Min;
    g->FCellErrLen = Max;
    g->FCellText = Fmt;
    // With AutoNumAlign on, the cell is right-justified like a number.
    if (Appearance().AutoNumAlign)
        setAlignments(ACol, ARow, taRightJustify);
}

void TExStringGrid::AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                  TColor BKTextColor)
{
    // Uses the default range 0..100 and an empty format.
    AddProgressFormatted(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor, QString(), 0, 100);
}

void TExStringGrid::AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor)
{
    // AddProgressEx returns nothing, so the graphic is fetched again; ofKind skips the reset when
    // the attach failed.
    AddProgressEx(ACol, ARow, FGColor, 0, BKColor, 0);
    // Without text colours each text takes the inverse of the colour under it.
    if (TCellGraphic *g = ofKind(graphicOf(TRealCol(ACol), TDisplRow(ARow)), ctProgress)) {
        g->FCellIndex = 0;
        g->FCellAngle = 0;
        g->FCellBoolean = false;
    }
}

void TExStringGrid::AddExProgress(int ACol, int ARow, int Min, int Max)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return;
    // An XP-style bar keeps only its range; it has no colours, no text colour flag and no format.
    g->FCellType = ctXPProgress;
    g->FCellHAlign = haLeft;
    g->FCellVAlign = vaTop;
    g->FCellErrFrom = Min;
    g->FCellErrLen = Max;
    g->FCellBoolean = false;
    g->FCellText.clear();
}

void TExStringGrid::AddProgressPie(int ACol, int ARow, TColor Color, int Value)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return;
    // The pie colour rides in the bitmap pointer and the value in FCellAngle; it is drawn before
    // the text.
    g->FCellType = ctProgressPie;
    g->FCellHAlign = haBeforeText;
    g->FCellVAlign = vaTop;
    g->setCellBitmap(colorField(Color));
    g->FCellAngle = Value;
}

void TExStringGrid::SetProgressPie(int ACol, int ARow, int Value)
{
    // Acts only on pies. ACol is a real column, so the repaint converts it with DisplColIndex.
    if (TCellGraphic *g = ofKind(graphicOf(TRealCol(ACol), TDisplRow(ARow)), ctProgressPie)) {
        g->FCellAngle = Value;
        RepaintCell(DisplColIndex(ACol), ARow);
    }
}

void TExStringGrid::AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor, bool ShowValue)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->FCellType = ctRangeIndicator;
    g->FCellHAlign = haLeft;
    g->FCellVAlign = vaTop;
    // The range goes in FCellIndex, the negative colour in the bitmap pointer, the positive colour
    // in the icon pointer, and ShowValue in FCellBoolean.
    g->FCellIndex = Range;
    g->setCellBitmap(colorField(NegColor));
    g->setCellIcon(colorField(PosColor));
    g->FCellBoolean = ShowValue;
}

// --- comments and markers ---------------------------------------------------------------------------------

void TExStringGrid::AddColorComment(int ACol, int ARow, const QString &Comment, TColor Color)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->FCellType = ctComment;
    g->FCellHAlign = haLeft;
    g->FCellVAlign = vaTop;
    g->FCellText = Comment;
    // The comment colour is kept as an int in FCellIndex.
    g->FCellIndex = int(Color);
}

void TExStringGrid::AddComment(int ACol, int ARow, const QString &Comment)
{
    AddColorComment(ACol, ARow, Comment, ControlLook().CommentColor);
}

// Leaves comment untouched when the cell has no comment graphic, so the caller's value survives.
bool TExStringGrid::IsComment(int ACol, int ARow, QString &comment)
{
    const TCellGraphic *g = ofKind(graphicOf(TRealCol(ACol), TDisplRow(ARow)), ctComment);
    if (g)
        comment = g->FCellText;
    return g != nullptr;
}

QString TExStringGrid::CellComment(int ACol, int ARow)
{
    // Starts empty, so a cell without a comment yields an empty string.
    QString comment;
    IsComment(ACol, ARow, comment);
    return comment;
}

void TExStringGrid::setCellComment(int ACol, int ARow, const QString &Value)
{
    // A comment is created only on a cell with no graphic. A cell holding another kind ignores
    // Value.
    TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    if (!g)
        AddComment(ACol, ARow, Value);
    else if (g->FCellType == ctComment)
        g->FCellText = Value;
}

void TExStringGrid::RemoveAllComments()
{
    // Visits every column and row pair, which is ColCount times RowCount calls.
    for (int c = 0; c < ColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r)
            RemoveComment(c, r);
}

void TExStringGrid::AddMarker(int ACol, int ARow, int ErrPos, int ErrLen)
{
    // A marker is added to whatever graphic the cell already has. A bare ctEmpty graphic is
    // created only to hold a marker on a cell that has none.
    TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    if (!g) {
        g = AttachNewCellGraphic(ACol, ARow);
        if (!g)
            return;
        g->FCellType = ctEmpty;
    }
    g->FCellErrFrom = ErrPos;
    g->FCellErrLen = ErrLen;
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TExStringGrid::GetMarker(int ACol, int ARow, int &ErrPos, int &ErrLen)
{
    const TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    // Both values are 0 when the cell has no graphic.
    ErrPos = g ? g->FCellErrFrom : 0;
    ErrLen = g ? g->FCellErrLen : 0;
}

void TExStringGrid::RemoveMarker(int ACol, int ARow)
{
    TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    if (!g)
        return;
    // A ctEmpty graphic exists only for its marker, so it is removed whole; other kinds just have
    // their span cleared.
    if (g->FCellType == ctEmpty) {
        RemoveCellGraphic(ACol, ARow);
        return;
    }
    g->FCellErrFrom = 0;
    g->FCellErrLen = 0;
}

void TExStringGrid::RemoveAllMarkers()
{
    for (int c = 0; c < ColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r)
            RemoveMarker(c, r);
}

// --- shapes and ratings -----------------------------------------------------------------------------------

void TExStringGrid::AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor, TCellHAlign hal,
                             TCellVAlign val)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->FCellType = ctShape;
    // The TCellShape value goes in FCellAngle, the fill in FCellIndex and the line colour in the
    // bitmap pointer.
    g->FCellAngle = Shape;
    g->FCellIndex = int(FillColor);
    g->setCellBitmap(colorField(LineColor));
    g->FCellHAlign = hal;
    g->FCellVAlign = val;
}

void TExStringGrid::SetShapeColor(int ACol, int ARow, TColor FillColor)
{
    // Changes the fill only when the cell type is ctShape.
    if (GetCellType(ACol, ARow) == ctShape)
        graphicOf(TRealCol(ACol), TDisplRow(ARow))->FCellIndex = int(FillColor);
}

TColor TExStringGrid::GetShapeColor(int ACol, int ARow)
{
    const TCellGraphic *g = ofKind(graphicOf(TRealCol(ACol), TDisplRow(ARow)), ctShape);
    // Returns clNone when the cell holds no shape.
    return g ? TColor(g->FCellIndex) : platform::clNone;
}

void TExStringGrid::AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->FCellType = ctRating;
    // The number of rating steps goes in FCellAngle, the fill in FCellIndex and the empty colour
    // in the bitmap pointer.
    g->FCellAngle = Scale;
    g->FCellHAlign = haFull;
    g->FCellIndex = int(FillColor);
    g->setCellBitmap(colorField(EmptyColor));
}

bool TExStringGrid::DoRatingChange(int ACol, int ARow, double &NewRate)
{
    // The change is allowed by default. The handler may veto it through allow or alter NewRate
    // through the reference.
    bool allow = true;
    if (OnRatingChange)
        OnRatingChange(this, ACol, ARow, NewRate, allow);
    return allow;
}

// --- in-cell scroll bars ----------------------------------------------------------------------------------

// The scroll-bar graphic of a merged area's base cell. Every cell write asks
// this, so it reads the cell's own object and never the shared row check box.
TCellGraphic *TExStringGrid::scrollBarOf(TRealCol ACol, TDisplRow ARow) const
{
    // Negative coordinates return null before BaseCell is asked.
    if (ACol.v < 0 || ARow.v < 0)
        return nullptr;
    const TGridCoord base = BaseCell(ACol.v, ARow.v);
    return ofKind(graphicOf(TRealCol(base.X), TDisplRow(base.Y)), ctScrollbar);
}

void TExStringGrid::AddScrollBar(int ACol, int ARow, bool AutoRange)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->FCellType = ctScrollbar;
    // A new bar starts with page size 0 (FCellAngle), range 100 (FCellErrFrom) and position 0
    // (FCellIndex). GetScrollProp and SetScrollProp read and write the same fields.
    g->FCellAngle = 0;
    g->FCellErrFrom = 100;
    g->FCellIndex = 0;
    g->FCellBoolean = AutoRange;
    if (AutoRange)
        CellTextChanged(ACol, ARow);
}

bool TExStringGrid::HasAutoRangeScrollBar(int ACol, int ARow)
{
    const TCellGraphic *g = scrollBarOf(TRealCol(ACol), TDisplRow(ARow));
    return g && g->FCellBoolean;
}

void TExStringGrid::SetScrollPosition(int ACol, int ARow, int Pos)
{
    if (TCellGraphic *g = scrollBarOf(TRealCol(ACol), TDisplRow(ARow))) {
        g->FCellIndex = Pos;
        RepaintCell(DisplColIndex(ACol), ARow);
    }
}

int TExStringGrid::GetScrollPosition(int ACol, int ARow)
{
    const TCellGraphic *g = scrollBarOf(TRealCol(ACol), TDisplRow(ARow));
    // Returns -1 with no bar, so it is never mistaken for position 0.
    return g ? g->FCellIndex : -1;
}

void TExStringGrid::SetScrollProp(int ACol, int ARow, TScrollProp Prop)
{
    if (TCellGraphic *g = scrollBarOf(TRealCol(ACol), TDisplRow(ARow))) {
        g->FCellAngle = Prop.PageSize;
        g->FCellErrFrom = Prop.Range;
    }
}

TScrollProp TExStringGrid::GetScrollProp(int ACol, int ARow)
{
    const TCellGraphic *g = scrollBarOf(TRealCol(ACol), TDisplRow(ARow));
    // Returns {-1, -1} when the cell has no scroll bar.
    return g ? TScrollProp{g->FCellAngle, g->FCellErrFrom} : TScrollProp{-1, -1};
}

void TExStringGrid::updateAutoRangeScrollBar(int ACol, int ARow)
{
    // Bars without auto range keep the values given to SetScrollProp. An auto-range bar gets the
    // row height as page size and the painted text height as range: a 20-pixel row with wrapped
    // text 60 pixels tall gives page 20 and range 60.
    if (!HasAutoRangeScrollBar(ACol, ARow))
        return;
    // The text as painted: wrapped in the cell less the bar.
    SetScrollProp(ACol, ARow, TScrollProp{RowHeights(ARow), GetCellTextSize(ACol, ARow, true, true).cy});
}

// --- buttons ----------------------------------------------------------------------------------------------

void TExStringGrid::AddButton(int ACol, int ARow, int bw, int bh, const QString &Caption, TCellHAlign hal,
                              TCellVAlign val)
{
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow))
        g->SetButton(bw, bh, Caption, hal, val);
}

void TExStringGrid::AddBitButton(int ACol, int ARow, int bw, int bh, const QString &Caption, QImage *Glyph,
                                 TCellHAlign hal, TCellVAlign val)
{
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow))
        g->SetBitButton(bw, bh, Caption, g->adoptCopy(Glyph), hal, val);
}

QImage *TExStringGrid::CreateBitButton(int ACol, int ARow, int bw, int bh, const QString &Caption, TCellHAlign hal,
                                       TCellVAlign val)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    // The empty glyph is created here and owned by the graphic. The returned pointer lets the
    // caller draw the glyph, and FCellCreated records that it was made here.
    QImage *glyph = g->adopt(std::make_unique<QImage>());
    g->SetBitButton(bw, bh, Caption, glyph, hal, val);
    g->FCellCreated = true;
    return glyph;
}

void TExStringGrid::SetButtonText(int ACol, int ARow, const QString &Caption)
{
    // These button calls take a display column and map it to the real one for the lookup; the
    // repaint uses ACol unchanged.
    if (TCellGraphic *g = graphicOf(realOf(TDisplCol(ACol)), TDisplRow(ARow))) {
        g->FCellText = Caption;
        RepaintCell(ACol, ARow);
    }
}

QString TExStringGrid::GetButtonText(int ACol, int ARow)
{
    const TCellGraphic *g = graphicOf(realOf(TDisplCol(ACol)), TDisplRow(ARow));
    return g ? g->FCellText : QString();
}

void TExStringGrid::PushButton(int ACol, int ARow, bool push)
{
    TCellGraphic *g = graphicOf(realOf(TDisplCol(ACol)), TDisplRow(ARow));
    // Node cells are skipped. FCellBoolean holds the pressed state.
    if (!g || g->FCellType == ctNode)
        return;
    g->FCellBoolean = push;
    RepaintCell(ACol, ARow);
}

TRect TExStringGrid::GetCellButtonRect(int ACol, int ARow)
{
    const TCellGraphic *g = graphicOf(realOf(TDisplCol(ACol)), TDisplRow(ARow));
    if (!g)
        return {0, 0, 0, 0};
    const TRect R = CellRect(ACol, ARow);
    // Painting keeps the button's offset in the cell, y high and x low.
    const double value = g->FCellValue;
    // The offset is rounded from FCellValue, and anything outside (0, 2^32) counts as no offset.
    // For example, 196612 (0x00030004) gives x 4 and y 3.
    const std::uint32_t packed = value > 0 && value < 4294967296.0 ? std::uint32_t(value + 0.5) : 0;
    // The size is packed like the offset, with height high and width low: 0x00140032 gives a width
    // of 50 and a height of 20.
    const std::uint32_t size = std::uint32_t(g->FCellIndex);
    TRect b;
    b.Left = R.Left + int(packed & 0xFFFF);
    b.Top = R.Top + int(packed >> 16);
    b.Right = b.Left + int(size & 0xFFFF);
    b.Bottom = b.Top + int(size >> 16);
    // Full alignment on an axis stretches the button to the cell's edges on that axis, overriding
    // the offset and size.
    if (g->FCellVAlign == vaFull) {
        b.Top = R.Top;
        b.Bottom = R.Bottom;
    }
    if (g->FCellHAlign == haFull) {
        b.Left = R.Left;
        b.Right = R.Right;
    }
    return b;
}

void TExStringGrid::RemoveButton(int ACol, int ARow)
{
    // Both removals run, so either button kind is cleared.
    RemoveCellGraphicOfType(ACol, ARow, ctButton);
    RemoveCellGraphicOfType(ACol, ARow, ctBitButton);
}

void TExStringGrid::RemoveAllButtons()
{
    for (int c = 0; c < ColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r)
            if (HasButton(c, r))
                RemoveButton(c, r);
}

void TExStringGrid::DoButtonClick(int ACol, int ARow)
{
    if (OnButtonClick)
        OnButtonClick(this, ACol, ARow);
}

// --- balloons ---------------------------------------------------------------------------------------------

namespace {

// These kinds can carry a balloon on top of their own graphic, flagged with FCellAngle = 1.
bool carriesBalloon(TCellType kind) { return kind == ctCheckBox || kind == ctDataCheckBox || kind == ctRadioButton; }

} // namespace

void TExStringGrid::AddBalloon(int ACol, int ARow, const QString &Title, const QString &Text, TBalloonIcon Icon)
{
    TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    // A cell holding any other kind of graphic gets no balloon.
    if (g && carriesBalloon(g->FCellType)) {
        g->FCellAngle = 1;
    } else if (!g) {
        g = AttachNewCellGraphic(ACol, ARow);
        if (!g)
            return;
        g->FCellType = ctBalloon;
        g->FCellAngle = 0;
    } else {
        return;
    }
    g->FCellIndex = Icon;
    // The icon goes in FCellIndex. The title and text go in a list owned by the graphic and
    // reached through the bitmap pointer.
    g->setCellBitmap(g->adopt(std::make_unique<QStringList>(QStringList{Title, Text})));
}

void TExStringGrid::RemoveBalloon(int ACol, int ARow)
{
    TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    if (g && carriesBalloon(g->FCellType) && g->FCellAngle == 1) {
        // The pointer is cleared after the owned list is dropped, so IsBalloon's null check finds
        // no balloon.
        g->dropOwned();
        g->setCellBitmap(nullptr);
        g->FCellAngle = 0;
        return;
    }
    // Otherwise only a standalone ctBalloon graphic is removed.
    RemoveCellGraphicOfType(ACol, ARow, ctBalloon);
}

bool TExStringGrid::IsBalloon(int ACol, int ARow, QString &Title, QString &Text, TBalloonIcon &Icon)
{
    const TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    // Needs a balloon graphic or a flagged check box or radio button, and a list present.
    if (!g || !(g->FCellType == ctBalloon || (carriesBalloon(g->FCellType) && g->FCellAngle == 1)) || !g->CellBitmap())
        return false;
    const auto *lines = static_cast<const QStringList *>(g->CellBitmap());
    // QStringList::value returns an empty string for a missing entry.
    Title = lines->value(0);
    Text = lines->value(1);
    Icon = TBalloonIcon(g->FCellIndex);
    return true;
}

// --- expand buttons ---------------------------------------------------------------------------------------

namespace {

// Resolves merged areas to their base cell. Negative coordinates give null.
TCellGraphic *baseGraphic(TExStringGrid &grid, int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return nullptr;
    const TGridCoord base = grid.BaseCell(ACol, ARow);
    return grid.GetCellGraphic(base.X, base.Y);
}

} // namespace

void TExStringGrid::AddExpand(int ACol, int ARow, int ExpandedHeight)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->FCellType = ctExpand;
    // The expanded height goes in FCellAngle, and the row's height at creation becomes the
    // collapsed height in FCellIndex. FCellVar false means collapsed.
    g->FCellAngle = ExpandedHeight;
    g->FCellIndex = RowHeights(ARow);
    g->FCellVar = false;
}

bool TExStringGrid::ToggleExpand(int ACol, int ARow)
{
    TCellGraphic *g = baseGraphic(*this, ACol, ARow);
    if (!g)
        return false;
    g->FCellVar = !g->FCellVar.toBool();
    // Returns the state after the toggle.
    return g->FCellVar.toBool();
}

bool TExStringGrid::GetExpandState(int ACol, int ARow)
{
    const TCellGraphic *g = baseGraphic(*this, ACol, ARow);
    return g && g->FCellVar.toBool();
}

int TExStringGrid::GetExpandHeight(int ACol, int ARow, bool Expanded)
{
    const TCellGraphic *g = baseGraphic(*this, ACol, ARow);
    // Falls back to the default row height when there is no graphic.
    if (!g)
        return DefaultRowHeight();
    return Expanded ? g->FCellAngle : g->FCellIndex;
}

TRect TExStringGrid::GetExpandButtonRect(int ACol, int ARow)
{
    if (GetCellType(RealColIndex(ACol), ARow) != ctExpand)
        return {0, 0, 0, 0};
    const TRect R = CellRect(ACol, ARow);
    // An 11-by-11 box inset 2 pixels from the cell's top-right corner.
    return {R.Right - 13, R.Top + 2, R.Right - 2, R.Top + 13};
}

void TExStringGrid::DoExpandClick(int ACol, int ARow, bool Expanded)
{
    if (OnExpandClick)
        OnExpandClick(this, ACol, ARow, Expanded);
    // The handler runs first, then the row takes the height for the new state.
    setRowHeights(ARow, GetExpandHeight(RealColIndex(ACol), ARow, Expanded));
}

// --- the application's painter objects --------------------------------------------------------------------

void TExStringGrid::AddInterfacedCell(int ACol, int ARow, TInterfacedPersistent *AObject)
{
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow)) {
        g->SetInterfacedCell(AObject);
        // The lifetime is watched only for a non-null object.
        if (AObject != nullptr)
            g->watchPayload(AObject->Lifetime());
    }
}

TInterfacedPersistent *TExStringGrid::GetInterfacedCell(int ACol, int ARow)
{
    const TCellGraphic *g = ofKind(graphicOf(TRealCol(ACol), TDisplRow(ARow)), ctInterface);
    // The object rides in the bitmap pointer and is cast back here.
    return g ? static_cast<TInterfacedPersistent *>(g->CellBitmap()) : nullptr;
}

} // namespace controls
