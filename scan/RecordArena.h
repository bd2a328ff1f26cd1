#pragma once
// One allocation for the records of one telegram. The parser makes the
// telegram's records from the arena it is handed, up to the count the arena
// was made for; any record beyond gets its own allocation. Each record still
// belongs to its list and is deleted on its own: the arena's storage counts
// the records it still holds and goes with the last one, on whichever thread
// that is, to be kept (up to a bound) for later telegrams of its size.
#include "scan/ScanModel.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>

namespace scan {

class RecordArena {
public:
    explicit RecordArena(std::size_t count);
    ~RecordArena();
    RecordArena(const RecordArena &) = delete;
    RecordArena &operator=(const RecordArena &) = delete;

    // A record with every field at its initial value. Made in place, inline:
    // a telegram makes one per record. Neither constructor throws.
    std::unique_ptr<TVariable_MBus> make() { return std::unique_ptr<TVariable_MBus>(::new (slot()) TVariable_MBus); }
    // A copy of the given record.
    std::unique_ptr<TVariable_MBus> make(const TVariable_MBus &like)
    {
        return std::unique_ptr<TVariable_MBus>(::new (slot()) TVariable_MBus(like));
    }

    struct Storage {
        // Slots not yet given back: the unused ones and the records alive.
        std::atomic<std::size_t> held;
        std::size_t capacity;
        std::size_t used = 0;
    };
    // A slot of the arena for a record of `size` bytes, or null when the
    // arena is full or the record does not fit a slot.
    void *take(std::size_t size)
    {
        if (!m_storage || m_storage->used == m_storage->capacity || size > kSlotSize - kHeaderSize)
            return nullptr;
        return takeNext();
    }

    // Every record is preceded by the storage it lives in, or null when it
    // has an allocation of its own; a storage's slots follow its header.
    // Each part keeps the alignment of any type.
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kHeaderSize = (sizeof(Storage *) + kAlign - 1) / kAlign * kAlign;
    static constexpr std::size_t kSlotSize = kHeaderSize + (sizeof(TVariable_MBus) + kAlign - 1) / kAlign * kAlign;
    static constexpr std::size_t kStorageSize = (sizeof(Storage) + kAlign - 1) / kAlign * kAlign;

    // A record's own allocation, outside any arena.
    static void *ownSlot(std::size_t size);

private:
    void *takeNext()
    {
        char *slot = reinterpret_cast<char *>(m_storage) + kStorageSize + m_storage->used++ * kSlotSize;
        ::new (slot) Storage *(m_storage);
        return slot + kHeaderSize;
    }
    // A slot for a record: the arena's next, or an allocation of its own.
    void *slot()
    {
        if (m_storage && m_storage->used < m_storage->capacity)
            return takeNext();
        return ownSlot(sizeof(TVariable_MBus));
    }

    Storage *m_storage = nullptr;
};

} // namespace scan
