/*
 * The buffer at least doubles: with 256 used and 300 more needed it becomes 556, and the
 * characters are copied before the old heap buffer is released.
 */
#include "scan/TextWriter.h"

#include <algorithm>

namespace scan {

void TextWriter::grow(std::size_t count)
{
    const std::size_t capacity = std::max(m_size + count, 2 * m_capacity);
    auto larger = std::make_unique_for_overwrite<char16_t[]>(capacity);
    std::copy_n(m_chars, m_size, larger.get());
    m_heap = std::move(larger);
    m_chars = m_heap.get();
    m_capacity = capacity;
}

} // namespace scan
