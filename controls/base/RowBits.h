#pragma once
// One bit per row, kept beside a table whose rows come and go in the
// middle (the table sets the bits of the rows it walks to place them), and
// the next set bit found a word at a time. A million rows' bits fill
// 122 KB, where the rows' own slots fill 48 MB.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace controls {

class TRowBits {
public:
    // New bits are clear.
    void resize(int size)
    {
        size = std::max(size, 0);
        if (size < m_size)
            clearFrom(size);
        m_size = size;
        m_words.resize(wordsFor(size));
    }
    bool test(int i) const { return i >= 0 && i < m_size && (m_words[word(i)] >> bit(i) & 1u) != 0; }
    void set(int i, bool on)
    {
        if (i < 0 || i >= m_size)
            return;
        if (on)
            m_words[word(i)] |= std::uint64_t{1} << bit(i);
        else
            m_words[word(i)] &= ~(std::uint64_t{1} << bit(i));
    }
    // Bits from..to - 1 (clipped) cleared.
    void clear(int from, int to)
    {
        from = std::max(from, 0);
        to = std::min(to, m_size);
        if (from >= to)
            return;
        const std::size_t first = word(from), last = word(to - 1);
        const std::uint64_t low = ~std::uint64_t{0} << bit(from);
        const std::uint64_t high = ~std::uint64_t{0} >> (63 - bit(to - 1));
        if (first == last) {
            m_words[first] &= ~(low & high);
            return;
        }
        m_words[first] &= ~low;
        std::fill(m_words.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                  m_words.begin() + static_cast<std::ptrdiff_t>(last), 0);
        m_words[last] &= ~high;
    }
    // The first set bit at or after `from`; the size when there is none.
    int next(int from) const
    {
        from = std::max(from, 0);
        if (from >= m_size)
            return m_size;
        std::size_t w = word(from);
        std::uint64_t bits = m_words[w] & (~std::uint64_t{0} << bit(from));
        while (bits == 0) {
            if (++w == m_words.size())
                return m_size;
            bits = m_words[w];
        }
        return static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
    }

private:
    static std::size_t word(int i) { return static_cast<std::size_t>(i) / 64; }
    static unsigned bit(int i) { return static_cast<unsigned>(i) % 64; }
    static std::size_t wordsFor(int size) { return (static_cast<std::size_t>(size) + 63) / 64; }

    // Every bit from i to the end of the last word cleared.
    void clearFrom(int i)
    {
        std::size_t w = word(i);
        if (w >= m_words.size())
            return;
        m_words[w] &= bit(i) == 0 ? 0 : ~(~std::uint64_t{0} << bit(i));
        std::fill(m_words.begin() + static_cast<std::ptrdiff_t>(w) + 1, m_words.end(), 0);
    }

    std::vector<std::uint64_t> m_words; // bits past m_size are clear
    int m_size = 0;
};

} // namespace controls
