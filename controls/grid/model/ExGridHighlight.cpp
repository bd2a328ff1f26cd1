// Highlighting ("hi") and marking ("e") of text inside cells. Only cells
// with a hit change, and only cells holding the tag are taken apart, so
// that highlighting and unhighlighting give back every text as it was.
#include "controls/base/HtmlText.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/core/HighlightTags.h"

namespace controls {

namespace {

// Highlighting and marking use different tags, so taking off one leaves the other in place.
const QString kHighlightTag = QStringLiteral("hi");
const QString kMarkTag = QStringLiteral("e");

} // namespace

// Works on the given string only and does not touch the grid. DoCase chooses case-sensitive
// matching.
QString TExStringGrid::HilightText(bool DoCase, const QString &S, const QString &Text)
{
    return WrapMatchesInTag(S, Text, kHighlightTag, DoCase);
}

QString TExStringGrid::MarkText(bool DoCase, const QString &S, const QString &Text)
{
    return WrapMatchesInTag(S, Text, kMarkTag, DoCase);
}

// Removes only pairs of the "hi" tag, so marks stay in the text.
QString TExStringGrid::UnHilightText(const QString &S) { return RemoveTagPairs(S, kHighlightTag); }
QString TExStringGrid::UnMarkText(const QString &S) { return RemoveTagPairs(S, kMarkTag); }

// The bounds are inclusive and come in the order last row, last column, first row, first column. A
// range whose first index is past its last does nothing.
void TExStringGrid::wrapMatchesInRange(const QString &HiText, const QString &Tag, int LastRow, int LastCol,
                                       int FirstRow, int FirstCol, bool DoCase)
{
    for (int r = FirstRow; r <= LastRow; ++r)
        for (int c = FirstCol; c <= LastCol; ++c) {
            // A merged area's text belongs to its base cell, so the other cells of the area are
            // skipped and each area is tagged once.
            if (!IsBaseCell(c, r))
                continue;
            const QString text = GetGridCell(c, r);
            const QString tagged = tagMatchesInCell(text, HiText, Tag, DoCase);
            // A cell is written only when tagging changed its text, so cells without a hit never
            // pass through setCells.
            if (tagged != text)
                setCells(c, r, tagged);
        }
}

// Uses the same argument order as wrapMatchesInRange.
void TExStringGrid::removeTagsInRange(const QString &Tag, int LastRow, int LastCol, int FirstRow, int FirstCol)
{
    for (int r = FirstRow; r <= LastRow; ++r)
        for (int c = FirstCol; c <= LastCol; ++c) {
            // As when tagging, only base cells are visited.
            if (!IsBaseCell(c, r))
                continue;
            const QString text = GetGridCell(c, r);
            const QString bare = untagCell(text, Tag);
            // Only cells that held the tag are rewritten.
            if (bare != text)
                setCells(c, r, bare);
        }
}

// --- highlighting ---------------------------------------------------------------------------------

void TExStringGrid::HilightInCell(bool DoCase, int Col, int Row, const QString &HiText)
{
    // A range of one cell, with the row and column given as both its first and last bounds.
    wrapMatchesInRange(HiText, kHighlightTag, Row, Col, Row, Col, DoCase);
}

void TExStringGrid::HilightInCol(bool DoFixed, bool DoCase, int Col, const QString &HiText)
{
    // With DoFixed the whole column is covered, header and footer rows included. Otherwise it runs
    // from FixedRows to RowCount - m_fixedFooters - 1; for example, 10 rows with 1 fixed row and 1
    // footer give rows 1 to 8.
    if (DoFixed)
        wrapMatchesInRange(HiText, kHighlightTag, RowCount() - 1, Col, 0, Col, DoCase);
    else
        wrapMatchesInRange(HiText, kHighlightTag, RowCount() - m_fixedFooters - 1, Col, FixedRows(), Col, DoCase);
}

void TExStringGrid::HilightInRow(bool DoFixed, bool DoCase, int Row, const QString &HiText)
{
    // Without DoFixed, the fixed columns on the left and the m_fixedRightCols columns on the right
    // are left out.
    if (DoFixed)
        wrapMatchesInRange(HiText, kHighlightTag, Row, ColCount() - 1, Row, 0, DoCase);
    else
        wrapMatchesInRange(HiText, kHighlightTag, Row, ColCount() - m_fixedRightCols - 1, Row, FixedCols(), DoCase);
}

void TExStringGrid::HilightInGrid(bool DoFixed, bool DoCase, const QString &HiText)
{
    // The non-fixed range reaches NumHiddenColumns further than ColCount. For example, with
    // ColCount 6, 2 hidden columns, 1 right fixed column and 1 fixed column, it covers columns 1
    // to 6.
    if (DoFixed)
        wrapMatchesInRange(HiText, kHighlightTag, RowCount() - 1, ColCount() - 1, 0, 0, DoCase);
    else
        wrapMatchesInRange(HiText, kHighlightTag, RowCount() - m_fixedFooters - 1,
                           ColCount() + NumHiddenColumns() - m_fixedRightCols - 1, FixedRows(), FixedCols(), DoCase);
}

void TExStringGrid::MarkInCell(bool DoCase, int Col, int Row, const QString &HiText)
{
    wrapMatchesInRange(HiText, kMarkTag, Row, Col, Row, Col, DoCase);
}

void TExStringGrid::MarkInCol(bool DoFixed, bool DoCase, int Col, const QString &HiText)
{
    // Same bounds as HilightInCol, using the mark tag.
    if (DoFixed)
        wrapMatchesInRange(HiText, kMarkTag, RowCount() - 1, Col, 0, Col, DoCase);
    else
        wrapMatchesInRange(HiText, kMarkTag, RowCount() - m_fixedFooters - 1, Col, FixedRows(), Col, DoCase);
}

void TExStringGrid::MarkInRow(bool DoFixed, bool DoCase, int Row, const QString &HiText)
{
    if (DoFixed)
        wrapMatchesInRange(HiText, kMarkTag, Row, ColCount() - 1, Row, 0, DoCase);
    else
        wrapMatchesInRange(HiText, kMarkTag, Row, ColCount() - m_fixedRightCols - 1, Row, FixedCols(), DoCase);
}

void TExStringGrid::MarkInGrid(bool DoFixed, bool DoCase, const QString &HiText)
{
    // This range ends at ColCount - m_fixedRightCols - 1, with no hidden columns added.
    if (DoFixed)
        wrapMatchesInRange(HiText, kMarkTag, RowCount() - 1, ColCount() - 1, 0, 0, DoCase);
    else
        wrapMatchesInRange(HiText, kMarkTag, RowCount() - m_fixedFooters - 1, ColCount() - m_fixedRightCols - 1,
                           FixedRows(), FixedCols(), DoCase);
}

// --- taking the tags off --------------------------------------------------------------------------

void TExStringGrid::UnHilightInCell(int Col, int Row) { removeTagsInRange(kHighlightTag, Row, Col, Row, Col); }

void TExStringGrid::UnHilightInCol(bool DoFixed, int Col)
{
    if (DoFixed)
        removeTagsInRange(kHighlightTag, RowCount() - 1, Col, 0, Col);
    else
        removeTagsInRange(kHighlightTag, RowCount() - m_fixedFooters - 1, Col, FixedRows(), Col);
}

void TExStringGrid::UnHilightInRow(bool DoFixed, int Row)
{
    // The column bound adds NumHiddenColumns: with ColCount 5 and 2 hidden columns, DoFixed covers
    // columns 0 to 6.
    if (DoFixed)
        removeTagsInRange(kHighlightTag, Row, ColCount() + NumHiddenColumns() - 1, Row, 0);
    else
        removeTagsInRange(kHighlightTag, Row, ColCount() + NumHiddenColumns() - m_fixedRightCols - 1, Row, FixedCols());
}

void TExStringGrid::UnHilightInGrid(bool DoFixed)
{
    // With DoFixed every row is covered, and every column up to ColCount + NumHiddenColumns - 1.
    if (DoFixed)
        removeTagsInRange(kHighlightTag, RowCount() - 1, ColCount() + NumHiddenColumns() - 1, 0, 0);
    else
        removeTagsInRange(kHighlightTag, RowCount() - m_fixedFooters - 1,
                          ColCount() + NumHiddenColumns() - m_fixedRightCols - 1, FixedRows(), FixedCols());
}

void TExStringGrid::UnMarkInCell(int Col, int Row) { removeTagsInRange(kMarkTag, Row, Col, Row, Col); }

void TExStringGrid::UnMarkInCol(bool DoFixed, int Col)
{
    // Same bounds as UnHilightInCol, using the mark tag.
    if (DoFixed)
        removeTagsInRange(kMarkTag, RowCount() - 1, Col, 0, Col);
    else
        removeTagsInRange(kMarkTag, RowCount() - m_fixedFooters - 1, Col, FixedRows(), Col);
}

void TExStringGrid::UnMarkInRow(bool DoFixed, int Row)
{
    // Same bounds as UnHilightInRow, using the mark tag.
    if (DoFixed)
        removeTagsInRange(kMarkTag, Row, ColCount() + NumHiddenColumns() - 1, Row, 0);
    else
        removeTagsInRange(kMarkTag, Row, ColCount() + NumHiddenColumns() - m_fixedRightCols - 1, Row, FixedCols());
}

void TExStringGrid::UnMarkInGrid(bool DoFixed)
{
    // Same bounds as UnHilightInGrid, using the mark tag.
    if (DoFixed)
        removeTagsInRange(kMarkTag, RowCount() - 1, ColCount() + NumHiddenColumns() - 1, 0, 0);
    else
        removeTagsInRange(kMarkTag, RowCount() - m_fixedFooters - 1,
                          ColCount() + NumHiddenColumns() - m_fixedRightCols - 1, FixedRows(), FixedCols());
}

} // namespace controls
