#include "platform/FoldedNameIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using platform::FoldedNameIndex;

namespace {

// Names given as numbers, hashes chosen by the test: each number is its own
// name unless `sameAs` says otherwise.
struct Names {
    std::vector<std::uint32_t> hash;
    std::vector<std::uint32_t> sameAs;
    bool equal(std::uint32_t a, std::uint32_t b) const { return sameAs[a] == sameAs[b]; }
};

std::uint32_t findIn(const FoldedNameIndex &index, const Names &names, std::uint32_t name)
{
    return index.find(names.hash[name], [&](std::uint32_t n) { return names.sameAs[n] == name; });
}

} // namespace

TEST(FoldedNameIndex, FindsEveryNameWhereverItsHashesCrowd)
{
    // Hashes bunched at the top run over the last slot and go on at the
    // front; those at the bottom then meet slots taken already. Every name
    // must still be found, before and after inserts make the index grow.
    struct Case {
        const char *what;
        std::uint32_t (*hashOf)(std::uint32_t n);
    };
    const Case cases[] = {
        {"all at the top", [](std::uint32_t) { return 0xFFFFFFFFu; }},
        {"top and bottom", [](std::uint32_t n) { return n % 2 ? 0xFFFFFFF0u : 0u; }},
        {"spread", [](std::uint32_t n) { return n * 0x9E3779B1u; }},
    };
    for (const Case &c : cases) {
        constexpr std::uint32_t Count = 3000;
        Names names;
        for (std::uint32_t n = 0; n < Count + 1000; ++n) {
            names.hash.push_back(c.hashOf(n));
            names.sameAs.push_back(n);
        }
        FoldedNameIndex index;
        const auto repeats = index.insertAll(
            Count, [&](std::uint32_t n) { return names.hash[n]; },
            [&](std::uint32_t a, std::uint32_t b) { return names.equal(a, b); });
        EXPECT_TRUE(repeats.empty()) << c.what;
        for (std::uint32_t n = Count; n < Count + 1000; ++n) {
            ASSERT_EQ(findIn(index, names, n), FoldedNameIndex::None) << c.what << ' ' << n;
            index.insert(names.hash[n], n);
        }
        for (std::uint32_t n = 0; n < Count + 1000; ++n)
            ASSERT_EQ(findIn(index, names, n), n) << c.what << ' ' << n;
    }
}

TEST(FoldedNameIndex, KeepsTheFirstOfEachNameEnteredAtOnce)
{
    // Numbers 0 to 9 with names 0, 1, 0, 1, ... : the later ones repeat the
    // first two, and only those two are found.
    Names names;
    for (std::uint32_t n = 0; n < 10; ++n) {
        names.sameAs.push_back(n % 2);
        names.hash.push_back(n % 2 ? 0xFFFFFFFFu : 0x7u);
    }
    FoldedNameIndex index;
    const auto repeats = index.insertAll(
        10, [&](std::uint32_t n) { return names.hash[n]; },
        [&](std::uint32_t a, std::uint32_t b) { return names.equal(a, b); });
    ASSERT_EQ(repeats.size(), 8u);
    for (const FoldedNameIndex::Repeat &r : repeats)
        EXPECT_EQ(r.first, r.number % 2) << r.number;
    EXPECT_EQ(findIn(index, names, 0), 0u);
    EXPECT_EQ(findIn(index, names, 1), 1u);
}
