#pragma once
// One bit per row, kept beside a table whose rows come and go in the
// middle: inserting or erasing rows moves the bits after them a word at a
// time, and the next set bit is found a word at a time. A million rows'
// bits fill 122 KB, where the rows' own slots fill 48 MB.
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
    // count clear bits come in at `at`; the bits from there on move up.
    void insert(int at, int count)
    {
        if (count <= 0)
            return;
        at = std::clamp(at, 0, m_size);
        moveTail(at, at + count);
    }
    // The bits at..at + count - 1 (clipped) go; those after them move down.
    void erase(int at, int count)
    {
        if (at < 0 || at >= m_size || count <= 0)
            return;
        moveTail(at + std::min(count, m_size - at), at);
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

    // The 64 bits from i on (those past the end read clear).
    std::uint64_t bitsAt(int i) const
    {
        const std::size_t w = word(i);
        const unsigned b = bit(i);
        std::uint64_t out = m_words[w] >> b;
        if (b != 0 && w + 1 < m_words.size())
            out |= m_words[w + 1] << (64 - b);
        return out;
    }
    // Sets the bits of `bits` at i on (up to the end), over clear bits.
    void orAt(int i, std::uint64_t bits)
    {
        const std::size_t w = word(i);
        const unsigned b = bit(i);
        m_words[w] |= bits << b;
        if (b != 0 && w + 1 < m_words.size())
            m_words[w + 1] |= bits >> (64 - b);
    }
    // Every bit from i to the end of the last word cleared.
    void clearFrom(int i)
    {
        std::size_t w = word(i);
        if (w >= m_words.size())
            return;
        m_words[w] &= bit(i) == 0 ? 0 : ~(~std::uint64_t{0} << bit(i));
        std::fill(m_words.begin() + static_cast<std::ptrdiff_t>(w) + 1, m_words.end(), 0);
    }
    // The bits from `from` to the end move to start at `to`; the size
    // grows or shrinks by the difference, and the bits between the two
    // (when `to` lies after `from`) are clear.
    void moveTail(int from, int to)
    {
        const int length = m_size - from;
        std::vector<std::uint64_t> tail(wordsFor(length));
        for (int i = 0; i < length; i += 64)
            tail[word(i)] = bitsAt(from + i);
        if (length % 64 != 0)
            tail.back() &= ~(~std::uint64_t{0} << bit(length));
        clearFrom(std::min(from, to));
        m_size = to + length;
        m_words.resize(wordsFor(m_size));
        for (int i = 0; i < length; i += 64)
            orAt(to + i, tail[word(i)]);
    }

    std::vector<std::uint64_t> m_words; // bits past m_size are clear
    int m_size = 0;
};

} // namespace controls
