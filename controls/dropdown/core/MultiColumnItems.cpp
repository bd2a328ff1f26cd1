/*
 * Keeps the rows of a multi-column drop-down, each a list of column texts with an image index, in
 * a collection that owns them through unique pointers. Each item holds a back pointer to its
 * collection, and every change to an item calls changed, which calls the collection's touch and
 * raises Revision, so a caller can compare revisions to tell when a cached lookup is stale.
 * Removal always runs through the item's destructor: Delete destroys the item, and its destructor
 * calls remove to release it from the vector. Insert and Assign build items with the maker
 * GetItemClass returns, so a descendant collection chooses the item type.
 */
#include "controls/dropdown/core/MultiColumnItems.h"

#include "platform/CollectionItems.h"

#include <algorithm>

namespace controls::multicol {

TDropDownItem::~TDropDownItem()
{
    if (m_owner)
        m_owner->remove(*this);
}

void TDropDownItem::changed()
{
    if (m_owner)
        m_owner->touch();
}

void TDropDownItem::setImageIndex(int index)
{
    m_imageIndex = index;
    changed();
}

QStringList &TDropDownItem::Text()
{
    // The revision rises before the reference is handed out, because an edit made later through it
    // can no longer be seen; a caller that only reads through this overload still raises it.
    changed();
    return m_text;
}

void TDropDownItem::setText(const QStringList &text)
{
    m_text = text;
    changed();
}

QString TDropDownItem::columnText(int column) const { return hasColumnText(column) ? m_text.at(column) : QString(); }

void TDropDownItem::Assign(const TDropDownItem &source)
{
    m_imageIndex = source.m_imageIndex;
    m_text = source.m_text;
    changed();
}

TDropDownItem *TDropDownItems::Add() { return Insert(Count()); }

TDropDownItem *TDropDownItems::Insert(int index)
{
    // An index out of range is pulled into 0..Count: with 4 items, -3 inserts first and 10
    // appends.
    index = std::clamp(index, 0, Count());
    // The item is made by the class's maker, not constructed here, so an overriding GetItemClass
    // decides the item's dynamic type.
    auto item = GetItemClass()(this);
    TDropDownItem *added = item.get();
    m_items.insert(m_items.begin() + index, std::move(item));
    touch();
    return added;
}

TDropDownItems::~TDropDownItems() { platform::deleteItems(m_items); }

void TDropDownItems::Delete(int index)
{
    if (index >= 0 && index < Count())
        delete Items(index); // its destructor takes it out
}

void TDropDownItems::remove(TDropDownItem &item)
{
    // Only a release that reports an index of 0 or more raises the revision.
    if (platform::releaseItem(m_items, item) >= 0)
        touch();
}

void TDropDownItems::Clear()
{
    platform::deleteItems(m_items);
    touch();
}

void TDropDownItems::Assign(const TDropDownItems &source)
{
    // Assigning a collection to itself would destroy the source's items before they are copied.
    if (&source == this)
        return;
    platform::deleteItems(m_items);
    // Each copy comes from this collection's GetItemClass, and the item's virtual Assign copies
    // what it can from the source item.
    for (const auto &from : source.m_items)
        Add()->Assign(*from);
    touch();
}

int TDropDownItems::IndexInColumn(int column, const QString &value) const
{
    for (int i = 0; i < Count(); ++i) {
        const TDropDownItem &item = *m_items[std::size_t(i)];
        // The const Text overload is used here, so the search raises no revision.
        if (item.hasColumnText(column) && item.Text().at(column) == value)
            return i;
    }
    return -1;
}

QStringList columnTexts(const TDropDownItems &items, int column)
{
    QStringList texts;
    if (column < 0)
        return texts;
    // Every item adds one entry, so the list matches the items index for index.
    texts.reserve(items.Count());
    for (int i = 0; i < items.Count(); ++i)
        texts.append(items[i].columnText(column));
    return texts;
}

} // namespace controls::multicol
