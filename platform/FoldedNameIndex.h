#pragma once
// Names found without regard to case, as Windows finds INI sections and
// keys: a hash and an equality over case-folded code points, computed on the
// text where it lies (no folded copy is made), and an index of numbers by
// such a hash that holds four bytes of hash and four of number per slot.
#include <QStringView>

#include <cstdint>
#include <vector>

namespace platform {

// Equal for names that differ only in case (simple case folding, code point
// by code point).
std::uint32_t foldedHash(QStringView name);
bool equalFolded(QStringView a, QStringView b);

// Numbers (indexes into the owner's tables) by the hash of their name; the
// owner tells whether a number's name is the one looked for. Open
// addressing: slots are a power of two, at most three quarters full.
class FoldedNameIndex {
public:
    static constexpr std::uint32_t None = 0xFFFFFFFF;

    // The number of that hash for which matches(number) holds; None when
    // there is none.
    template <class Matches>
    std::uint32_t find(std::uint32_t hash, Matches matches) const
    {
        if (m_slots.empty())
            return None;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (slot.number == None)
                return None;
            if (slot.hash == hash && matches(slot.number))
                return slot.number;
        }
    }
    // Enters a number whose name is not in yet.
    void insert(std::uint32_t hash, std::uint32_t number);
    // Room for that many numbers without growing.
    void reserve(std::size_t count);
    void clear();

private:
    struct Slot {
        std::uint32_t number = None;
        std::uint32_t hash = 0;
    };
    void place(Slot slot);

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

} // namespace platform
