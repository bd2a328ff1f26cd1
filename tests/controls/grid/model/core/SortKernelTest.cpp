/*
 * Checks stableSortOrder against std::stable_sort on indexes over many sizes, that it still
 * returns a permutation when the comparison is no order at all, and that applySortOrder moves
 * items into that order through swap callbacks.
 */
#include "controls/grid/model/core/SortKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace controls;

namespace {

TEST(SortKernel, MatchesStableSortOnEverySize)
{
    // A fixed seed gives the same keys on every run.
    std::mt19937 rng(7);
    for (int n : {0, 1, 2, 15, 16, 17, 31, 33, 100, 1000, 4099}) {
        std::vector<int> keys(static_cast<std::size_t>(n));
        for (int &k : keys)
            k = static_cast<int>(rng() % 10); // many ties
        const auto before = [&](int a, int b) {
            return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
        };
        std::vector<int> expected(static_cast<std::size_t>(n));
        std::iota(expected.begin(), expected.end(), 0);
        // std::stable_sort over the indexes 0..n-1 gives the expected order.
        std::stable_sort(expected.begin(), expected.end(), before);
        EXPECT_EQ(stableSortOrder(n, before), expected) << n;
    }
}

TEST(SortKernel, AnyComparisonGivesAPermutation)
{
    // Comparisons that are no order at all: random answers, always true,
    // and a cycle. The result must still hold every item once.
    std::mt19937 rng(3);
    const std::vector<std::function<bool(int, int)>> comparisons = {
        [&](int, int) { return rng() % 2 == 0; },
        [](int, int) { return true; },
        [](int a, int b) { return (a + 1) % 3 == b % 3; },
    };
    for (const auto &before : comparisons) {
        std::vector<int> order = stableSortOrder(777, before);
        // Once sorted, the result must read 0..776, so each index appears exactly once.
        std::sort(order.begin(), order.end());
        for (int i = 0; i < 777; ++i)
            ASSERT_EQ(order[static_cast<std::size_t>(i)], i);
    }
}

TEST(SortKernel, AppliesTheOrderBySwaps)
{
    std::mt19937 rng(11);
    for (int n : {0, 1, 2, 5, 64, 500}) {
        std::vector<int> order(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), rng);
        std::vector<int> items(static_cast<std::size_t>(n));
        std::iota(items.begin(), items.end(), 0);
        int swaps = 0;
        // The callback swaps two positions; afterwards position k must hold the item the order
        // names for k.
        applySortOrder(order, [&](int i, int j) {
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
            ++swaps;
        });
        EXPECT_EQ(items, order);
        // At most n-1 swaps, and none for an empty order.
        EXPECT_LE(swaps, std::max(n - 1, 0));
    }
}

} // namespace
