// The column items and their collection: values, copying, and keeping the
// grid's column count and headers in step with the items.
#include "controls/grid/model/ExCGrid.h"
#include "platform/CollectionItems.h"
#include "platform/Error.h"

#include <QScopedValueRollback>

namespace controls {

namespace {

// Stores a new value; false when it equals the old one.
template <class T>
bool store(T &field, const T &value)
{
    // Relies on T's operator==, so the setters that use it repaint only on a real change: setting
    // the same filter list twice repaints once.
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// A column made without a grid keeps its default fonts and colour, and its fonts and border pen
// are not wired to changed(). Later edits to those objects then do not reach the collection's
// Update.
TGridColumnItem::TGridColumnItem(TGridColumnCollection *collection) : m_collection(collection)
{
    FBorderPen.setColor(0xC0C0C0);
    PrintBorderPen.setColor(0x000000);
    if (TExColumnGrid *g = grid()) {
        FFont.Assign(g->Font());
        PrintFont.Assign(g->Font());
        FHeaderFont.Assign(g->Font());
        FColor = g->TExStringGrid::Color();
        wireChanges();
    }
}

TGridColumnItem::~TGridColumnItem()
{
    // Taking itself out of the collection here is what lets Delete simply delete the item. The
    // grid is updated only when remove finds the item.
    if (m_collection)
        m_collection->remove(*this);
}

TExColumnGrid *TGridColumnItem::grid() const { return m_collection ? m_collection->Owner() : nullptr; }

void TGridColumnItem::wireChanges()
{
    // Only these three objects are wired here; PrintFont and PrintBorderPen are not.
    FFont.OnChange = [this] { changed(); };
    FBorderPen.OnChange = [this] { changed(); };
    FHeaderFont.OnChange = [this] { changed(); };
}

void TGridColumnItem::changed()
{
    if (m_collection)
        m_collection->Update(this);
}

void TGridColumnItem::repaintColumn()
{
    // Index() is a real column with hidden columns counted, so the upper bound is ColCount plus
    // the hidden columns. A hidden column or a detached item (index -1) is not repainted. A shown
    // column is converted to its display column before it is invalidated.
    TExColumnGrid *g = grid();
    const int index = Index();
    if (g == nullptr || index < 0 || index >= g->ColCount() + g->NumHiddenColumns() || g->IsHiddenColumn(index))
        return;
    g->InvalidateCol(g->DisplColIndex(index));
}

int TGridColumnItem::Index() const { return m_collection ? m_collection->IndexOf(this) : -1; }

QString TGridColumnItem::DisplayName() const
{
    // Index 2 gives "Column 2" when unnamed and "Col 2: Price" when named Price. An item outside a
    // collection shows -1.
    return Name.isEmpty() ? QStringLiteral("Column %1").arg(Index())
                          : QStringLiteral("Col %1: %2").arg(Index()).arg(Name);
}

int TGridColumnItem::Width() const
{
    const TExColumnGrid *g = grid();
    // Reads the grid's width for the column, not FWidth; without a grid the width is 0.
    return g ? g->AllColWidths(Index()) : 0;
}

void TGridColumnItem::setWidth(int value)
{
    FWidth = value;
    if (TExColumnGrid *g = grid())
        g->setAllColWidths(Index(), value);
}

void TGridColumnItem::setHeader(const QString &value)
{
    FColumnHeader = value;
    TExColumnGrid *g = grid();
    if (g == nullptr)
        return;
    // Row 0 is written only when a fixed row exists and no column move is under way. The full
    // header list is rebuilt from every item's header either way, so ColumnHeaders follows the
    // items' current order.
    if (g->FixedRows() > 0 && !g->FColMoving) {
        g->setCells(Index(), 0, value);
        m_collection->Update(this);
    }
    QStringList headers;
    for (int i = 0; i < m_collection->Count(); ++i)
        headers << m_collection->Items(i)->FColumnHeader;
    g->setColumnHeaders(headers);
}

void TGridColumnItem::setEditor(TEditorType value)
{
    if (value == FEditorType)
        return;
    // Tested before FEditorType is overwritten, so leaving edDataCheckBox repaints as well as
    // entering it.
    const bool dataCheck = value == edDataCheckBox || FEditorType == edDataCheckBox;
    FEditorType = value;
    // Only the data check box changes what an empty cell shows.
    if (dataCheck)
        repaintColumn();
}

void TGridColumnItem::setColor(platform::TColor value)
{
    FColor = value;
    changed();
}

void TGridColumnItem::setFloatFormat(const QString &value)
{
    if (store(FFloatFormat, value))
        repaintColumn();
}

void TGridColumnItem::setAlignment(TAlignment value)
{
    if (store(FAlignment, value))
        repaintColumn();
}

void TGridColumnItem::setHeaderAlignment(TAlignment value)
{
    if (store(FHeaderAlignment, value))
        repaintColumn();
}

void TGridColumnItem::setFixed(bool value)
{
    FFixed = value;
    changed();
}

void TGridColumnItem::setPassword(bool value)
{
    FPassword = value;
    changed();
}

void TGridColumnItem::setBorders(const TCellBorders &value)
{
    FBorders = value;
    changed();
}

void TGridColumnItem::setShowBands(bool value)
{
    FShowBands = value;
    changed();
}

void TGridColumnItem::setFilter(const QStringList &value)
{
    // The header's filter button comes or goes with the entries.
    if (store(FFilter, value))
        repaintColumn();
}

void TGridColumnItem::Assign(const TGridColumnItem &source)
{
    if (&source == this)
        return;
    // Straight into the fields, no setter; the fonts and the pen still
    // tell of their change. The visuals first, then what they leave out.
    AssignVisuals(source);
    // Set after AssignVisuals stored the raw FWidth, so the source grid's width wins here; it is 0
    // when the source has no grid.
    FWidth = source.Width();
    FColumnHeader = source.FColumnHeader;
    Name = source.Name;
    Tag = source.Tag;
    ComboItems = source.ComboItems;
    DropDownCount = source.DropDownCount;
    ColumnPopupType = source.ColumnPopupType;
    PrintBorderCustom = source.PrintBorderCustom;
    PrintFontCustom = source.PrintFontCustom;
    // These last three lines replace the grid colour and font that AssignVisuals just loaded, so a
    // full Assign copies the source's own colour and fonts.
    FColor = source.FColor;
    FFont.Assign(source.FFont);
    FHeaderFont.Assign(source.FHeaderFont);
}

// Copies the editing, alignment, border, print, sort, size and filter settings. It leaves out the
// name, header, tag, combo items and print-custom flags. Add uses it to carry the previous
// column's look over to a new one.
void TGridColumnItem::AssignVisuals(const TGridColumnItem &source)
{
    EditLink = source.EditLink;
    FAlignment = source.FAlignment;
    FHeaderAlignment = source.FHeaderAlignment;
    ColumnPopup = source.ColumnPopup;
    FBorderPen.Assign(source.FBorderPen);
    FBorders = source.FBorders;
    CheckFalse = source.CheckFalse;
    CheckTrue = source.CheckTrue;
    EditLength = source.EditLength;
    EditMask = source.EditMask;
    FEditorType = source.FEditorType;
    FFixed = source.FFixed;
    FPassword = source.FPassword;
    PrintBorderPen.Assign(source.PrintBorderPen);
    PrintBorders = source.PrintBorders;
    PrintColor = source.PrintColor;
    PrintFont.Assign(source.PrintFont);
    ReadOnly = source.ReadOnly;
    SortPrefix = source.SortPrefix;
    SortStyle = source.SortStyle;
    SortSuffix = source.SortSuffix;
    SpinMax = source.SpinMax;
    SpinMin = source.SpinMin;
    SpinStep = source.SpinStep;
    FWidth = source.FWidth;
    FShowBands = source.FShowBands;
    MinSize = source.MinSize;
    MaxSize = source.MaxSize;
    AutoMinSize = source.AutoMinSize;
    AutoMaxSize = source.AutoMaxSize;
    FFilter = source.FFilter;
    FilterCaseSensitive = source.FilterCaseSensitive;
    DefIdx = source.DefIdx;
    FFloatFormat = source.FFloatFormat;
    // The colour and screen font are reset to the grid's rather than copied, so a column made by
    // Add starts with the grid's colour and font.
    if (TExColumnGrid *g = grid()) {
        FColor = g->TExStringGrid::Color();
        FFont.Assign(g->Font());
    }
}

TGridColumnItem *TGridColumnCollection::Items(int index) const
{
    // Throws rather than returning null, so Delete with a bad index throws before its null test.
    if (index < 0 || index >= Count())
        throw platform::Error(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_items[std::size_t(index)].get();
}

int TGridColumnCollection::IndexOf(const TGridColumnItem *item) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[std::size_t(i)].get() == item)
            return i;
    return -1;
}

std::unique_ptr<TGridColumnItem> TGridColumnCollection::CreateItem() { return std::make_unique<TGridColumnItem>(this); }

TGridColumnItem *TGridColumnCollection::append()
{
    m_items.push_back(CreateItem());
    return m_items.back().get();
}

TGridColumnItem *TGridColumnCollection::Add()
{
    TGridColumnItem *item = append();
    // After append, Count() 3 puts the previous last item at index 1 (Count() - 2). The very first
    // column copies nothing.
    if (Count() > 1)
        item->AssignVisuals(*Items(Count() - 2));
    Update(item);
    return item;
}

TGridColumnItem *TGridColumnCollection::Insert(int index)
{
    // Clamped against the count before insertion, so -5 inserts at 0, and 99 with 3 items inserts
    // at 3. Unlike Add, no visuals are copied.
    index = std::clamp(index, 0, Count());
    m_items.insert(m_items.begin() + index, CreateItem());
    TGridColumnItem *item = Items(index);
    Update(item);
    return item;
}

TGridColumnCollection::~TGridColumnCollection() { platform::deleteItems(m_items); }

void TGridColumnCollection::Delete(int index)
{
    if (TGridColumnItem *item = Items(index))
        delete item; // its destructor takes it out
}

void TGridColumnCollection::remove(TGridColumnItem &item)
{
    // The grid is updated only for a non-negative result from releaseItem.
    if (platform::releaseItem(m_items, item) >= 0)
        Update(nullptr);
}

void TGridColumnCollection::Assign(const TGridColumnCollection &source)
{
    if (&source == this)
        return;
    {
        // While the flag is held, every Update reached from the Deletes and the font assignments
        // below returns at once. The rollback restores the old value at scope end, before the
        // single Update(nullptr) repaints the whole grid.
        const QScopedValueRollback quiet(FNoRecursiveUpdate, true);
        while (Count() > 0)
            Delete(Count() - 1);
        // Appended as they come, without the visuals of the item before.
        for (int i = 0; i < source.Count(); ++i)
            append()->Assign(*source.Items(i));
    }
    Update(nullptr);
}

void TGridColumnCollection::Move(int from, int to)
{
    // Only the item list is reordered: moving 2 to 0 turns a, b, c into c, a, b. Out-of-range or
    // equal indexes do nothing.
    if (from < 0 || to < 0 || from >= Count() || to >= Count() || from == to)
        return;
    std::unique_ptr<TGridColumnItem> item = std::move(m_items[std::size_t(from)]);
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, std::move(item));
}

void TGridColumnCollection::Update(TGridColumnItem *item)
{
    // A grid still loading is left as it is, and so is any call made while FNoRecursiveUpdate is
    // set.
    if (FNoRecursiveUpdate || m_owner->Loading())
        return;
    const int n = Count() - m_owner->NumHiddenColumns();
    // Six items with 1 hidden column give n = 5. With ColCount 4 and 1 fixed column, the count is
    // raised to 5, and the flag stops any Update reached inside setColCount. The count is never
    // set to an n at or below FixedCols.
    const bool resized = n != m_owner->ColCount() && m_owner->FixedCols() < n;
    if (resized) {
        const QScopedValueRollback quiet(FNoRecursiveUpdate, true);
        m_owner->TExStringGrid::setColCount(n);
    }
    m_owner->SyncColumnHeaders();
    // One item's setting shows in its own column; a change of the items
    // themselves may move every column.
    if (item && !resized && IndexOf(item) >= 0)
        item->repaintColumn();
    else
        m_owner->update();
}

// The column's cells by display row; without a grid nothing is there.
QString TGridColumnItem::Rows(int idx) const
{
    const TExColumnGrid *g = grid();
    return g ? g->GetCellEx(Index(), idx) : QString();
}

void TGridColumnItem::setRows(int idx, const QString &Value)
{
    if (TExColumnGrid *g = grid())
        g->SetCellEx(Index(), idx, Value);
}

// Like Rows, the typed readers give 0 when the item has no grid, and the writers then do nothing.
int TGridColumnItem::Ints(int idx) const
{
    const TExColumnGrid *g = grid();
    return g ? g->Ints(Index(), idx) : 0;
}

void TGridColumnItem::setInts(int idx, int Value)
{
    if (TExColumnGrid *g = grid())
        g->setInts(Index(), idx, Value);
}

double TGridColumnItem::Floats(int idx) const
{
    const TExColumnGrid *g = grid();
    return g ? g->Floats(Index(), idx) : 0;
}

void TGridColumnItem::setFloats(int idx, double Value)
{
    if (TExColumnGrid *g = grid())
        g->setFloats(Index(), idx, Value);
}

double TGridColumnItem::Dates(int idx) const
{
    const TExColumnGrid *g = grid();
    return g ? g->Dates(Index(), idx) : 0;
}

void TGridColumnItem::setDates(int idx, double Value)
{
    if (TExColumnGrid *g = grid())
        g->setDates(Index(), idx, Value);
}

double TGridColumnItem::Times(int idx) const
{
    const TExColumnGrid *g = grid();
    return g ? g->Times(Index(), idx) : 0;
}

void TGridColumnItem::setTimes(int idx, double Value)
{
    if (TExColumnGrid *g = grid())
        g->setTimes(Index(), idx, Value);
}

} // namespace controls
