#include "scan/RecordShapes.h"

#include <cstring>

namespace scan {

std::size_t RecordShapes::slotOf(const RecordShapeKey &key)
{
    std::uint64_t words[4];
    std::memcpy(words, &key, sizeof words);
    std::uint64_t h = words[0] * 0x9E3779B97F4A7C15ull;
    h ^= (words[1] + (h >> 29)) * 0xBF58476D1CE4E5B9ull;
    h ^= (words[2] + (h >> 31)) * 0x94D049BB133111EBull;
    h ^= (words[3] + (h >> 27)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32) & (kSlots - 1);
}

const RecordShapes::Shape *RecordShapes::find(const RecordShapeKey &key) const
{
    const Slot &slot = m_slots[slotOf(key)];
    return slot.used && slot.key == key ? &slot.shape : nullptr;
}

void RecordShapes::keep(const RecordShapeKey &key, const TVariable_MBus &record, const ValueShape &value)
{
    Slot &slot = m_slots[slotOf(key)];
    slot.used = true;
    slot.key = key;
    slot.shape.record = record;
    slot.shape.value = value;
}

RecordShapes &RecordShapes::ofThisThread()
{
    thread_local const std::unique_ptr<RecordShapes> shapes = std::make_unique<RecordShapes>();
    return *shapes;
}

} // namespace scan
