#pragma once
// What the workbook and document parts share: escaping texts into XML, the
// workbooks' own escape for characters XML cannot carry, A1 cell names, and
// reading a part's XML with a bound on its nesting.
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace controls {

// Deeper than any workbook or document part nests: a part past it is
// refused instead of walked.
inline constexpr int kOfficeXmlMaxDepth = 256;

inline constexpr const char *kSpreadsheetNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// 1 January 1904 as a day count from 30 December 1899: where the later of
// a workbook's two date systems counts from.
inline constexpr double kDays1900To1904 = 1462;

// A text for an XML element or a double-quoted attribute, characters that
// XML 1.0 cannot carry left out.
void appendXmlText(QByteArray &out, const QString &text);

// A workbook text: what XML cannot carry (NUL, other controls, lone
// surrogates) as "_xHHHH_", and an "_x" that would read as such an escape
// with its "_" escaped, so that every text reads back as it was written.
void appendWorkbookText(QByteArray &out, const QString &text);
QString decodeWorkbookText(const QString &text);

// "A" for 1, "Z" for 26, "AA" for 27.
QString columnLetters(int column);
// Column and row (from 1) of a cell name such as "B12" or "$B$12"; false
// for anything else.
bool parseCellName(QStringView name, int &column, int &row);

// Next token of the part; false on its end or on an error (the reader's
// error is set, also when the part nests past the bound).
bool nextXmlToken(QXmlStreamReader &xml, int &depth);

// The text of the element the reader stands on, its children's texts
// included, walked token by token within the bound (Qt's own reading of
// such a text recurses once per nested element); the reader ends on the
// element's end, or on the error.
QString xmlElementText(QXmlStreamReader &xml, int &depth);

// The shortest text that reads back as the same number.
QString shortestNumberText(double value);

} // namespace controls
