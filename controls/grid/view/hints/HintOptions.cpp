// The settings of cell hints: each setter stores the value and does what a
// write of it does.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/state/GridHoverState.h"

namespace controls {

// Each hint setting is one field of the hover state that hover() returns, not a member of the
// grid; every getter here reads that field and every setter only writes it.
bool TExStringGrid::HintShowCells() const { return hover().HintShowCells; }

// Nothing is repainted or checked here, so writing the value already held changes nothing.
void TExStringGrid::setHintShowCells(bool Value) { hover().HintShowCells = Value; }

bool TExStringGrid::HintShowLargeText() const { return hover().HintShowLargeText; }

void TExStringGrid::setHintShowLargeText(bool Value) { hover().HintShowLargeText = Value; }

// The position is stored as the grid's nested THintShowLargeTextPos value, without a range check.
TExStringGrid::THintShowLargeTextPos TExStringGrid::HintShowLargeTextPos() const
{
    return hover().HintShowLargeTextPos;
}

void TExStringGrid::setHintShowLargeTextPos(THintShowLargeTextPos Value) { hover().HintShowLargeTextPos = Value; }

bool TExStringGrid::HintShowSizing() const { return hover().HintShowSizing; }

void TExStringGrid::setHintShowSizing(bool Value) { hover().HintShowSizing = Value; }

bool TExStringGrid::HTMLHint() const { return hover().HTMLHint; }

void TExStringGrid::setHTMLHint(bool Value) { hover().HTMLHint = Value; }

bool TExStringGrid::AnchorHint() const { return hover().AnchorHint; }

void TExStringGrid::setAnchorHint(bool Value) { hover().AnchorHint = Value; }

bool TExStringGrid::UseInternalHintClass() const { return hover().UseInternalHintClass; }

void TExStringGrid::setUseInternalHintClass(bool Value) { hover().UseInternalHintClass = Value; }

// The colour is stored like the flags; a hint window reads it only if other code passes it on
// through setColor.
platform::TColor TExStringGrid::HintColor() const { return hover().HintColor; }

void TExStringGrid::setHintColor(platform::TColor Value) { hover().HintColor = Value; }

} // namespace controls
