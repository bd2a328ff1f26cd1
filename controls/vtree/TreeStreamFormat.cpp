/*
 * Turns captured subtrees into the tree stream's little-endian record bytes and back. Writing
 * first sizes every record so the output grows once. It then walks the flat node list with a stack
 * of open anchor and base chunks, patching each chunk's size as it closes. Reading walks the same
 * nesting with a stack of open records, checks each chunk against the end of the chunk holding it,
 * and fills the SubtreeCopy with nodes, captions and offsets of user bytes into the shared input.
 * Both walks need the nodes in depth-first order, each node's Children count giving how many
 * records nest inside its base chunk.
 */
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/TreeStream.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

namespace vtree {

namespace {

// These values are the type word of each chunk header; inside a record the reader steps over any
// other type.
enum ChunkType : std::int32_t { AnchorChunk = 1, BaseChunk = 2, CaptionChunk = 3, UserChunk = 4 };
constexpr qsizetype chunkHeaderSize = 8;
// Version 2 base fields: child count 4, height 4, states 4, align 1, check state 1, check type 1
// and a zero word 4, so 19 bytes.
constexpr qsizetype baseFieldsV2 = 19;
// Version 1 base fields: child count 4, height 4, a one-byte state set, then align, check state
// and check type, so 12 bytes.
constexpr qsizetype baseFieldsV1 = 12;
// Word 3 is the stream version; the reader compares words 0, 1, 2 and 5 against this table.
constexpr std::uint16_t signature[6] = {0x2045, 0x004C, 0x0054, treeStreamVersion, 0x0020, 0x2046};

// Writes into bytes made room for beforehand, at a running position.
class RecordWriter {
public:
    // The puts write through a raw pointer without checking room, so Size must cover every later
    // put exactly; full() confirms that once writing ends.
    RecordWriter(QByteArray &out, qsizetype size) : m_out(out), m_at(out.size())
    {
        // Room grows by half at least: records written subtree by subtree
        // are not moved again and again.
        const qsizetype need = out.size() + size;
        // For example, with capacity 1000 and need 1100, room for 1500 is reserved.
        if (need > out.capacity())
            out.reserve(std::max(need, out.capacity() + out.capacity() / 2));
        out.resize(need);
        // The pointer is taken only after the resize, since reserving or resizing may move the
        // bytes.
        m_data = out.data();
    }

    void put32(std::uint32_t value)
    {
        qToLittleEndian(value, m_data + m_at);
        m_at += 4;
    }
    void put8(std::uint8_t value) { m_data[m_at++] = static_cast<char>(value); }
    void put(const char *bytes, qsizetype size)
    {
        std::memcpy(m_data + m_at, bytes, static_cast<std::size_t>(size));
        m_at += size;
    }
    void put16s(const QString &text)
    {
        for (QChar c : text) {
            qToLittleEndian(c.unicode(), m_data + m_at);
            m_at += 2;
        }
    }

    // The size word is written as zero and filled in by closeChunk; the returned position is the
    // header's start.
    qsizetype openChunk(ChunkType type)
    {
        const qsizetype at = m_at;
        put32(static_cast<std::uint32_t>(type));
        put32(0);
        return at;
    }
    void closeChunk(qsizetype at)
    {
        // The size counts only what follows the 8-byte header. A base chunk opened at 100 with no
        // children ends at 127, so it stores 127 - 100 - 8 = 19. Chunks close in the reverse order
        // of opening, so nested chunks are counted in the outer sizes.
        qToLittleEndian(static_cast<std::uint32_t>(m_at - at - chunkHeaderSize), m_data + at + 4);
    }

    // Always the version 2 layout: all 32 state bits and a trailing zero word.
    void writeBaseFields(const CapturedNode &node)
    {
        put32(node.Children);
        put32(node.NodeHeight);
        put32(node.States.bits());
        put8(node.Align);
        put8(static_cast<std::uint8_t>(node.CheckState));
        put8(static_cast<std::uint8_t>(node.CheckType));
        put32(0);
    }

    bool full() const { return m_at == m_out.size(); }

private:
    QByteArray &m_out;
    char *m_data = nullptr;
    qsizetype m_at;
};

// The caller must already know four bytes are there.
std::uint32_t get32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

// Reads the base chunk's fields; check values outside their ranges are refused.
void readBaseFields(const QByteArray &bytes, qsizetype at, int version, CapturedNode &node)
{
    node.HasBase = true;
    node.Children = get32(bytes, at);
    node.NodeHeight = get32(bytes, at + 4);
    qsizetype tail = at + 8;
    if (version >= 2) {
        node.States = TLazyNodeStates::fromBits(get32(bytes, at + 8));
        tail = at + 12;
    } else {
        const auto old = static_cast<std::uint8_t>(bytes[at + 8]);
        node.States = TLazyNodeStates::fromBits(old) + TLazyNodeState::vsVisible;
        if (old & 0x80)
            node.States += TLazyNodeState::vsSelected;
        tail = at + 9;
    }
    node.Align = static_cast<std::uint8_t>(bytes[tail]);
    const auto checkState = static_cast<std::uint8_t>(bytes[tail + 1]);
    const auto checkType = static_cast<std::uint8_t>(bytes[tail + 2]);
    // Values past csMixedDisabled or ctButton raise a format error rather than being cast.
    if (checkState > static_cast<std::uint8_t>(TCheckState::csMixedDisabled)
        || checkType > static_cast<std::uint8_t>(TCheckType::ctButton))
        RaiseTreeError(errStreamFormat);
    node.CheckState = static_cast<TCheckState>(checkState);
    node.CheckType = static_cast<TCheckType>(checkType);
}

// A chunk header at Pos: its type and the end of its content.
struct ChunkHeader {
    std::int32_t type;
    qsizetype end;
};

// The chunk must end by Limit, the end of what holds it, else Past is
// raised: a chunk that runs past the end of its record (or of the base chunk
// holding it) is data after the node's end, what a reader that steps over it
// finds once it has, wherever the bytes end.
ChunkHeader readChunkHeader(const QByteArray &bytes, qsizetype pos, qsizetype limit, TreeErrorCode past)
{
    // Fewer than 8 bytes remain, so no header fits.
    if (bytes.size() - pos < chunkHeaderSize)
        RaiseTreeError(errStreamTooShort);
    const auto type = static_cast<std::int32_t>(get32(bytes, pos));
    const auto size = static_cast<std::int32_t>(get32(bytes, pos + 4));
    // A size word with its top bit set reads as negative and is refused here.
    if (size < 0)
        RaiseTreeError(errStreamTooShort);
    // For example, a header at 20 with size 30 ends at 58; a limit of 50 raises Past.
    const qsizetype end = pos + chunkHeaderSize + size;
    if (end > limit)
        RaiseTreeError(past);
    return {type, end};
}

} // namespace

// Twelve bytes: the six signature words, each little-endian.
QByteArray treeStreamHeader()
{
    QByteArray out;
    for (std::uint16_t word : signature) {
        char bytes[2];
        qToLittleEndian(word, bytes);
        out.append(bytes, 2);
    }
    return out;
}

int readTreeStreamHeader(const QByteArray &bytes, qsizetype pos)
{
    if (bytes.size() - pos < treeStreamHeaderSize)
        RaiseTreeError(errStreamTooShort);
    auto word = [&](int index) { return qFromLittleEndian<std::uint16_t>(bytes.constData() + pos + 2 * index); };
    // Word 3, the version, is read but not compared, so any version up to treeStreamVersion
    // passes, zero included.
    for (int index : {0, 1, 2, 5})
        if (word(index) != signature[index])
            RaiseTreeError(errStreamFormat);
    if (word(3) > treeStreamVersion)
        RaiseTreeError(errStreamVersion);
    return word(3);
}

void writeNodeRecords(const SubtreeCopy &copy, QByteArray &out)
{
    // Where a node's anchor and base headers sit, its index in Copy.nodes, and how many of its
    // children are still to be written.
    struct Open {
        qsizetype anchor, base;
        std::size_t record;
        std::uint32_t left;
    };
    std::vector<Open> open;
    // The size is known before writing: the bytes grow once.
    qsizetype size = 0;
    // Per node: anchor and base headers 16, fields 19, plus 8 and 2 per UTF-16 unit for a caption,
    // plus 8 and the size for user bytes. A node with a 5-unit caption and no user bytes takes 16
    // + 19 + 18 = 53.
    for (const CapturedNode &node : copy.nodes)
        size += 2 * chunkHeaderSize + baseFieldsV2
                + (node.Caption >= 0 ? chunkHeaderSize + 2 * copy.caption(node)->size() : 0)
                + (node.UserSize > 0 ? chunkHeaderSize + node.UserSize : 0);
    RecordWriter w(out, size);
    std::size_t next = 0;
    // Takes the next node in order; its children's records are written while its base chunk is
    // still open.
    auto start = [&] {
        const CapturedNode &node = copy.nodes[next];
        const qsizetype anchor = w.openChunk(AnchorChunk);
        const qsizetype base = w.openChunk(BaseChunk);
        w.writeBaseFields(node);
        open.push_back({anchor, base, next++, node.Children});
    };
    while (next < copy.nodes.size()) {
        start();
        while (!open.empty()) {
            // Each remaining child opens right here, so it nests inside its parent's base chunk.
            if (open.back().left > 0) {
                --open.back().left;
                start();
                continue;
            }
            // With every child written, the base chunk closes. Caption and user chunks follow
            // inside the anchor, and then the anchor closes.
            const Open done = open.back();
            open.pop_back();
            w.closeChunk(done.base);
            const CapturedNode &node = copy.nodes[done.record];
            if (const QString *caption = copy.caption(node)) {
                const qsizetype at = w.openChunk(CaptionChunk);
                w.put16s(*caption);
                w.closeChunk(at);
            }
            if (node.UserSize > 0) {
                const qsizetype at = w.openChunk(UserChunk);
                const QByteArrayView user = copy.user(node);
                w.put(user.data(), user.size());
                w.closeChunk(at);
            }
            w.closeChunk(done.anchor);
        }
    }
    // Fails when the sizing pass and the writes disagree.
    Q_ASSERT(w.full());
}

qsizetype readNodeRecords(const QByteArray &bytes, qsizetype pos, int version, std::int64_t maxCount, SubtreeCopy &copy)
{
    const qsizetype fieldSize = version >= 2 ? baseFieldsV2 : baseFieldsV1;
    struct Open {
        qsizetype anchorEnd;
        // anchorEnd bounds the whole record; left counts the children still expected in the base
        // chunk.
        qsizetype baseEnd; // inside the base chunk's children while not -1
        std::size_t record;
        std::uint32_t left;
    };
    std::vector<Open> open;
    // The copy shares the input, so UserAt offsets point into it and no user bytes are copied.
    copy.userData = bytes;
    // Records take their anchor and base chunks at least, but for ones
    // made by hand: room for as many as the bytes hold.
    copy.reserveMore(static_cast<std::size_t>((bytes.size() - pos) / (2 * chunkHeaderSize + fieldSize)));
    // A top record must end by the end of the bytes; a child record must end by its parent's base
    // chunk and raises errDataAfterNodeEnd otherwise. The node starts without a base, and baseEnd
    // is -1 until one is read.
    auto startRecord = [&](qsizetype limit, TreeErrorCode past) {
        const ChunkHeader anchor = readChunkHeader(bytes, pos, limit, past);
        if (anchor.type != AnchorChunk)
            RaiseTreeError(errAnchorChunkMissing);
        pos += chunkHeaderSize;
        CapturedNode node;
        node.HasBase = false;
        copy.nodes.push_back(node);
        open.push_back({anchor.end, -1, copy.nodes.size() - 1, 0});
    };

    // Stops when the bytes end or MaxCount top records are read. tops keeps the index of each top
    // record's node.
    for (std::int64_t count = 0; pos < bytes.size() && (maxCount < 0 || count < maxCount); ++count) {
        copy.tops.push_back(copy.nodes.size());
        startRecord(bytes.size(), errStreamTooShort);
        while (!open.empty()) {
            const std::size_t top = open.size() - 1;
            if (open[top].baseEnd >= 0) {
                if (open[top].left > 0) {
                    // A child is still counted, but the base chunk has ended.
                    if (pos >= open[top].baseEnd)
                        RaiseTreeError(errStreamTooShort); // fewer children than counted
                    --open[top].left;
                    startRecord(open[top].baseEnd, errDataAfterNodeEnd);
                    continue;
                }
                // Every counted child is read, but the base chunk still has bytes left.
                if (pos != open[top].baseEnd)
                    RaiseTreeError(errDataAfterNodeEnd); // more than counted
                open[top].baseEnd = -1;
            }
            // The record ends exactly at its anchor's end and is closed; its parent, if any,
            // resumes counting children.
            if (pos == open[top].anchorEnd) {
                open.pop_back();
                continue;
            }
            if (open[top].anchorEnd - pos < chunkHeaderSize)
                RaiseTreeError(errDataAfterNodeEnd);
            const ChunkHeader chunk = readChunkHeader(bytes, pos, open[top].anchorEnd, errDataAfterNodeEnd);
            const qsizetype content = pos + chunkHeaderSize;
            CapturedNode &node = copy.nodes[open[top].record];
            // The position moves past the whole chunk; for a base chunk it is set back to just
            // after the fields, so that the children inside are read next.
            pos = chunk.end;
            switch (chunk.type) {
            case BaseChunk:
                // A second base chunk in one record is refused; a record with none is accepted.
                if (node.HasBase)
                    RaiseTreeError(errStreamFormat);
                if (chunk.end - content < fieldSize)
                    RaiseTreeError(errStreamTooShort);
                readBaseFields(bytes, content, version, node);
                pos = content + fieldSize;
                open[top].baseEnd = chunk.end;
                open[top].left = node.Children;
                break;
            case CaptionChunk: {
                const qsizetype size = chunk.end - content;
                // Captions are UTF-16 units, so an odd byte count is refused.
                if (size % 2 != 0)
                    RaiseTreeError(errStreamFormat);
                QString caption(size / 2, Qt::Uninitialized);
                for (qsizetype i = 0; i < size / 2; ++i)
                    caption[i] = QChar(qFromLittleEndian<std::uint16_t>(bytes.constData() + content + 2 * i));
                node.Caption = static_cast<std::int32_t>(copy.captions.size());
                copy.captions.push_back(caption);
                break;
            }
            case UserChunk:
                // Only the offset and size are kept; the bytes stay in the shared input.
                node.UserAt = content;
                node.UserSize = static_cast<std::uint32_t>(chunk.end - content);
                break;
            default:
                break; // unknown chunks are skipped
            }
        }
    }
    // readStream seeks the stream to this position, so trailing bytes stay unread.
    return pos;
}

} // namespace vtree
