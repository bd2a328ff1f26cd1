// The popup grid's rows and columns from the drop-down, their sizes, and
// its keys and mouse.
#include "controls/griddropdown/PopupGrid.h"

#include "controls/dropdown/core/ColumnLayout.h"
#include "platform/draw/DrawFlags.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <typeinfo>

namespace controls::griddd {

using namespace platform;

TExColGrid::TExColGrid(QWidget *parent) : TPopupListGrid(parent)
{
    // The header stays when a filter leaves no data row.
    setFixedRowAlways(true);
    setRowCount(std::max(2, RowCount()));
    setFixedRows(1);
    setFixedCols(0);
    TGridOptions options = Options();
    options.setFlag(goRangeSelect, false);
    options |= goHorzLine;
    options |= goRowSelect;
    setOptions(options);
    m_oldRow = Row();
}

bool TExColGrid::mayMatchRowsItself() const { return typeid(*this) != typeid(TExColGrid); }

void TExColGrid::ShowAllRows()
{
    // An empty narrow-down lifts every filter and forgets the last entry,
    // so that the next one filters from all rows.
    if (FilterLevel() > 0 || FilterActive() || NumHiddenRows() > 0 || !m_narrowEntry.isEmpty())
        NarrowDown(QString(), 0);
    m_narrowEntry.clear();
}

void TExColGrid::NarrowDownTo(const QString &entry, int column)
{
    // The string grid quotes an entry's blanks only when it grows by one
    // character: the entry is reached one character at a time, each step
    // one filter level that only looks at the rows the last one left.
    if (!entry.startsWith(m_narrowEntry) && !m_narrowEntry.startsWith(entry))
        ShowAllRows();
    while (m_narrowEntry.size() > entry.size()) {
        m_narrowEntry.chop(1);
        NarrowDown(m_narrowEntry, column);
    }
    while (m_narrowEntry.size() < entry.size()) {
        m_narrowEntry = entry.left(m_narrowEntry.size() + 1);
        NarrowDown(m_narrowEntry, column);
    }
}

void TExColGrid::SyncWithDropDown(TCustomExGridDropDown *dropDown)
{
    if (!dropDown)
        return;
    m_dropDown = dropDown;
    m_columns.Assign(dropDown->Columns());
    if (ColCount() < m_columns.Count())
        setColCount(m_columns.Count());
    if (dropDown->UseItems()) {
        // New items come into every row: no filter may hide one.
        ShowAllRows();
        setRowCount(dropDown->Items().Count() + 1);
    }
    for (int i = 0; i < std::min(ColCount(), m_columns.Count()); ++i)
        setColWidths(i, m_columns[i].Width());
    // The line and header looks are kept, not painted: the grid draws its
    // lines in its own colours.
    takeLooks(*dropDown);
    setHoverRow(dropDown->HoverRow());
    setHoverRowColor(dropDown->HoverRowColor());
    setHoverRowColorTo(dropDown->HoverRowColorTo());
    setDefaultRowHeight(std::max(1, dropDown->DropDownRowHeight()));
    if (RowCount() > 0)
        setRowHeights(0, m_headerHeight);
    TGridOptions options = Options();
    options.setFlag(goColSizing, dropDown->ColumnSizing());
    options.setFlag(goColMoving, dropDown->ColumnMoving());
    options.setFlag(goRowSizing, dropDown->RowSizing());
    options.setFlag(goRowMoving, dropDown->RowMoving());
    setOptions(options);
    if (dropDown->AutoSizeColumns()) {
        if (dropDown->UseItems())
            AutoSizeItemColumns();
        else
            TExStringGrid::AutoSizeColumns(true, 4);
    }
    AutoSizeRows();
}

void TExColGrid::LoadItems()
{
    if (!m_dropDown)
        return;
    const TDropDownItems &items = m_dropDown->Items();
    const int columns = std::max(1, m_columns.Count());
    if (ColCount() != columns)
        setColCount(columns);
    ShowAllRows();
    // Without items only the header row stays.
    setRowCount(1 + items.Count());
    setFixedRows(1);
    for (int c = 0; c < columns; ++c) {
        setCells(c, 0, c < m_columns.Count() ? m_columns[c].Header() : QString());
        SetObjectEx(c, 0, -1);
    }
    for (int i = 0; i < items.Count(); ++i) {
        const TDropDownItem &item = items[i];
        for (int c = 0; c < columns; ++c)
            SetGridCell(c, i + 1, item.columnText(c));
        SetObjectEx(0, i + 1, i);
    }
    InvalidateGrid();
}

namespace {

// The widest of many texts without measuring each: a sum of cached
// character advances ranks them, and only those near the top are measured
// exactly (shaping and kerning move a text by a few pixels at most).
int widestText(const QStringList &texts, const QFont &font)
{
    if (texts.isEmpty())
        return 0;
    const QFontMetrics metrics(font);
    std::vector<int> advance(128, -1);
    const auto charWidth = [&](QChar c) {
        if (c.unicode() >= advance.size())
            return metrics.horizontalAdvance(c);
        int &w = advance[c.unicode()];
        if (w < 0)
            w = metrics.horizontalAdvance(c);
        return w;
    };
    std::vector<std::pair<int, int>> ranked;
    ranked.reserve(std::size_t(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        int sum = 0;
        for (const QChar c : texts[i])
            sum += charWidth(c);
        ranked.emplace_back(sum, i);
    }
    std::sort(ranked.begin(), ranked.end(), std::greater<>());
    const int slack = std::max(8, ranked.front().first / 8);
    int widest = 0;
    for (const auto &[estimate, index] : ranked) {
        if (estimate + slack < widest || estimate + slack < ranked.front().first - slack)
            break;
        widest = std::max(widest, metrics.horizontalAdvance(texts[index]));
    }
    return widest;
}

} // namespace

void TExColGrid::AutoSizeItemColumns()
{
    if (!m_dropDown)
        return;
    const TDropDownItems &items = m_dropDown->Items();
    for (int c = 0; c < std::min(ColCount(), m_columns.Count()); ++c) {
        TDropDownColumn &column = m_columns[c];
        if (!column.AutoSize())
            continue;
        // A cell is as wide as its image and its text side by side: the
        // widest text of the cells with an image and of those without
        // give the widest cell.
        const bool imageColumn = column.ColumnType() == multicol::ctImage && m_images;
        bool anyImage = false;
        bool anyPlain = false;
        QStringList imageTexts;
        QStringList plainTexts;
        for (int i = 0; i < items.Count(); ++i) {
            const bool showsImage = imageColumn && items[i].ImageIndex() >= 0;
            (showsImage ? anyImage : anyPlain) = true;
            const QString text = items[i].columnText(c);
            if (!text.isEmpty())
                (showsImage ? imageTexts : plainTexts).append(text);
        }
        const QFont font = column.Font().qfont();
        int width = 0;
        if (anyImage)
            width =
                multicol::autoCellWidth(true, m_images->Width(), !imageTexts.isEmpty(), widestText(imageTexts, font));
        if (anyPlain)
            width =
                std::max(width, multicol::autoCellWidth(false, 0, !plainTexts.isEmpty(), widestText(plainTexts, font)));
        setColWidths(c, width);
        column.setWidth(width);
    }
}

void TExColGrid::AutoSizeRows()
{
    if (!m_dropDown)
        return;
    autoSizeWrappedRows(m_columns, m_dropDown->Items(), [](int item) { return item + 1; });
}

// ---- keys and mouse ----

bool TExColGrid::GridKeyDownMessage(std::uint16_t Key, TShiftState Shift)
{
    // Enter chooses the row before the string grid's own Enter (which only
    // tells about it on a cell it cannot edit); while a cell is edited it
    // is the edit's.
    if (Key == VK_RETURN && !EditorMode()) {
        m_confirmSelection = true;
        DoSelect();
        return false;
    }
    return TExStringGrid::GridKeyDownMessage(Key, Shift);
}

void TExColGrid::EditorKeyDownHook(std::uint16_t &Key, TShiftState Shift)
{
    TExStringGrid::EditorKeyDownHook(Key, Shift);
    TCustomExGridDropDown *dropDown = ExDropDown();
    if (Key != VK_RETURN || Shift.testFlag(ssShift) || !dropDown || !dropDown->DroppedDown())
        return;
    QPointer<TExColGrid> alive(this);
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ControlModifier, Shift.testFlag(ssCtrl));
    modifiers.setFlag(Qt::AltModifier, Shift.testFlag(ssAlt));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, modifiers, QStringLiteral("\r"));
    dropDown->ControlKeyDown(enter);
    // The drop-down ended the edit: the editor has nothing left to do.
    if (!alive || !EditorMode())
        Key = 0;
}

void TExColGrid::GridMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    QPointer<TExColGrid> alive(this);
    TExStringGrid::GridMouseUp(Button, Shift, X, Y);
    if (!alive || Button != mbLeft)
        return;
    const TGridCoord cell = MouseCoord(X, Y);
    if (cell.X < 0 || cell.Y < FixedRows() || cell.Y >= RowCount() || HasCheckBox(cell.X, cell.Y))
        return;
    DoSelect();
}

void TExColGrid::wheelEvent(QWheelEvent *event)
{
    byWheel([&] {
        TExStringGrid::wheelEvent(event);
        return true;
    });
}

bool TExColGrid::event(QEvent *event)
{
    if (eatsTab(event))
        return true;
    // A handler reached from here may free the drop-down: its popup, and
    // this grid with it, go once the event is done.
    QPointer<TDropDownForm> form = qobject_cast<TDropDownForm *>(parentWidget());
    if (form)
        form->enterHandler();
    const bool result = TExStringGrid::event(event);
    if (form)
        form->leaveHandler();
    return result;
}

} // namespace controls::griddd
