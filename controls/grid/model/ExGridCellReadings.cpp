// Cells read and written as dates and times, by their place before the
// sorts, by their user object and font, and the extent of the used cells.
#include "controls/base/DateText.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridSortFilter.h"
#include "controls/grid/model/GridStructure.h"
#include "controls/grid/model/core/GridError.h"
#include "controls/grid/model/core/SortCompare.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// The short date format's order of day, month and year, written out in full.
QString dateFormatOf(const TFormatSettings &fs)
{
    // Each of d, m and y in the lowercased short date format adds its full field once, in order of
    // first appearance, and every other character is skipped; for example "M/d/yy" gives MM, dd,
    // yyyy, joined with the date separator as "MM/dd/yyyy" when that separator is "/".
    QStringList parts;
    for (const QChar ch : fs.ShortDateFormat.toLower()) {
        const QString part = ch == u'd'   ? QStringLiteral("dd")
                             : ch == u'm' ? QStringLiteral("MM")
                             : ch == u'y' ? QStringLiteral("yyyy")
                                          : QString();
        if (!part.isEmpty() && !parts.contains(part))
            parts.push_back(part);
    }
    // A format that lacks one of the three fields falls back to day, month, year.
    if (parts.size() != 3)
        parts = {QStringLiteral("dd"), QStringLiteral("MM"), QStringLiteral("yyyy")};
    return parts.join(fs.DateSeparator);
}

} // namespace

// Returns the whole day number parsed from the trimmed text, and throws when parsing fails or the
// result carries a time part.
double TExStringGrid::Dates(int ACol, int ARow) const
{
    const QString text = Cells(ACol, ARow).trimmed();
    TDateTime date = 0;
    // A date with a time is no date: the time would be dropped unseen.
    const TFormatSettings &fs = formatSettings();
    // When both separators are the same character a time cannot be told apart from a date, so this
    // check is skipped and the whole-number test below has to catch it.
    const bool withTime = fs.TimeSeparator != fs.DateSeparator && text.contains(fs.TimeSeparator);
    if (withTime || !ParseLocaleDateTime(text, date) || date != std::floor(date))
        throw ZOraZaziRarar(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

// Zero or a negative value counts as no date and is written as empty text unless ShowNullDates is
// set; otherwise only the date part is written, in the order dateFormatOf derives.
void TExStringGrid::setDates(int ACol, int ARow, double Value)
{
    if (Value <= 0 && !ShowNullDates()) {
        setCells(ACol, ARow, QString());
        return;
    }
    const TFormatSettings &fs = formatSettings();
    setCells(ACol, ARow, dateOf(Value).toString(dateFormatOf(fs)));
}

double TExStringGrid::Times(int ACol, int ARow) const
{
    const QString text = Cells(ACol, ARow).trimmed();
    const std::optional<double> time = sortTimeOf(text);
    if (!time)
        throw ZOraZaziRarar(QStringLiteral("'%1' is not a valid time").arg(text));
    return *time;
}

void TExStringGrid::setTimes(int ACol, int ARow, double Value)
{
    // Only the fraction of the day is used, so 1.75 and 0.75 both give 64,800,000 ms, written as
    // "18:00:00" with a ':' separator; the cap keeps a fraction that rounds to a full day inside
    // it, and milliseconds are dropped by the format.
    const double fraction = Value - std::floor(Value);
    const int ms = std::min(86'399'999, static_cast<int>(std::lround(fraction * 86'400'000.0)));
    const QChar sep = formatSettings().TimeSeparator;
    setCells(ACol, ARow, QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("hh%1mm%1ss").arg(sep)));
}

// The row now holding the row that stood at ARow before the first sort; a
// row the cross-reference does not know stays where it is (the grid never
// reads past its rows).
static int unsortedRow(const std::vector<int> &xref, int ARow)
{
    // A row past the reference's size is returned unchanged; otherwise the result is the position
    // that holds ARow. For example, with xref {2, 0, 1}, row 0 maps to 1 and a row not listed maps
    // to itself.
    const int n = static_cast<int>(xref.size());
    if (n < ARow)
        return ARow;
    const auto at = std::find(xref.begin(), xref.end(), ARow);
    return at == xref.end() ? ARow : static_cast<int>(at - xref.begin());
}

QString TExStringGrid::UnSortedCells(int ACol, int ARow) const
{
    return Cells(ACol, unsortedRow(sortFilter().sortRowXRef, ARow));
}

void TExStringGrid::setUnSortedCells(int ACol, int ARow, const QString &Value)
{
    setCells(ACol, unsortedRow(sortFilter().sortRowXRef, ARow), Value);
}

// Goes the other way from unsortedRow: with xref {2, 0, 1}, row 0 reads entry 2, and RealRowIndex
// then maps that row; an index outside the reference passes through unchanged.
int TExStringGrid::SortedRowIndex(int ARow) const
{
    const std::vector<int> &xref = sortFilter().sortRowXRef;
    const int row = ARow >= 0 && ARow < static_cast<int>(xref.size()) ? xref[static_cast<std::size_t>(ARow)] : ARow;
    return RealRowIndex(row);
}

// With no sort reference rows map to themselves; a row not found gives the reference's size.
int TExStringGrid::UnSortedRowIndex(int ARow) const
{
    const std::vector<int> &xref = sortFilter().sortRowXRef;
    if (xref.empty())
        return ARow;
    const auto at = std::find(xref.begin(), xref.end(), ARow);
    return static_cast<int>(at - xref.begin());
}

// ARow is a real row: a hidden row's object comes from its stored properties, or is 0 when it has
// none, and a shown row is read at its display index.
std::intptr_t TExStringGrid::AllObjects(int ACol, int ARow) const
{
    if (IsHiddenRow(ARow)) {
        const TCellProperties *p = GetObjectOfRealRow(ACol, ARow);
        return p ? p->FObject : 0;
    }
    return GetObjectEx(ACol, DisplRowIndex(ARow));
}

// For a hidden row the properties record is made on first write; a negative column, or a row with
// no stored cells, leaves everything unchanged.
void TExStringGrid::setAllObjects(int ACol, int ARow, std::intptr_t Value)
{
    if (IsHiddenRow(ARow)) {
        THiddenRowCells *cells = HiddenRowStrings(TRealRow(ARow));
        if (!cells || ACol < 0)
            return;
        std::unique_ptr<TGridObject> &object = cells->grownProps(ACol);
        if (!object)
            object = std::make_unique<TCellProperties>(this, ACol, ARow);
        static_cast<TCellProperties *>(object.get())->FObject = Value;
        return;
    }
    SetObjectEx(ACol, DisplRowIndex(ARow), Value);
}

// A cell without properties gets the grid's own font. Any other cell gets the one shared cellFont,
// rebuilt on every call, so the reference holds only until the next call; the name, size and
// colour override the grid font only when set, while the style is always taken from the cell.
platform::TFont &TExStringGrid::Fonts(int ACol, int ARow)
{
    if (!CellHasProperties(ACol, ARow))
        return Font();
    platform::TFont &font = m_structure->cellFont;
    font.Assign(Font());
    if (const QString name = FontNames(ACol, ARow); !name.isEmpty())
        font.setName(name);
    if (const int size = FontSizes(ACol, ARow); size > 0)
        font.setSize(size);
    font.setStyle(FontStyles(ACol, ARow));
    if (const platform::TColor color = FontColors(ACol, ARow); platform::isColorSet(color))
        font.setColor(color);
    return font;
}

void TExStringGrid::setFonts(int ACol, int ARow, const platform::TFont &Value)
{
    // One repaint for the four, and none while the update lock is held.
    StartUpdate();
    setFontNames(ACol, ARow, Value.Name());
    setFontSizes(ACol, ARow, Value.Size());
    setFontStyles(ACol, ARow, Value.Style());
    setFontColors(ACol, ARow, Value.Color());
    // FUpdateCount is lowered directly after the four writes, and the single repaint follows only
    // when LockUpdate reports no lock.
    --FUpdateCount;
    if (!LockUpdate())
        RepaintCell(DisplColIndex(ACol), ARow);
}

// A bitmap or icon is keyed by its object's address masked to 31 bits so the key stays a
// non-negative int; an image-list cell gives its index, and any other cell, or one with no
// graphic, gives -1.
int TExStringGrid::GetCellImageKey(int ACol, int ARow)
{
    const TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g)
        return -1;
    switch (g->FCellType) {
    case ctBitmap:
        return static_cast<int>(reinterpret_cast<std::uintptr_t>(g->CellBitmap()) & 0x7FFFFFFF);
    case ctIcon:
        return static_cast<int>(reinterpret_cast<std::uintptr_t>(g->CellIcon()) & 0x7FFFFFFF);
    case ctImageList:
        return g->FCellIndex;
    default:
        return -1;
    }
}

// The smallest rectangle holding every cell with non-empty text, found by scanning all rows and
// columns; a grid with no text gives {0, 0, 0, 0}, the same as when only cell (0, 0) has text.
TGridRect TExStringGrid::UsedCells() const
{
    int left = -1, top = -1, right = -1, bottom = -1;
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) {
            if (Cells(c, r).isEmpty())
                continue;
            if (left < 0) {
                left = right = c;
                top = bottom = r;
            }
            left = std::min(left, c);
            right = std::max(right, c);
            top = std::min(top, r);
            bottom = std::max(bottom, r);
        }
    if (left < 0)
        return TGridRect{0, 0, 0, 0};
    return TGridRect{left, top, right, bottom};
}

} // namespace controls
