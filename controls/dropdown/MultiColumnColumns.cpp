/*
 * The collection owns its columns through unique pointers in a vector, and each column it makes
 * keeps a back link to it, so deleting a column, by Delete or directly, takes it out of that
 * vector.
 */
#include "controls/dropdown/MultiColumnColumns.h"

#include "platform/CollectionItems.h"

#include <algorithm>

namespace controls::multicol {

TDropDownColumn::~TDropDownColumn()
{
    if (m_collection)
        platform::releaseItem(m_collection->m_columns, *this);
}

void TDropDownColumn::Assign(const TDropDownColumn &source)
{
    if (&source == this)
        return;
    // Settings only: the copy keeps its own collection link.
    m_width = source.m_width;
    m_color = source.m_color;
    m_alignment = source.m_alignment;
    m_ellipsis = source.m_ellipsis;
    m_font.Assign(source.m_font);
    m_columnType = source.m_columnType;
    m_header = source.m_header;
    m_wordwrap = source.m_wordwrap;
    m_autoSize = source.m_autoSize;
}

TDropDownColumn *TDropDownColumns::Add() { return Insert(Count()); }

TDropDownColumn *TDropDownColumns::Insert(int index)
{
    // Insert(-3) with two columns puts the new one first; Insert(9) puts it last, at index 2.
    index = std::clamp(index, 0, Count());
    auto column = std::make_unique<TDropDownColumn>();
    column->m_collection = this;
    TDropDownColumn *added = column.get();
    m_columns.insert(m_columns.begin() + index, std::move(column));
    return added;
}

TDropDownColumns::~TDropDownColumns() { platform::deleteItems(m_columns); }

void TDropDownColumns::Delete(int index)
{
    if (index >= 0 && index < Count())
        delete Items(index); // its destructor takes it out
}

void TDropDownColumns::Clear() { platform::deleteItems(m_columns); }

void TDropDownColumns::Assign(const TDropDownColumns &source)
{
    // Without this check the deletion below would empty the source before copying.
    if (&source == this)
        return;
    platform::deleteItems(m_columns);
    for (const auto &from : source.m_columns)
        Add()->Assign(*from);
}

} // namespace controls::multicol
