// The cell queries a column grid answers from the item of the cell's
// column before (or instead of) the string grid's own rules.
#include "controls/base/Bands.h"
#include "controls/base/NumberText.h"
#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/model/core/TypedText.h"

namespace controls {

TGridColumnItem *TExColumnGrid::itemOf(TRealCol realCol) const
{
    // Null for a negative column or one past the last item, so every query below falls back to the
    // string grid's answer for a column without an item.
    return realCol.v >= 0 && realCol.v < columns().Count() ? columns().Items(realCol.v) : nullptr;
}

bool TExColumnGrid::inNormalArea(int ACol, int ARow) const
{
    // ACol is a real column, so the right edge counts hidden columns. ColCount 5, 1 hidden and 1
    // fixed right column leave real columns below 5 as normal. Fixed footers are excluded at the
    // bottom.
    return ACol >= FixedCols() && ACol < ColCount() + NumHiddenColumns() - FixedRightCols() && ARow >= FixedRows()
           && ARow < RowCount() - FixedFooters();
}

TCellType TExColumnGrid::GetCellType(int ACol, int ARow)
{
    const TCellType kind = TExStringGrid::GetCellType(ACol, ARow);
    const TGridColumnItem *item = itemOf(TRealCol(ACol));
    // Only an empty cell is changed, so a cell the string grid already gives another kind keeps
    // that kind.
    if (item && inNormalArea(ACol, ARow) && kind == ctEmpty && item->Editor() == edDataCheckBox)
        return ctDataCheckBox;
    return kind;
}

TCellGraphic *TExColumnGrid::GetCellGraphic(int ACol, int ARow)
{
    TCellGraphic *own = TExStringGrid::GetCellGraphic(ACol, ARow);
    const TGridColumnItem *item = itemOf(TRealCol(ACol));
    // Used only when the cell has no graphic of its own. The one shared object is rewritten on
    // each call, so its settings are those of the latest call. It is drawn transparent in the flat
    // control style.
    if (own == nullptr && item && inNormalArea(ACol, ARow) && item->Editor() == edDataCheckBox) {
        // One object stands in for every data check box of such columns.
        m_sharedCheck->FCellType = ctVirtCheckBox;
        m_sharedCheck->FCellTransparent = ControlLook().ControlStyle == csFlat;
        return m_sharedCheck.get();
    }
    return own;
}

QString TExColumnGrid::GetColumnFloatFormat(int ACol, int) const
{
    const TGridColumnItem *item = itemOf(TRealCol(ACol));
    // An empty item format falls back to the grid's FloatFormat.
    return item && !item->FloatFormat().isEmpty() ? item->FloatFormat() : FloatFormat();
}

QString TExColumnGrid::GetFormattedCell(int ACol, int ARow) const
{
    const TGridColumnItem *item = itemOf(TRealCol(ACol));
    if (item == nullptr)
        return TExStringGrid::GetFormattedCell(ACol, ARow);
    // Starts from the item's format only, without the grid's fallback. The handler may change both
    // fmt and isFloat. The text comes back unchanged when the format ends up empty, the text is
    // not a float, or it does not convert.
    QString fmt = item->FloatFormat();
    const QString text = GetCellEx(ACol, ARow);
    const int kind = ClassifyNumberText(text);
    bool isFloat = kind == 0 || kind == 1;
    if (OnGetFloatFormat)
        OnGetFloatFormat(const_cast<TExColumnGrid *>(this), ACol, ARow, isFloat, fmt);
    if (fmt.isEmpty() || !isFloat)
        return text;
    const std::optional<double> value = cellTextToFloat(text);
    return value ? floatCellText(*value, fmt) : text;
}

void TExColumnGrid::DoGetCheckTrue(int ACol, int ARow, QString &Value)
{
    // The string grid answers first, and the item's value then replaces that answer for normal
    // cells, so the column's CheckTrue wins there.
    TExStringGrid::DoGetCheckTrue(ACol, ARow, Value);
    if (const TGridColumnItem *item = itemOf(TRealCol(ACol)); item && inNormalArea(ACol, ARow))
        Value = item->CheckTrue;
}

void TExColumnGrid::DoGetCheckFalse(int ACol, int ARow, QString &Value)
{
    TExStringGrid::DoGetCheckFalse(ACol, ARow, Value);
    if (const TGridColumnItem *item = itemOf(TRealCol(ACol)); item && inNormalArea(ACol, ARow))
        Value = item->CheckFalse;
}

void TExColumnGrid::DoIsFixedCell(int ACol, int ARow, bool &IsFixed)
{
    // ACol is a display column here and is converted to real before the item lookup. The column's
    // Fixed is set first, and the string grid's hook may then change it.
    if (const TGridColumnItem *item = itemOf(realOf(TDisplCol(ACol)));
        item && ACol >= FixedCols() && ARow >= FixedRows())
        IsFixed = item->Fixed();
    TExStringGrid::DoIsFixedCell(ACol, ARow, IsFixed);
}

void TExColumnGrid::CheckCellEditable(int ACol, int ARow, bool &CanEdit)
{
    // Starts false, so a column without an item, a header cell, or any cell while loading is not
    // editable unless the handler says otherwise. A cell's own ReadOnly can only take editing
    // away.
    CanEdit = false;
    const TGridColumnItem *item = itemOf(TRealCol(ACol));
    if (!Loading() && item && ACol >= FixedCols() && ARow >= FixedRows())
        CanEdit = !(item->ReadOnly || item->Fixed());
    if (CanEdit && CellHasProperties(ACol, ARow))
        CanEdit = !ReadOnly(ACol, ARow);
    if (OnCanEditCell) {
        const TGridCoord base = BaseCell(ACol, ARow);
        // The handler is told of the base cell, row before column, as TCanEditCellEvent declares.
        OnCanEditCell(this, base.Y, base.X, CanEdit);
    }
}

bool TExColumnGrid::DoIsPasswordCell(int ACol, int ARow)
{
    // There is no area test, so an item's Password applies to its header and fixed cells too. The
    // handler has the last word.
    bool isPassword = false;
    if (const TGridColumnItem *item = itemOf(TRealCol(ACol)))
        isPassword = item->Password();
    if (OnIsPasswordCell)
        OnIsPasswordCell(this, ACol, ARow, isPassword);
    return isPassword;
}

void TExColumnGrid::DoGetCellPrintColor(int ACol, int ARow, TGridDrawState AState, platform::TBrush &ABrush,
                                        platform::TFont &AFont)
{
    if (const TGridColumnItem *item = itemOf(TRealCol(ACol)))
        columnPrintColor(*item, ACol, ARow, ABrush, AFont);
    TExStringGrid::DoGetCellPrintColor(ACol, ARow, AState, ABrush, AFont);
}

void TExColumnGrid::DoGetCellBorder(int ACol, int ARow, platform::TPen &APen, TCellBorders &Borders)
{
    const TGridColumnItem *item = itemOf(TRealCol(ACol));
    if (item && ACol >= FixedCols() && ARow >= FixedRows()) {
        Borders = item->Borders();
        APen.Assign(item->BorderPen());
    }
    TExStringGrid::DoGetCellBorder(ACol, ARow, APen, Borders);
}

void TExColumnGrid::columnPrintColor(const TGridColumnItem &item, int ACol, int ARow, platform::TBrush &ABrush,
                                     platform::TFont &AFont)
{
    // A cell outside the normal area takes only the print settings' fixed font, and its brush is
    // left to the string grid.
    const bool fixedArea = ACol < FixedCols() || ARow < FixedRows()
                           || ACol >= ColCount() + NumHiddenColumns() - FixedRightCols()
                           || ARow >= RowCount() - FixedFooters();
    if (fixedArea) {
        AFont.Assign(PrintSettings().FixedFont);
        return;
    }
    // A banded column prints its bands.
    const bool bandsStay = item.ShowBands() && Bands().Active() && Bands().Print;
    // A fixed column prints in FixedColor. Otherwise the item's PrintColor is used, unless printed
    // bands are to show.
    if (item.Fixed())
        ABrush.setColor(FixedColor());
    else if (!bandsStay)
        ABrush.setColor(item.PrintColor);
    const TCellProperties *props = CellHasProperties(ACol, ARow) ? GetGridObject(ACol, ARow) : nullptr;
    // A cell's own colour overrides the column's, but never in a fixed column.
    if (!item.Fixed() && props && platform::isColorSet(Colors(ACol, ARow)))
        ABrush.setColor(Colors(ACol, ARow));
    if (item.PrintFontCustom) {
        AFont.Assign(item.PrintFont);
        if (props) {
            if (platform::isColorSet(FontColors(ACol, ARow)))
                AFont.setColor(FontColors(ACol, ARow));
            // A cell's style replaces the print font's only when at least one flag is set. A size
            // of 0 and an empty name likewise leave the print font's values in place.
            if (const platform::FontStyle own = FontStyles(ACol, ARow);
                own.bold || own.italic || own.underline || own.strikeOut)
                AFont.setStyle(own);
            if (FontSizes(ACol, ARow) != 0)
                AFont.setSize(FontSizes(ACol, ARow));
            if (!FontNames(ACol, ARow).isEmpty())
                AFont.setName(FontNames(ACol, ARow));
        }
    } else {
        // Without a custom print font, the cell's own font settings are not applied.
        AFont.Assign(PrintSettings().Font);
    }
}

void TExColumnGrid::DoGetCellPrintBorder(int ACol, int ARow, platform::TPen &APen, TCellBorders &Borders)
{
    const TGridColumnItem *item = itemOf(TRealCol(ACol));
    // Only with PrintBorderCustom do the item's print borders replace what the caller passed in.
    if (item && item->PrintBorderCustom && ACol >= FixedCols() && ARow >= FixedRows()) {
        Borders = item->PrintBorders;
        APen = item->PrintBorderPen;
    }
    TExStringGrid::DoGetCellPrintBorder(ACol, ARow, APen, Borders);
}

// The column's limits first; the owner's answer (OnUpdateColumnSize) wins.
void TExColumnGrid::DoUpdateColumnSize(int ACol, int &AWidth)
{
    if (const TGridColumnItem *item = itemOf(TRealCol(ACol))) {
        // A limit of 0 or less means none. Max is applied after min, so MinSize 80, MaxSize 60 and
        // a width of 50 give 60.
        if (item->MinSize > 0)
            AWidth = std::max(AWidth, item->MinSize);
        if (item->MaxSize > 0)
            AWidth = std::min(AWidth, item->MaxSize);
    }
    TExStringGrid::DoUpdateColumnSize(ACol, AWidth);
}

void TExColumnGrid::DoUpdateAutoSizeColumn(int ACol, int &AWidth)
{
    // The same rule applies to automatic sizing, using the Auto limits.
    if (const TGridColumnItem *item = itemOf(TRealCol(ACol))) {
        if (item->AutoMinSize > 0)
            AWidth = std::max(AWidth, item->AutoMinSize);
        if (item->AutoMaxSize > 0)
            AWidth = std::min(AWidth, item->AutoMaxSize);
    }
    TExStringGrid::DoUpdateAutoSizeColumn(ACol, AWidth);
}

void TExColumnGrid::DoGetCellColor(int ACol, int ARow, TGridDrawState AState, platform::TBrush &ABrush,
                                   platform::TFont &AFont)
{
    const TGridColumnItem *item = itemOf(TRealCol(ACol));
    // Header rows get the item's header font but keep their brush. Footer rows are left wholly to
    // the string grid.
    const bool columnOfItems = ACol >= FixedCols() && ACol < ColCount() + NumHiddenColumns() - FixedRightCols();
    if (item && columnOfItems && ARow < RowCount() - FixedFooters()) {
        if (item->Fixed())
            ABrush.setColor(FixedColor());
        else if (ARow >= FixedRows() && !(item->ShowBands() && Bands().Active()))
            ABrush.setColor(item->Color());
        AFont.Assign(ARow < FixedRows() ? item->HeaderFont() : item->Font());
        if (CellHasProperties(ACol, ARow)) {
            if (const platform::TColor own = Colors(ACol, ARow); platform::isColorSet(own))
                ABrush.setColor(own);
            if (const platform::TColor own = FontColors(ACol, ARow); platform::isColorSet(own))
                AFont.setColor(own);
        }
    }
    TExStringGrid::DoGetCellColor(ACol, ARow, AState, ABrush, AFont);
}

void TExColumnGrid::GetCellVisuals(int ACol, int ARow, platform::TFont &AFont, platform::TBrush &ABrush,
                                   platform::TColor &AColorTo, platform::TColor &AMirrorColor,
                                   platform::TColor &AMirrorColorTo, TAlignment &HA, TVAlignment &VA, bool &WW,
                                   TCellGradientDirection &GD)
{
    const TGridColumnItem *item = itemOf(TRealCol(ACol));
    if (item == nullptr) {
        TExStringGrid::GetCellVisuals(ACol, ARow, AFont, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, HA, VA, WW,
                                      GD);
        return;
    }
    AFont.Assign(item->Font());
    ABrush.setColor(item->Color());
    AColorTo = platform::clNone;
    HA = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
    VA = VAlignment();
    WW = WordWrap();
    GD = GradientVertical;
    // A fixed or banded cell keeps the colours the grid gives it.
    if (IsFixed(DisplColIndex(ACol), ARow) || (Bands().Active() && item->ShowBands())) {
        ABrush.setColor(platform::clNone);
        AColorTo = platform::clNone;
    }
}

void TExColumnGrid::DoGetAlignment(int ACol, int ARow, TAlignment &HAlign, TVAlignment &VAlign)
{
    if (const TGridColumnItem *item = itemOf(TRealCol(ACol))) {
        HAlign = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
        // A cell with properties uses its own alignment in place of the column's, header rows
        // included.
        if (CellHasProperties(ACol, ARow))
            HAlign = Alignments(ACol, ARow);
    }
    TExStringGrid::DoGetAlignment(ACol, ARow, HAlign, VAlign);
}

void TExColumnGrid::DoGetFormat(int ACol, TSortStyle &AStyle, QString &APrefix, QString &ASuffix)
{
    if (const TGridColumnItem *item = itemOf(TRealCol(ACol))) {
        // The item's sort style and affixes go in before the string grid's hook, which may still
        // change them.
        AStyle = item->SortStyle;
        APrefix = item->SortPrefix;
        ASuffix = item->SortSuffix;
    }
    TExStringGrid::DoGetFormat(ACol, AStyle, APrefix, ASuffix);
}

bool TExColumnGrid::DoHasComboBox(int ACol, int ARow)
{
    const TGridColumnItem *item = itemOf(TRealCol(ACol));
    if (item == nullptr)
        return TExStringGrid::DoHasComboBox(ACol, ARow);
    // Only combo edit and combo list editors past the fixed columns and rows count. The handler
    // may still add or refuse one.
    bool has =
        ACol >= FixedCols() && ARow >= FixedRows() && (item->Editor() == edComboEdit || item->Editor() == edComboList);
    if (OnHasComboBox)
        OnHasComboBox(this, ACol, ARow, has);
    return has;
}

} // namespace controls
