#pragma once
// Most of a decoded record follows from its DIF, DIFE, VIF, VIFE and
// variable-length byte alone: the texts of its data field, its codes and its
// description, its storage, tariff and sub-unit, and how its value is scaled
// and shown. A meter sends the same records telegram after telegram, so each
// thread keeps the first record it made of each such shape, up to a bound,
// and the parser copies it instead of working it out again; only the value
// and the data bytes are then new. Past the bound, records are worked out
// as before.
#include "scan/ScanModel.h"
#include "scan/ValueDecoder.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace scan {

// The bytes that make a record's shape; two keys are equal when the bytes are.
struct RecordShapeKey {
    std::uint8_t dif = 0;
    std::uint8_t vif = 0;
    std::uint8_t lvar = 0;
    std::uint8_t difeCount = 0;
    std::uint8_t vifeCount = 0;
    std::array<std::uint8_t, 10> difes{};
    std::array<std::uint8_t, 10> vifes{};
    std::array<std::uint8_t, 7> unused{};
    bool operator==(const RecordShapeKey &) const = default;
};
static_assert(sizeof(RecordShapeKey) == 32, "a key is hashed as four words");

class RecordShapes {
public:
    struct Shape {
        TVariable_MBus record; // the shape's fields set, every other one as a new record has it
        ValueShape value;
    };

    RecordShapes();

    // The shape kept for the key, or null. Inline: every record of a
    // telegram is looked up.
    const Shape *find(const RecordShapeKey &key) const
    {
        // Open addressing: a key is at its slot or after it, before an empty one.
        const KeyWords wanted = wordsOf(key);
        for (std::size_t slot = slotOf(wanted);; slot = (slot + 1) & (kSlots - 1)) {
            const std::uint16_t index = m_slots[slot];
            if (index == kEmpty)
                return nullptr;
            const KeyWords kept = wordsOf(m_keys[index]);
            if (((kept.w[0] ^ wanted.w[0]) | (kept.w[1] ^ wanted.w[1]) | (kept.w[2] ^ wanted.w[2])
                 | (kept.w[3] ^ wanted.w[3]))
                == 0)
                return &m_shapes[index];
        }
    }
    // Keeps the record's shape for the key, when there is room.
    void keep(const RecordShapeKey &key, const TVariable_MBus &record, const ValueShape &value);

    // The calling thread's shapes.
    static RecordShapes &ofThisThread();

    static constexpr std::size_t kCapacity = 512;

private:
    static constexpr std::size_t kSlots = 2 * kCapacity; // a power of two
    static constexpr std::uint16_t kEmpty = 0xFFFF;

    struct KeyWords {
        std::uint64_t w[4];
    };
    static KeyWords wordsOf(const RecordShapeKey &key)
    {
        KeyWords words;
        std::memcpy(&words, &key, sizeof words);
        return words;
    }
    static std::size_t slotOf(const KeyWords &k)
    {
        const std::uint64_t h =
            ((k.w[0] + k.w[2]) * 0x9E3779B97F4A7C15ull) ^ ((k.w[1] + k.w[3]) * 0xBF58476D1CE4E5B9ull);
        return static_cast<std::size_t>(h >> 40) & (kSlots - 1);
    }

    std::array<std::uint16_t, kSlots> m_slots;    // indexes into m_shapes, or kEmpty
    std::array<RecordShapeKey, kCapacity> m_keys; // of m_shapes, apart: a lookup reads keys only
    std::vector<Shape> m_shapes;
};

} // namespace scan
