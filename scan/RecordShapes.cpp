#include "scan/RecordShapes.h"

#include <cstring>

namespace scan {
namespace {

struct KeyWords {
    std::uint64_t w[4];
};

KeyWords wordsOf(const RecordShapeKey &key)
{
    KeyWords words;
    std::memcpy(&words, &key, sizeof words);
    return words;
}

bool sameWords(const KeyWords &a, const KeyWords &b)
{
    return ((a.w[0] ^ b.w[0]) | (a.w[1] ^ b.w[1]) | (a.w[2] ^ b.w[2]) | (a.w[3] ^ b.w[3])) == 0;
}

} // namespace

RecordShapes::RecordShapes()
{
    m_slots.fill(kEmpty);
    m_shapes.reserve(kCapacity);
}

std::size_t RecordShapes::slotOf(const RecordShapeKey &key)
{
    const KeyWords k = wordsOf(key);
    const std::uint64_t h = ((k.w[0] + k.w[2]) * 0x9E3779B97F4A7C15ull) ^ ((k.w[1] + k.w[3]) * 0xBF58476D1CE4E5B9ull);
    return static_cast<std::size_t>(h >> 40) & (kSlots - 1);
}

const RecordShapes::Shape *RecordShapes::find(const RecordShapeKey &key) const
{
    // Open addressing: a key is at its slot or after it, before an empty one.
    const KeyWords wanted = wordsOf(key);
    for (std::size_t slot = slotOf(key);; slot = (slot + 1) & (kSlots - 1)) {
        const std::uint16_t index = m_slots[slot];
        if (index == kEmpty)
            return nullptr;
        if (sameWords(wordsOf(m_keys[index]), wanted))
            return &m_shapes[index];
    }
}

void RecordShapes::keep(const RecordShapeKey &key, const TVariable_MBus &record, const ValueShape &value)
{
    if (m_shapes.size() == kCapacity)
        return;
    std::size_t slot = slotOf(key);
    while (m_slots[slot] != kEmpty) {
        if (m_keys[m_slots[slot]] == key)
            return;
        slot = (slot + 1) & (kSlots - 1);
    }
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
