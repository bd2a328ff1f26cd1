#pragma once
// The items of a collection that hands them out by pointer (columns, rows,
// buttons): whoever holds one may delete it, and its destructor takes it out
// of the list, so the collection never keeps a pointer to freed memory. The
// collection removes an item by deleting it the same way, so one path does
// the bookkeeping of both.
#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

// Takes item out of items without deleting it again (its destructor is
// running). The index it had; -1 when the list no longer holds it, as while
// the list is emptied.
template <class Item>
int releaseItem(std::vector<std::unique_ptr<Item>> &items, const Item &item)
{
    const auto at = std::find_if(items.begin(), items.end(),
                                 [&item](const std::unique_ptr<Item> &held) { return held.get() == &item; });
    if (at == items.end())
        return -1;
    const int index = int(at - items.begin());
    static_cast<void>(at->release());
    items.erase(at);
    return index;
}

// Deletes every item. The list is emptied first, so that each item's
// destructor finds nothing to take out.
template <class Item>
void deleteItems(std::vector<std::unique_ptr<Item>> &items)
{
    std::vector<std::unique_ptr<Item>> gone = std::move(items);
    items.clear();
}

} // namespace platform
