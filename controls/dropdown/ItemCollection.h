#pragma once
// The item lists of the item drop-downs: items by value, and a change
// notification for their edits, so that whatever shows them follows. The
// notification is the owner's: a copy of the list changes without telling
// it.
#include "controls/base/OptionEvent.h"

#include <concepts>
#include <cstdint>
#include <utility>
#include <vector>

namespace controls {

enum class TCollectionNotice : std::uint8_t {
    // Every edit tells: adding, inserting, replacing, deleting, clearing.
    EveryEdit,
    // Only a change of an item tells (replacing it, editing it, a whole
    // new list); whoever adds, inserts, deletes or clears items refreshes
    // what shows them once afterwards, so a list filled item by item costs
    // no refresh per item.
    ItemEdits,
};

template <class Item, TCollectionNotice Notice = TCollectionNotice::EveryEdit>
class TItemCollection {
public:
    TItemCollection() = default;
    TItemCollection(const TItemCollection &) = default;
    // Takes the other's items, one notification.
    TItemCollection &operator=(const TItemCollection &other)
    {
        if (&other != this)
            Assign(other.m_items);
        return *this;
    }

    int Count() const { return int(m_items.size()); }
    bool isValid(int index) const { return index >= 0 && index < Count(); }
    const Item &at(int index) const { return m_items[std::size_t(index)]; }
    const std::vector<Item> &items() const { return m_items; }

    Item &Add(Item item = {})
    {
        m_items.push_back(std::move(item));
        structureChanged();
        return m_items.back();
    }
    void Insert(int index, Item item)
    {
        if (index < 0 || index > Count())
            return;
        m_items.insert(m_items.begin() + index, std::move(item));
        structureChanged();
    }
    // Replaces the item; an index outside the list changes nothing.
    void Set(int index, Item item)
    {
        if (!isValid(index))
            return;
        m_items[std::size_t(index)] = std::move(item);
        changed();
    }
    // Edits the item in place, then tells; an item type that declares
    // editTells(before, after) tells only when that says so.
    template <class Edit>
    void Update(int index, Edit &&edit)
    {
        if (!isValid(index))
            return;
        Item &item = m_items[std::size_t(index)];
        if constexpr (requires(const Item &before, const Item &after) {
                          {
                              editTells(before, after)
                              } -> std::convertible_to<bool>;
                      }) {
            const Item before = item;
            edit(item);
            if (editTells(before, item))
                changed();
        } else {
            edit(item);
            changed();
        }
    }
    void Delete(int index)
    {
        if (!isValid(index))
            return;
        m_items.erase(m_items.begin() + index);
        structureChanged();
    }
    void Clear()
    {
        if (m_items.empty())
            return;
        m_items.clear();
        structureChanged();
    }
    // Many items at once, one notification.
    void Assign(std::vector<Item> items)
    {
        m_items = std::move(items);
        changed();
    }

    TOwnerEvent<void()> OnChange;

private:
    void changed()
    {
        if (OnChange)
            OnChange();
    }
    void structureChanged()
    {
        if constexpr (Notice == TCollectionNotice::EveryEdit)
            changed();
    }

    std::vector<Item> m_items;
};

} // namespace controls
