// The appearance settings that are the grid's own properties: each setter
// stores the value and does what a write of it does.
#include "controls/base/HtmlText.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"

namespace controls {

// Repaints the whole grid only when asked to. Each setter below passes the result of
// changeAppearance, evaluated before the call, so the new value is stored whether or not a repaint
// follows.
void TExStringGrid::repaintIf(bool Changed)
{
    if (Changed)
        update();
}

// The getters read through the const Appearance(). The setters write through changeAppearance, or
// through writableAppearance() when they repaint regardless of what the field held.
bool TExStringGrid::ActiveCellShow() const { return Appearance().ActiveCellShow; }

void TExStringGrid::setActiveCellShow(bool Value)
{
    repaintIf(changeAppearance(&TGridAppearance::ActiveCellShow, Value));
}

platform::TColor TExStringGrid::ActiveCellColor() const { return Appearance().ActiveCellColor; }

void TExStringGrid::setActiveCellColor(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::ActiveCellColor, Value));
}

TVAlignment TExStringGrid::VAlignment() const { return Appearance().VAlignment; }

void TExStringGrid::setVAlignment(TVAlignment Value)
{
    // && evaluates changeAppearance first, so the alignment is stored even while LockUpdate()
    // holds. Only the repaint is held back.
    repaintIf(changeAppearance(&TGridAppearance::VAlignment, Value) && !LockUpdate());
}

bool TExStringGrid::SelectionRTFKeep() const { return Appearance().SelectionRTFKeep; }

void TExStringGrid::setSelectionRTFKeep(bool Value)
{
    repaintIf(changeAppearance(&TGridAppearance::SelectionRTFKeep, Value));
}

bool TExStringGrid::Multilinecells() const { return Appearance().Multilinecells; }

void TExStringGrid::setMultilinecells(bool Value)
{
    repaintIf(changeAppearance(&TGridAppearance::Multilinecells, Value));
}

QChar TExStringGrid::PasswordChar() const { return Appearance().PasswordChar; }

void TExStringGrid::setPasswordChar(QChar Value) { repaintIf(changeAppearance(&TGridAppearance::PasswordChar, Value)); }

bool TExStringGrid::EnableBlink() const { return Appearance().EnableBlink; }

// Stored with no repaint and no comparison with the old value.
void TExStringGrid::setEnableBlink(bool Value) { writableAppearance().EnableBlink = Value; }

void TExStringGrid::setSelectionColor(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::SelectionColor, Value));
}

void TExStringGrid::setSelectionColorTo(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::SelectionColorTo, Value));
}

void TExStringGrid::setSelectionMirrorColor(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::SelectionMirrorColor, Value));
}

void TExStringGrid::setSelectionMirrorColorTo(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::SelectionMirrorColorTo, Value));
}

void TExStringGrid::setSelectionTextColor(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::SelectionTextColor, Value));
}

void TExStringGrid::setSelectionRectangleColor(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::SelectionRectangleColor, Value));
}

void TExStringGrid::setShowSelection(bool Value)
{
    repaintIf(changeAppearance(&TGridAppearance::ShowSelection, Value));
}

void TExStringGrid::setHideFocusRect(bool Value)
{
    repaintIf(changeAppearance(&TGridAppearance::HideFocusRect, Value));
}

void TExStringGrid::setActiveCellColorTo(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::ActiveCellColorTo, Value));
}

// Shows URLs at all. setURLColor and setURLFull below repaint only while this is on.
void TExStringGrid::setURLShow(bool Value) { repaintIf(changeAppearance(&TGridAppearance::URLShow, Value)); }

void TExStringGrid::setURLShowInText(bool Value)
{
    repaintIf(changeAppearance(&TGridAppearance::URLShowInText, Value));
}

void TExStringGrid::setURLUnderlineOnHover(bool Value)
{
    repaintIf(changeAppearance(&TGridAppearance::URLUnderlineOnHover, Value));
}

void TExStringGrid::setXYOffsetTopLeftOnly(bool Value)
{
    repaintIf(changeAppearance(&TGridAppearance::XYOffsetTopLeftOnly, Value));
}

// Turning HTML off or on changes how every cell's text is laid out, hence a full-grid repaint
// rather than one cell.
void TExStringGrid::setEnableHTML(bool Value) { repaintIf(changeAppearance(&TGridAppearance::EnableHTML, Value)); }

void TExStringGrid::setEnhTextSize(bool Value) { repaintIf(changeAppearance(&TGridAppearance::EnhTextSize, Value)); }

void TExStringGrid::setAutoNumAlign(bool Value) { repaintIf(changeAppearance(&TGridAppearance::AutoNumAlign, Value)); }

void TExStringGrid::setNoDefaultDraw(bool Value)
{
    repaintIf(changeAppearance(&TGridAppearance::NoDefaultDraw, Value));
}

void TExStringGrid::setNoImageAndText(bool Value)
{
    repaintIf(changeAppearance(&TGridAppearance::NoImageAndText, Value));
}

void TExStringGrid::setFitCellsInGrid(bool Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FitCellsInGrid, Value));
}

// The fixed cells' gradients are kept as RGB, so that a system colour is
// resolved once, when it is set.
void TExStringGrid::setFenloGradientFrom(platform::TColor Value)
{
    // changeAppearance is given the already resolved value, so after this setter the field holds
    // plain RGB, whatever kind of colour the caller passed.
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientFrom, platform::ColorToRGB(Value)));
}

void TExStringGrid::setFenloGradientTo(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientTo, platform::ColorToRGB(Value)));
}

void TExStringGrid::setFenloGradientMirrorFrom(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientMirrorFrom, platform::ColorToRGB(Value)));
}

void TExStringGrid::setFenloGradientMirrorTo(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientMirrorTo, platform::ColorToRGB(Value)));
}

void TExStringGrid::setFenloGradientHoverFrom(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientHoverFrom, platform::ColorToRGB(Value)));
}

void TExStringGrid::setFenloGradientHoverTo(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientHoverTo, platform::ColorToRGB(Value)));
}

void TExStringGrid::setFenloGradientHoverMirrorFrom(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientHoverMirrorFrom, platform::ColorToRGB(Value)));
}

void TExStringGrid::setFenloGradientHoverMirrorTo(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientHoverMirrorTo, platform::ColorToRGB(Value)));
}

void TExStringGrid::setFenloGradientHoverBorder(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientHoverBorder, platform::ColorToRGB(Value)));
}

void TExStringGrid::setFenloGradientDownFrom(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientDownFrom, platform::ColorToRGB(Value)));
}

void TExStringGrid::setFenloGradientDownTo(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientDownTo, platform::ColorToRGB(Value)));
}

void TExStringGrid::setFenloGradientDownMirrorFrom(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientDownMirrorFrom, platform::ColorToRGB(Value)));
}

void TExStringGrid::setFenloGradientDownMirrorTo(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientDownMirrorTo, platform::ColorToRGB(Value)));
}

void TExStringGrid::setFenloGradientDownBorder(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::FenloGradientDownBorder, platform::ColorToRGB(Value)));
}

void TExStringGrid::setURLColor(platform::TColor Value)
{
    // The colour is stored either way. The grid repaints only if URLs are shown, since hidden URLs
    // look no different.
    if (changeAppearance(&TGridAppearance::URLColor, Value) && Appearance().URLShow)
        update();
}

void TExStringGrid::setURLFull(bool Value)
{
    // Same rule as setURLColor: stored always, repainted only while URLShow is on.
    if (changeAppearance(&TGridAppearance::URLFull, Value) && Appearance().URLShow)
        update();
}

// Affects only how a click on a link is handled, so nothing is repainted.
void TExStringGrid::setURLEdit(bool Value) { writableAppearance().URLEdit = Value; }

void TExStringGrid::setFlat(bool Value)
{
    // Assigned without comparing, so every call repaints unless the grid is still loading. During
    // loading the repaint is left to whatever follows the load.
    writableAppearance().Flat = Value;
    if (!Loading())
        update();
}

void TExStringGrid::setBorderColor(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::BorderColor, Value));
}

void TExStringGrid::setHighlightColor(platform::TColor Value)
{
    // Unchanged colour: nothing to push or repaint.
    if (!changeAppearance(&TGridAppearance::HighlightColor, Value))
        return;
    // Both colours are read back from the appearance, so the HTML renderer always gets the current
    // pair, not just the one that changed.
    SetHtmlHighlightColors(Appearance().HighlightColor, Appearance().HighlightTextColor);
    update();
}

void TExStringGrid::setHighlightTextColor(platform::TColor Value)
{
    if (!changeAppearance(&TGridAppearance::HighlightTextColor, Value))
        return;
    // Mirrors setHighlightColor: the HTML renderer is given both current colours, then the grid
    // repaints.
    SetHtmlHighlightColors(Appearance().HighlightColor, Appearance().HighlightTextColor);
    update();
}

// Stored without repaint; it is read when the mouse moves over cells.
void TExStringGrid::setHovering(bool Value) { writableAppearance().Hovering = Value; }

void TExStringGrid::setRowIndicator(const QImage &Value)
{
    // The picture is replaced even if it is the same image, and no comparison is made.
    writableAppearance().RowIndicator = Value;
    // Only the cell in column 0 of the current row is repainted, not the whole grid.
    RepaintCell(0, Row());
}

void TExStringGrid::setBackGround(const TBackGround &Value)
{
    // The whole background record, bitmap included, is replaced, then the grid repaints
    // unconditionally.
    writableAppearance().BackGround = Value;
    update();
}

// A writable reference. Setting its colour through setColor fires OnChange, which newAppearance
// wires to ShowModifiedChanged and a repaint of column 0. Writing Enabled directly fires nothing.
TShowModified &TExStringGrid::ShowModified() { return writableAppearance().ShowModified; }

// Assign copies Enabled first, then calls setColor. That always fires OnChange, even when the
// colour is the same, so column 0 repaints after both values are in place.
void TExStringGrid::setShowModified(const TShowModified &Value) { writableAppearance().ShowModified.Assign(Value); }

void TExStringGrid::setProgressAppearance(const TGridProgressAppearance &Value)
{
    writableAppearance().ProgressAppearance.Assign(Value);
}

void TExStringGrid::setCellNode(const TCellNode &Value) { writableAppearance().CellNode.Assign(Value); }

// The handler newAppearance attaches to the progress appearance's OnChange; any progress setting
// may show in any cell, so the whole grid repaints.
void TExStringGrid::SettingsChanged() { update(); }

// Attached to CellNode.OnChange by newAppearance. The sender is ignored because a node setting can
// change every node row, so the whole grid repaints.
void TExStringGrid::CellNodeChanged(const TCellNode * /*Sender*/) { update(); }

} // namespace controls
