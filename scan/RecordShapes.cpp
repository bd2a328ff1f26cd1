/*
 * Adds shapes to each thread's table by linear probing over the slot array, one table per thread
 * made on its first call. keep adds nothing once the table holds kCapacity shapes, or when the key
 * is already kept.
 */
#include "scan/RecordShapes.h"

namespace scan {

RecordShapes::RecordShapes()
{
    m_slots.fill(kEmpty);
    m_shapes.reserve(kCapacity);
}

void RecordShapes::keep(const RecordShapeKey &key, const TVariable_MBus &record, const ValueShape &value)
{
    if (m_shapes.size() == kCapacity)
        return;
    std::size_t slot = slotOf(wordsOf(key));
    while (m_slots[slot] != kEmpty) {
        if (m_keys[m_slots[slot]] == key)
            return;
        slot = (slot + 1) & (kSlots - 1);
    }
    // The new index is the vector's size before push_back, which is the position the shape then
    // takes.
    m_slots[slot] = static_cast<std::uint16_t>(m_shapes.size());
    m_keys[m_shapes.size()] = key;
    m_shapes.push_back({record, value});
}

RecordShapes &RecordShapes::ofThisThread()
{
    [[gnu::tls_model("initial-exec")]] thread_local const std::unique_ptr<RecordShapes> shapes =
        std::make_unique<RecordShapes>();
    return *shapes;
}

} // namespace scan
