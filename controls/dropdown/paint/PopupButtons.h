#pragma once
// The buttons an application puts on the popup's header and footer, as
// items of a collection: the strips turn each into a button control when
// the popup opens. A change of caption, enabled state or width tells the
// collection's OnChange (an open popup rebuilds them); a height or an
// image index is only stored; adding and removing items tells nothing. An
// item deleted by whoever holds it leaves its collection as Delete takes it
// out.
#include "platform/CollectionItems.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace controls {

class TButtonCollectionBase;

class THeaderButton {
public:
    explicit THeaderButton(TButtonCollectionBase *collection) : m_collection(collection) {}
    virtual ~THeaderButton() { leaveCollection(); }
    THeaderButton(const THeaderButton &) = delete;
    THeaderButton &operator=(const THeaderButton &) = delete;

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int ImageIndex() const { return m_imageIndex; }
    void setImageIndex(int index) { m_imageIndex = index; }
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // 0: as wide as the content.
    int Width() const { return m_width; }
    void setWidth(int width);
    // 0: as high as the content.
    int Height() const { return m_height; }
    void setHeight(int height) { m_height = height; }

    virtual void Assign(const THeaderButton &source);
    // The collection the item is in; none once it left it.
    TButtonCollectionBase *Collection() const { return m_collection; }

protected:
    // Takes the item out of its collection; the destructor of the class the
    // collection makes calls it while the item is still whole.
    void leaveCollection();

private:
    void changed();

    TButtonCollectionBase *m_collection;
    QString m_caption;
    int m_imageIndex = -1;
    bool m_enabled = true;
    int m_width = 0;
    int m_height = 0;
};

class TFooterButton : public THeaderButton {
public:
    using THeaderButton::THeaderButton;
    ~TFooterButton() override { leaveCollection(); }
    // What a click does to the popup: 1, 6, 12, 14 close it keeping the
    // changes; 2, 3, 5, 7, 13 close it cancelling them.
    int ModalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }

    void Assign(const THeaderButton &source) override;

private:
    int m_modalResult = 0;
};

class TButtonCollectionBase {
public:
    explicit TButtonCollectionBase(QObject *owner) : m_owner(owner) {}
    virtual ~TButtonCollectionBase() = default;
    std::function<void()> OnChange;

    // Whoever the collection was made for: the drop-down, or the popup for
    // a strip's own copy; none for a free-standing collection.
    QObject *GetOwner() const { return m_owner; }

    void itemChanged()
    {
        if (OnChange)
            OnChange();
    }

protected:
    friend class THeaderButton;
    // The item is being deleted: out of the list, not deleted again.
    virtual void remove(THeaderButton &item) = 0;

private:
    QPointer<QObject> m_owner;
};

template <class Item>
class TButtonCollection : public TButtonCollectionBase {
public:
    explicit TButtonCollection(QObject *owner = nullptr) : TButtonCollectionBase(owner) {}
    // The items go while the collection can still take them out.
    ~TButtonCollection() override { platform::deleteItems(m_items); }
    TButtonCollection(const TButtonCollection &) = delete;
    TButtonCollection &operator=(const TButtonCollection &) = delete;

    int Count() const { return int(m_items.size()); }
    Item *Add() { return Insert(Count()); }
    Item *Insert(int index)
    {
        auto item = std::make_unique<Item>(this);
        Item *added = item.get();
        m_items.insert(m_items.begin() + std::clamp(index, 0, Count()), std::move(item));
        return added;
    }
    Item *Items(int index) const { return index >= 0 && index < Count() ? m_items[index].get() : nullptr; }
    void setItems(int index, const Item &value)
    {
        if (Item *item = Items(index))
            item->Assign(value);
    }
    void Delete(int index)
    {
        if (index >= 0 && index < Count())
            delete m_items[index].get(); // its destructor takes it out
    }
    void Clear() { platform::deleteItems(m_items); }
    // Copies the items, not the owner; tells nothing, as adding and
    // removing do not.
    void Assign(const TButtonCollection &source)
    {
        if (&source == this)
            return;
        Clear();
        for (const auto &item : source.m_items)
            Add()->Assign(*item);
    }

private:
    // Called from the destructor of Item, which is still whole.
    void remove(THeaderButton &item) override { platform::releaseItem(m_items, static_cast<const Item &>(item)); }

    std::vector<std::unique_ptr<Item>> m_items;
};

using THeaderButtons = TButtonCollection<THeaderButton>;
using TFooterButtons = TButtonCollection<TFooterButton>;

} // namespace controls
