// The settings of the files the grid saves and loads: each setter stores the
// value and does what a write of it does.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridFileSettings.h"

namespace controls {

// Frees a settings part with plain delete, matching the new in newFileSettings, so TPart can own
// the part.
void TExStringGrid::TPartDeleter::operator()(TGridFileSettings *part) const { delete part; }

// The grid argument is not used: each call hands back a fresh settings part holding its members'
// default values.
TExStringGrid::TPart<TGridFileSettings> TExStringGrid::newFileSettings(TExStringGrid &)
{
    return TPart<TGridFileSettings>(new TGridFileSettings);
}

// Each getter reads, and each setter only stores, one field of fileSettings(); no setter repaints
// or reloads anything, so a change is first seen by the next save or load.
bool TExStringGrid::SaveFixedCells() const { return fileSettings().saveFixedCells; }

void TExStringGrid::setSaveFixedCells(bool Value) { fileSettings().saveFixedCells = Value; }

bool TExStringGrid::SaveFixedCols() const { return fileSettings().saveFixedCols; }

void TExStringGrid::setSaveFixedCols(bool Value) { fileSettings().saveFixedCols = Value; }

bool TExStringGrid::SaveFixedRows() const { return fileSettings().saveFixedRows; }

void TExStringGrid::setSaveFixedRows(bool Value) { fileSettings().saveFixedRows = Value; }

// SaveVirtCells, SaveWithHTML and SaveWithRTF are kept here with the other save switches but are
// only read elsewhere.
bool TExStringGrid::SaveVirtCells() const { return fileSettings().saveVirtCells; }

void TExStringGrid::setSaveVirtCells(bool Value) { fileSettings().saveVirtCells = Value; }

bool TExStringGrid::SaveWithHTML() const { return fileSettings().saveWithHTML; }

void TExStringGrid::setSaveWithHTML(bool Value) { fileSettings().saveWithHTML = Value; }

bool TExStringGrid::SaveWithRTF() const { return fileSettings().saveWithRTF; }

void TExStringGrid::setSaveWithRTF(bool Value) { fileSettings().saveWithRTF = Value; }

bool TExStringGrid::SaveHiddenCells() const { return fileSettings().saveHiddenCells; }

void TExStringGrid::setSaveHiddenCells(bool Value) { fileSettings().saveHiddenCells = Value; }

// The reference points into the settings part, so a later setXMLEncoding changes what a holder of
// it sees.
const QString &TExStringGrid::XMLEncoding() const { return fileSettings().xmlEncoding; }

void TExStringGrid::setXMLEncoding(const QString &Value) { fileSettings().xmlEncoding = Value; }

bool TExStringGrid::QuoteEmptyCells() const { return fileSettings().quoteEmptyCells; }

void TExStringGrid::setQuoteEmptyCells(bool Value) { fileSettings().quoteEmptyCells = Value; }

// The delimiter is a single QChar, so a separator of more than one character cannot be stored.
QChar TExStringGrid::Delimiter() const { return fileSettings().delimiter; }

void TExStringGrid::setDelimiter(QChar Value) { fileSettings().delimiter = Value; }

bool TExStringGrid::AlwaysQuotes() const { return fileSettings().alwaysQuotes; }

void TExStringGrid::setAlwaysQuotes(bool Value) { fileSettings().alwaysQuotes = Value; }

bool TExStringGrid::JavaCSV() const { return fileSettings().javaCSV; }

void TExStringGrid::setJavaCSV(bool Value) { fileSettings().javaCSV = Value; }

bool TExStringGrid::OemConvert() const { return fileSettings().oemConvert; }

void TExStringGrid::setOemConvert(bool Value) { fileSettings().oemConvert = Value; }

// LoadFirstRow is a load-side setting, unlike the save flags above it.
bool TExStringGrid::LoadFirstRow() const { return fileSettings().loadFirstRow; }

void TExStringGrid::setLoadFirstRow(bool Value) { fileSettings().loadFirstRow = Value; }

} // namespace controls
