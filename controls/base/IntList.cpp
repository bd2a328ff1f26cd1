/*
 * Integer lists for the grid, with bounds-checked access and a change callback that carries the
 * list's cell. Mutating calls other than Insert and Clear reach changed(), which calls OnChange
 * only when one is set; assignment does so only when the integers differ. TSortIndexList packs a
 * sort column and its direction into one entry, with bit 31 set for descending and the low 31 bits
 * holding the column. Its setters write through SetInteger, so each of their changes also reaches
 * OnChange.
 */
#include "controls/base/IntList.h"

#include "platform/ConversionError.h"
#include "platform/Error.h"
#include "platform/IntText.h"

#include <QStringList>
#include <algorithm>

namespace controls {

namespace {

constexpr std::uint32_t kDescending = 0x80000000u;
constexpr std::uint32_t kColumnBits = 0x7FFFFFFFu;

// Masking and setting bit 31 are done on the unsigned form of the same 32 bits.
std::uint32_t bitsOf(std::int32_t entry) { return static_cast<std::uint32_t>(entry); }

std::int32_t entryOf(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

bool isBlank(QChar c) { return c.unicode() <= u' '; }

// The items of comma text: separated by commas or blanks, a double-quoted
// item taken whole with "" standing for one quote; a comma at the very
// end adds an empty item.
QStringList commaTextItems(const QString &text)
{
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    // Example: ` 1, "a""b",` gives the items "1" and `a"b`, plus an empty item from the trailing
    // comma.
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            for (++i; i < n; ++i) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        ++i;
                        continue;
                    }
                    // The closing quote is consumed; any non-blank character right after it starts
                    // the next item.
                    ++i;
                    break;
                }
                item += text[i];
            }
        } else {
            const qsizetype start = i;
            while (i < n && !isBlank(text[i]) && text[i] != u',')
                ++i;
            item = text.sliced(start, i - start);
        }
        items += item;
        while (i < n && isBlank(text[i]))
            ++i;
        if (i < n && text[i] == u',') {
            // An empty item is added only for a comma that ends the text; a comma followed only by
            // blanks skips them, and the loop ends without adding one.
            if (i + 1 == n)
                items += QString();
            for (++i; i < n && isBlank(text[i]); ++i) {
            }
        }
    }
    return items;
}

} // namespace

// The list's error for an index outside it, as every list of the grid has.
[[noreturn]] static void outOfBounds(int index)
{
    throw platform::Error(QStringLiteral("List index out of bounds (%1)").arg(index));
}

std::int32_t TIntList::Items(int index) const
{
    if (!inside(index))
        outOfBounds(index);
    return m_items[std::size_t(index)];
}

void TIntList::SetInteger(int index, std::int32_t value)
{
    if (!inside(index))
        outOfBounds(index);
    m_items[std::size_t(index)] = value;
    changed();
}

void TIntList::Add(std::int32_t value)
{
    m_items.push_back(value);
    changed();
}

TIntList &TIntList::operator=(const TIntList &other)
{
    // Equal contents leave everything untouched and fire no OnChange.
    if (m_items != other.m_items) {
        m_items = other.m_items;
        changed();
    }
    return *this;
}

void TIntList::Insert(int index, std::int32_t value)
{
    if (index < 0 || index > Count())
        outOfBounds(index);
    m_items.insert(m_items.begin() + index, value);
}

void TIntList::Delete(int index)
{
    if (!inside(index))
        outOfBounds(index);
    m_items.erase(m_items.begin() + index);
    changed();
}

void TIntList::DeleteValue(std::int32_t value)
{
    if (const int index = IndexOf(value); index >= 0)
        Delete(index);
}

int TIntList::IndexOf(std::int32_t value) const
{
    const auto found = std::find(m_items.begin(), m_items.end(), value);
    // Finds the first occurrence only, so DeleteValue removes one entry per call.
    return found == m_items.end() ? -1 : int(found - m_items.begin());
}

QString TIntList::StrValue() const
{
    QString text;
    for (const std::int32_t item : m_items) {
        if (!text.isEmpty())
            text += u',';
        text += QString::number(item);
    }
    return text;
}

void TIntList::setStrValue(const QString &text)
{
    // Clearing fires no OnChange; each Add then fires one, so a listener sees one call per parsed
    // item.
    m_items.clear();
    for (const QString &item : commaTextItems(text)) {
        const auto value = platform::tryParseInt32(item);
        if (!value)
            throw platform::Error(platform::notAnIntegerMessage(item));
        Add(*value);
    }
}

void TIntList::changed()
{
    if (OnChange)
        OnChange(this, FCol, FRow);
}

void TSortIndexList::AddIndex(int columnIndex, bool ascending)
{
    // Example: column 5 is stored as 0x80000005 when descending and as 5 when ascending.
    const std::uint32_t bits = bitsOf(columnIndex);
    Add(entryOf(ascending ? bits : bits | kDescending));
}

int TSortIndexList::FindIndex(int columnIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (SortColumns(i) == columnIndex)
            return i;
    return -1;
}

void TSortIndexList::ToggleIndex(int columnIndex)
{
    if (const int i = FindIndex(columnIndex); i >= 0)
        SetInteger(i, entryOf(bitsOf(Items(i)) ^ kDescending));
}

int TSortIndexList::SortColumns(int i) const { return entryOf(bitsOf(Items(i)) & kColumnBits); }

void TSortIndexList::setSortColumns(int i, int columnIndex)
{
    // Keeps the entry's direction bit and replaces its column with the low 31 bits of columnIndex.
    SetInteger(i, entryOf((bitsOf(Items(i)) & kDescending) | (bitsOf(columnIndex) & kColumnBits)));
}

bool TSortIndexList::SortDirections(int i) const { return (bitsOf(Items(i)) & kDescending) == 0; }

void TSortIndexList::setSortDirections(int i, bool ascending)
{
    const std::uint32_t column = bitsOf(Items(i)) & kColumnBits;
    SetInteger(i, entryOf(ascending ? column : column | kDescending));
}

QString TSortIndexList::SaveToString() const
{
    QStringList items;
    for (int i = 0; i < Count(); ++i)
        items += (SortDirections(i) ? u'u' : u'd') + QString::number(bitsOf(Items(i)) & 0xFFFFu);
    return items.join(u';');
}

void TSortIndexList::LoadFromString(const QString &text)
{
    // Clear fires no OnChange; each AddIndex below fires one through Add.
    Clear();
    for (const QStringView item : QStringView(text).tokenize(u';')) {
        if (item.size() < 2)
            continue;
        // A column that is no integer reads as column 0.
        AddIndex(platform::tryParseInt32(item.sliced(1)).value_or(0), item.front() == u'u');
    }
}

} // namespace controls
