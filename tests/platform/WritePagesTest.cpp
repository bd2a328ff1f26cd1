// Taking the pages of a buffer ahead of writing it never changes what the
// buffer holds: its written part, at any offset and length, large or small.
#include "platform/WritePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

TEST(WritePages, KeepsWhatTheBufferHolds)
{
    struct Range {
        std::size_t at;
        std::size_t bytes;
    };
    // A few bytes, less than a page, pages not aligned, and many megabytes.
    const Range ranges[] = {{3, 10}, {100, 5000}, {4095, 200001}, {1, (std::size_t(9) << 20) + 123}};
    for (const Range range : ranges) {
        const std::size_t size = range.at + range.bytes + 4096;
        const auto buffer = std::make_unique<std::uint8_t[]>(size);
        for (std::size_t i = 0; i < size; ++i)
            buffer[i] = std::uint8_t(i * 7 + 1);
        platform::takePagesForWriting(buffer.get() + range.at, range.bytes);
        std::size_t changed = 0;
        for (std::size_t i = 0; i < size; ++i)
            changed += buffer[i] != std::uint8_t(i * 7 + 1);
        EXPECT_EQ(changed, 0u) << "at " << range.at << ", " << range.bytes << " bytes";
    }
}

} // namespace
