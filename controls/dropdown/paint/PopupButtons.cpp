/*
 * Keeps each header or footer button tied to its collection: a setter that changes caption,
 * enabled state or width calls the collection's itemChanged, and the destructor takes the item out
 * of the collection's list.
 */
#include "controls/dropdown/paint/PopupButtons.h"

#include <utility>

namespace controls {

void THeaderButton::leaveCollection()
{
    // std::exchange clears the link first, so the second call, from ~THeaderButton after
    // ~TFooterButton, finds none and removes nothing.
    if (TButtonCollectionBase *collection = std::exchange(m_collection, nullptr))
        collection->remove(*this);
}

void THeaderButton::changed()
{
    if (m_collection)
        m_collection->itemChanged();
}

void THeaderButton::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    changed();
}

void THeaderButton::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed();
}

void THeaderButton::setWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    changed();
}

void THeaderButton::Assign(const THeaderButton &source)
{
    // Copied straight into the fields, so no change is reported, and the item stays in its own
    // collection.
    m_caption = source.m_caption;
    m_imageIndex = source.m_imageIndex;
    m_enabled = source.m_enabled;
    m_width = source.m_width;
    m_height = source.m_height;
}

void TFooterButton::Assign(const THeaderButton &source)
{
    THeaderButton::Assign(source);
    // A header button as source leaves the modal result as it was.
    if (const auto *footer = dynamic_cast<const TFooterButton *>(&source))
        m_modalResult = footer->m_modalResult;
}

} // namespace controls
