#pragma once
// An index of one kind, a type of its own. Controls count their lines in
// more than one way (a grid's columns with or without the hidden ones, a
// tree's columns by their place in the collection or as shown); the counts
// look alike as numbers, and one handed where another is taken goes wrong
// only once something is hidden or moved. Each kind is a TTypedIndex of its
// own Kind tag, made from a number only by name and read back through v,
// so that a mix of kinds does not compile; a control converts between its
// kinds, which it alone knows how to do.
#include <compare>

namespace platform {

template <class Kind, class Rep = int>
struct TTypedIndex {
    Rep v = 0;

    constexpr TTypedIndex() = default;
    constexpr explicit TTypedIndex(Rep value) noexcept : v(value) {}

    friend constexpr bool operator==(TTypedIndex, TTypedIndex) = default;
    friend constexpr auto operator<=>(TTypedIndex, TTypedIndex) = default;

    // A step along the same line keeps the kind.
    constexpr TTypedIndex operator+(Rep n) const noexcept { return TTypedIndex(static_cast<Rep>(v + n)); }
    constexpr TTypedIndex operator-(Rep n) const noexcept { return TTypedIndex(static_cast<Rep>(v - n)); }
    // How many lines of the same kind lie between two indexes.
    friend constexpr Rep operator-(TTypedIndex a, TTypedIndex b) noexcept { return static_cast<Rep>(a.v - b.v); }
    constexpr TTypedIndex &operator++() noexcept
    {
        ++v;
        return *this;
    }
    constexpr TTypedIndex &operator--() noexcept
    {
        --v;
        return *this;
    }
};

} // namespace platform
