#include "platform/FoldedNameIndex.h"

#include <QChar>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// The next code point of the text from i on, case-folded; i moves past it.
char32_t nextFolded(QStringView text, qsizetype &i)
{
    const char16_t c = text[i++].unicode();
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char32_t(c + (u'a' - u'A')) : char32_t(c);
    if (QChar::isHighSurrogate(c) && i < text.size() && QChar::isLowSurrogate(text[i].unicode()))
        return QChar::toCaseFolded(QChar::surrogateToUcs4(c, text[i++].unicode()));
    return QChar::toCaseFolded(char32_t(c));
}

} // namespace

std::uint32_t foldedHash(QStringView name)
{
    // FNV-1a over the folded code points, then mixed, so that the low bits
    // the index uses depend on every character.
    std::uint32_t hash = 2166136261u;
    for (qsizetype i = 0; i < name.size();) {
        hash ^= std::uint32_t(nextFolded(name, i));
        hash *= 16777619u;
    }
    hash ^= hash >> 16;
    hash *= 0x7feb352du;
    hash ^= hash >> 15;
    return hash;
}

bool equalFolded(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size())
        if (nextFolded(a, i) != nextFolded(b, j))
            return false;
    return i == a.size() && j == b.size();
}

void FoldedNameIndex::insert(std::uint32_t hash, std::uint32_t number)
{
    if ((m_count + 1) * 4 > m_slots.size() * 3)
        reserve(m_count + 1 > 8 ? (m_count + 1) * 2 : 8);
    place({number, hash});
    ++m_count;
}

void FoldedNameIndex::renumber(std::span<const std::uint32_t> numbers)
{
    for (Slot &slot : m_slots)
        if (slot.number != None)
            slot.number = numbers[slot.number];
}

void FoldedNameIndex::reserve(std::size_t count)
{
    // Two thirds full at most when reserved, so that a miss meets an empty
    // slot soon; inserts fill it up to three quarters before it grows.
    if (count * 4 <= m_slots.size() * 3)
        return;
    const std::size_t wanted = std::max<std::size_t>(8, count + count / 2 + 1);
    // The old slots lie in the order of their hashes (but for a few that
    // ran over the end), the order of the new slots too: they are placed
    // front to back.
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(wanted));
    for (const Slot &slot : old)
        if (slot.number != None)
            place(slot);
}

void FoldedNameIndex::clear()
{
    m_slots.clear();
    m_count = 0;
}

void FoldedNameIndex::place(Slot slot)
{
    std::size_t i = home(slot.hash);
    while (m_slots[i].number != None)
        i = after(i);
    m_slots[i] = slot;
}

} // namespace platform
