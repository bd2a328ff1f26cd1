#pragma once
// Names found without regard to case, as Windows finds INI sections and
// keys: a hash and an equality over case-folded code points, computed on the
// text where it lies (no folded copy is made), and an index of numbers by
// such a hash that holds four bytes of hash and four of number per slot.
#include <QStringView>

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Equal for names that differ only in case (simple case folding, code point
// by code point).
std::uint32_t foldedHash(QStringView name);
bool equalFolded(QStringView a, QStringView b);

// Numbers (indexes into the owner's tables) by the hash of their name; the
// owner tells whether a number's name is the one looked for. Open
// addressing: slots at most three quarters full, and a hash's first slot
// its place in the range of hashes scaled to the slots, so that slots
// follow the order of the hashes: numbers entered in that order fill the
// slots front to back (see insertAll). The slots are sized to the numbers,
// not to a power of two, so that the memory an index takes per number
// stays the same at every size.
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
        for (std::size_t i = home(hash);; i = after(i)) {
            const Slot &slot = m_slots[i];
            if (slot.number == None)
                return None;
            if (slot.hash == hash && matches(slot.number))
                return slot.number;
        }
    }
    // Enters a number whose name is not in yet.
    void insert(std::uint32_t hash, std::uint32_t number);

    // A number entered by insertAll whose name came before, and the number
    // of that first one.
    struct Repeat {
        std::uint32_t number;
        std::uint32_t first;
    };
    // Enters the numbers 0 to count - 1, number n with hashOf(n), of which
    // equal(a, b) tells whether two have the same name: only the first of
    // each name goes in, the others come back as repeats. They are entered
    // a stretch of slots at a time (a page of memory), the stretches in
    // order, so that a large index is filled in one pass over its memory
    // rather than at places all over it. The index is empty before.
    template <class HashOf, class Equal>
    std::vector<Repeat> insertAll(std::size_t count, HashOf hashOf, Equal equal)
    {
        if (count == 0)
            return {};
        reserve(count);
        // Numbers of one stretch in ascending order, as they were given: of
        // two equal names the first meets an empty slot first.
        const auto stretch = [&](std::uint32_t hash) { return home(hash) >> kStretchBits; };
        std::vector<std::size_t> start(((m_slots.size() - 1) >> kStretchBits) + 2);
        for (std::uint32_t n = 0; n < count; ++n)
            ++start[stretch(hashOf(n)) + 1];
        for (std::size_t d = 1; d < start.size(); ++d)
            start[d] += start[d - 1];
        std::vector<Slot> sorted(count);
        for (std::uint32_t n = 0; n < count; ++n) {
            const std::uint32_t hash = hashOf(n);
            sorted[start[stretch(hash)]++] = {n, hash};
        }

        std::vector<Repeat> repeats;
        for (const Slot &entered : sorted) {
            for (std::size_t i = home(entered.hash);; i = after(i)) {
                Slot &slot = m_slots[i];
                if (slot.number == None) {
                    slot = entered;
                    ++m_count;
                    break;
                }
                if (slot.hash == entered.hash && equal(slot.number, entered.number)) {
                    repeats.push_back({entered.number, slot.number});
                    break;
                }
            }
        }
        return repeats;
    }
    // Every number n in the index becomes numbers[n].
    void renumber(std::span<const std::uint32_t> numbers);
    // Room for that many numbers without growing.
    void reserve(std::size_t count);
    void clear();

private:
    struct Slot {
        std::uint32_t number = None;
        std::uint32_t hash = 0;
    };
    // The slots of a stretch that insertAll fills at a time: 512 slots, a
    // page of 4 KiB.
    static constexpr unsigned kStretchBits = 9;
    std::size_t home(std::uint32_t hash) const { return std::size_t((std::uint64_t(hash) * m_slots.size()) >> 32); }
    std::size_t after(std::size_t slot) const { return slot + 1 == m_slots.size() ? 0 : slot + 1; }
    void place(Slot slot);

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

} // namespace platform
