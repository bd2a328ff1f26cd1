// The column layout kept outside the grid: the column states string, and
// the widths and order under ColumnSize's key in an INI file or the
// registry. A stored column order (the states string, the positions) is
// checked whole against the grid before any of it is applied
// (core/StoredLayout.h): one that does not fit raises and leaves the grid as
// it was. Stored widths are read one by one, as the platform's INI reading
// reads an integer: one missing or no number keeps its column's width.
#include "controls/grid/model/GridExchangeState.h"
#include "controls/grid/model/GridSortSettings.h"

#include "controls/grid/model/GridStructure.h"
#include "controls/grid/model/core/StoredLayout.h"
#include "platform/Error.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/IntText.h"
#include "platform/RegistryIniFile.h"

#include <memory>

namespace controls {

namespace {

// The INI file or the registry key of a layout, read and written by name.
class TLayoutStore {
public:
    virtual ~TLayoutStore() = default;
    virtual std::optional<QString> read(const QString &name) const = 0;
    virtual void write(const QString &name, int value) = 0;
    virtual void flush() {}
};

class TIniLayoutStore : public TLayoutStore {
public:
    TIniLayoutStore(const QString &key, QString section) : m_file(key), m_section(std::move(section)) {}
    std::optional<QString> read(const QString &name) const override { return m_file.data().value(m_section, name); }
    void write(const QString &name, int value) override { m_file.data().WriteInteger(m_section, name, value); }
    void flush() override
    {
        QString error;
        if (!m_file.UpdateFile(&error))
            throw platform::Error(error);
    }

private:
    platform::TIniFileOnDisk m_file;
    QString m_section;
};

class TRegistryLayoutStore : public TLayoutStore {
public:
    TRegistryLayoutStore(const QString &key, QString section) : m_file(key), m_section(std::move(section)) {}
    std::optional<QString> read(const QString &name) const override { return m_file.value(m_section, name); }
    // A value the store refuses is the registry's error, as a key that
    // cannot be set is: the layout is not saved.
    void write(const QString &name, int value) override
    {
        if (!m_file.WriteInteger(m_section, name, value))
            throw platform::Error(QStringLiteral("Failed to set data for '%1'").arg(name));
    }

private:
    platform::TRegistryIniFile m_file;
    QString m_section;
};

std::unique_ptr<TLayoutStore> layoutStore(const TColumnSize &s)
{
    if (s.Key.isEmpty() || s.Section.isEmpty())
        return nullptr;
    if (s.Location == clIniFile)
        return std::make_unique<TIniLayoutStore>(s.Key, s.Section);
    return std::make_unique<TRegistryLayoutStore>(s.Key, s.Section);
}

QString colKey(int i) { return QStringLiteral("Col%1").arg(i); }
QString posKey(int i) { return QStringLiteral("Pos%1").arg(i); }

} // namespace

// --- the column states string --------------------------------------------------------------------

QString TExStringGrid::ColumnStatesToString()
{
    TColumnStates s;
    s.count = TotalColCount();
    for (int i = 0; i < s.count; ++i)
        s.widths.push_back(i < ColCount() ? ColWidths(i) : DefaultColWidth());
    const TColumnOrder &order = m_structure->columnOrder;
    if (!order.empty() && order.isPermutation() && order.count() == s.count)
        s.order = order.entries();
    for (int c = 0; c < s.count; ++c)
        s.visible.push_back(!IsHiddenColumn(c));
    return columnStatesToString(s);
}

void TExStringGrid::StringToColumnStates(const QString &Value)
{
    const auto read = readColumnStates(Value);
    if (std::holds_alternative<std::monostate>(read))
        return;
    if (const auto *fault = std::get_if<TLayoutFault>(&read))
        throw platform::Error(fault->message);
    const TColumnStates &s = std::get<TColumnStates>(read);
    m_structure->columnOrder.clear();
    UnHideColumnsAll();
    setColCount(s.count);
    if (!s.order.empty()) {
        // The columns as they stand now are the first order: each moves to
        // the position the layout names it for.
        SetColumnOrderList(inversePermutation(s.order));
        ResetColumnOrder();
        SetColumnOrderList(s.order);
    }
    for (int c = s.count - 1; c >= 0; --c)
        if (!s.visible[std::size_t(c)])
            HideColumn(c);
    // The stretch is off while the widths are set, and applied once after.
    TColumnSize &size = writableColumnSize();
    const bool stretch = size.Stretch;
    size.Stretch = false;
    if (stretch && ColCount() > 0) {
        const int sc = size.StretchColumn < 0 || size.StretchColumn >= ColCount() ? ColCount() - 1 : size.StretchColumn;
        setDefaultColWidth(ColWidths(sc));
    }
    for (int i = 0; i < ColCount(); ++i)
        setColWidths(i, s.widths[std::size_t(i)]);
    size.Stretch = stretch;
    ApplyOwnStretch();
}

// --- widths and order under a key ------------------------------------------------------------------

void TExStringGrid::SaveColSizes()
{
    auto store = layoutStore(ColumnSize());
    if (!store)
        return;
    for (int i = 0; i < ColCount(); ++i)
        store->write(colKey(i), ColWidths(i));
    store->flush();
}

void TExStringGrid::LoadColSizes()
{
    auto store = layoutStore(ColumnSize());
    if (!store)
        return;
    // A width missing or no number leaves its column as it is.
    for (int i = 0; i < ColCount(); ++i) {
        const auto text = store->read(colKey(i));
        const int w = text ? platform::parseInt32Or(*text, ColWidths(i)) : ColWidths(i);
        if (ColWidths(i) != w)
            setColWidths(i, w);
    }
    if (ColumnSize().Location == clIniFile)
        store->flush();
}

void TExStringGrid::loadColSizesOnce()
{
    TGridExchange &x = exchange();
    if (!ColumnSize().Save || x.sizesLoaded)
        return;
    x.sizesLoaded = true;
    platform::guarded([&] { LoadColSizes(); });
}

void TExStringGrid::SaveColPositions()
{
    auto store = layoutStore(ColumnSize());
    if (!store)
        return;
    const TColumnOrder &order = m_structure->columnOrder;
    for (int i = 0; i < order.count(); ++i)
        store->write(posKey(i), order.at(i));
    store->flush();
}

void TExStringGrid::LoadColPositions()
{
    auto store = layoutStore(ColumnSize());
    if (!store)
        return;
    // Nothing stored: no first position, or one that reads as no number
    // (the platform's INI reading gives -1 then).
    // An INI file is written back after loading, also when nothing was
    // stored in it (a missing file is made).
    const auto first = store->read(posKey(0));
    if (!first || platform::parseInt32Or(*first, -1) == -1) {
        if (ColumnSize().Location == clIniFile)
            store->flush();
        return;
    }
    const int count = TotalColCount();
    std::vector<std::optional<QString>> values;
    for (int i = 0; i < count; ++i)
        values.push_back(store->read(posKey(i)));
    const auto read = readStoredOrder(values, count);
    if (const auto *fault = std::get_if<TLayoutFault>(&read))
        throw platform::Error(fault->message);
    const std::vector<int> &order = std::get<std::vector<int>>(read);

    std::vector<int> hidden;
    for (int c = 0; c < count; ++c)
        if (IsHiddenColumn(c))
            hidden.push_back(c);
    SetColumnOrderList(inversePermutation(order));
    UnHideColumnsAll();
    ResetColumnOrder();
    for (const int c : hidden)
        HideColumn(c);
    SetColumnOrderList(order);
    if (ColumnSize().Location == clIniFile)
        store->flush();
}

} // namespace controls
