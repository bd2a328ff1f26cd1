// The settings of in-place editing: each setter stores the value and does what
// a write of it does.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/edit/InplaceEdit.h"
#include "controls/grid/view/state/GridEditState.h"

namespace controls {

// Each getter here reads the grid's shared edit state, and each setter writes the same field back.
int TExStringGrid::MaxEditLength() const { return editState().maxEditLength; }

void TExStringGrid::setMaxEditLength(int Value)
{
    // The value is stored before applyEditLimit runs, so an open editor takes the new limit.
    editState().maxEditLength = Value;
    // An open editor takes the limit its cell has, as it does when it opens
    // (a column grid's column may give its own).
    applyEditLimit();
}

bool TExStringGrid::AlwaysValidate() const { return editState().alwaysValidate; }

// This setter only stores the value: an editor that is already open is not touched.
void TExStringGrid::setAlwaysValidate(bool Value) { editState().alwaysValidate = Value; }

bool TExStringGrid::EditWithTags() const { return editState().editWithTags; }

void TExStringGrid::setEditWithTags(bool Value) { editState().editWithTags = Value; }

bool TExStringGrid::ExcelStyleDecimalSeparator() const { return editState().excelStyleDecimalSeparator; }

void TExStringGrid::setExcelStyleDecimalSeparator(bool Value) { editState().excelStyleDecimalSeparator = Value; }

bool TExStringGrid::Lookup() const { return editState().lookup; }

void TExStringGrid::setLookup(bool Value) { editState().lookup = Value; }

bool TExStringGrid::LookupCaseSensitive() const { return editState().lookupCaseSensitive; }

void TExStringGrid::setLookupCaseSensitive(bool Value) { editState().lookupCaseSensitive = Value; }

bool TExStringGrid::LookupHistory() const { return editState().lookupHistory; }

void TExStringGrid::setLookupHistory(bool Value) { editState().lookupHistory = Value; }

const QStringList &TExStringGrid::LookupItems() const { return editState().lookupItems; }

// The list is assigned into the edit state, so later changes to the caller's list do not reach it.
void TExStringGrid::setLookupItems(const QStringList &Value) { editState().lookupItems = Value; }

const QString &TExStringGrid::ValidChars() const { return editState().validChars; }

// ValidChars and ValidCharSet are separate fields; setting one leaves the other as it is.
void TExStringGrid::setValidChars(const QString &Value) { editState().validChars = Value; }

const QString &TExStringGrid::ValidCharSet() const { return editState().validCharSet; }

void TExStringGrid::setValidCharSet(const QString &Value) { editState().validCharSet = Value; }

// The reference points into the edit state, so a later setEditMask changes what it shows.
const QString &TExStringGrid::EditMask() const { return editState().editMask; }

void TExStringGrid::setEditMask(const QString &Value) { editState().editMask = Value; }

const QString &TExStringGrid::InvalidEntryTitle() const { return editState().invalidEntryTitle; }

void TExStringGrid::setInvalidEntryTitle(const QString &Value) { editState().invalidEntryTitle = Value; }

const QString &TExStringGrid::InvalidEntryText() const { return editState().invalidEntryText; }

void TExStringGrid::setInvalidEntryText(const QString &Value) { editState().invalidEntryText = Value; }

TInvalidEntryIcon TExStringGrid::InvalidEntryIcon() const { return editState().invalidEntryIcon; }

void TExStringGrid::setInvalidEntryIcon(TInvalidEntryIcon Value) { editState().invalidEntryIcon = Value; }

const TExStringGrid::TSizeWhileTyping &TExStringGrid::SizeWhileTyping() const { return editState().sizeWhileTyping; }

void TExStringGrid::setSizeWhileTyping(const TSizeWhileTyping &Value) { editState().sizeWhileTyping = Value; }

TEditorType TExStringGrid::DefaultEditor() const { return editState().defaultEditor; }

// EditSession's decide starts every edit from this type, and DoGetEditorType may then change it. A
// grid being designed uses edNormal instead.
void TExStringGrid::setDefaultEditor(TEditorType Value) { editState().defaultEditor = Value; }

} // namespace controls
