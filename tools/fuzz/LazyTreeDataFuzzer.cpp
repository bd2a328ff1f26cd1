// Feeds the lazy tree pasted or dropped tree data (the byte count and the
// node records) and a tree reference. Pasting either fails with the tree's
// error and leaves the tree as it was, or inserts nodes that save and load
// back to the same bytes; no reference made of outside bytes names a tree.
//
// The first byte chooses where the data lands and how it is made: as the
// bytes that follow, or as node records built from them (children, states,
// check marks, captions, user data and unknown chunks, with now and then a
// size or a count that lies), so that mutations reach the reading of
// records and the building of subtrees and not only the first size check.
#include "TreeBytes.h"
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/TreeDataTransfer.h"
#include "controls/vtree/TreeErrors.h"

#include <QBuffer>
#include <QByteArray>
#include <QMimeData>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>

namespace {

// The bytes a recipe is read from; zeros once they run out.
class Recipe {
public:
    Recipe(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::uint32_t next32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t(next()) << (8 * i);
        return value;
    }
    bool empty() const { return m_at >= m_size; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

void put32(QByteArray &out, std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// A chunk of that type around content; its size lies when the recipe says.
void putChunk(QByteArray &out, std::uint32_t type, const QByteArray &content, Recipe &r)
{
    put32(out, type);
    const std::uint8_t lie = r.next();
    put32(out, lie == 0xFF ? r.next32() : std::uint32_t(content.size()) + (lie == 0xFE ? 1 : 0));
    out.append(content);
}

// One node record with its children, as the tree writes them (anchor chunk:
// base chunk with fields and child records, then caption and user chunks).
void putNode(QByteArray &out, Recipe &r, int depth)
{
    const std::uint8_t shape = r.next();
    const int children = depth < 4 ? shape & 3 : 0;
    QByteArray base;
    put32(base, shape & 0x80 ? r.next32() : std::uint32_t(children));
    put32(base, r.next());           // node height
    put32(base, r.next32());         // states
    base.append(char(r.next()));     // alignment
    base.append(char(r.next() % 8)); // check state, now and then beyond the last
    base.append(char(r.next() % 6)); // check type, likewise
    put32(base, 0);
    for (int i = 0; i < children; ++i)
        putNode(base, r, depth + 1);
    QByteArray anchor;
    putChunk(anchor, 2, base, r);
    if (shape & 0x04) {
        QByteArray caption;
        const int length = r.next() % 24;
        for (int i = 0; i < 2 * length; ++i)
            caption.append(char(r.next()));
        putChunk(anchor, 3, caption.left(caption.size() - (shape & 0x20 ? 1 : 0)), r);
    }
    if (shape & 0x08) {
        QByteArray user;
        const int length = r.next() % 16;
        for (int i = 0; i < length; ++i)
            user.append(char(r.next()));
        putChunk(anchor, 4, user, r);
    }
    if (shape & 0x10)
        putChunk(anchor, 5 + r.next() % 4, QByteArray(r.next() % 8, 'u'), r);
    putChunk(out, 1, anchor, r);
}

QByteArray builtData(Recipe &r)
{
    QByteArray records;
    const int tops = 1 + r.next() % 3;
    for (int i = 0; i < tops && !r.empty(); ++i)
        putNode(records, r, 0);
    QByteArray block;
    const std::uint8_t count = r.next();
    put32(block, count == 0xFF ? r.next32() : std::uint32_t(records.size()) - (count == 0xFE ? 3 : 0));
    return block + records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // Keeps the trees' shared worker thread alive between inputs.
    static vtree::TBaseLazyTree keeper;
    const QByteArray raw(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    if (vtree::treeFromReference(raw))
        std::abort();
    Recipe recipe(data + 1, size - 1);
    const QByteArray bytes = data[0] & 0x80 ? builtData(recipe) : raw;

    vtree::TBaseLazyTree tree;
    tree.SetNodeDataSize(4);
    tree.TreeOptions().SetSelectionOptions(tree.TreeOptions().SelectionOptions()
                                           + vtree::TLTSelectionOption::toMultiSelect);
    tree.OnLoadNode = [](vtree::TBaseLazyTree *, vtree::PLazyNode, QIODevice *stream) { stream->readAll(); };
    vtree::PLazyNode top = tree.AddChild(nullptr);
    tree.AddChild(top);
    const auto mode = static_cast<vtree::TLTNodeAttachMode>(1 + data[0] % 4);
    vtree::PLazyNode target = data[0] & 0x10 ? tree.GetFirstNoInit() : nullptr;
    QMimeData pasted;
    pasted.setData(vtree::treeDataMimeType(), bytes);
    const QByteArray before = savedTree(tree);
    try {
        // Only data that is not there at all goes unread.
        if (tree.ProcessOLEData(nullptr, &pasted, target, mode, false) == bytes.isEmpty())
            std::abort();
    } catch (const vtree::ELazyTreeError &) {
        if (savedTree(tree) != before || tree.UpdateCount() != 0)
            std::abort();
        return 0;
    }
    const QByteArray once = savedTree(tree);
    vtree::TBaseLazyTree again;
    again.SetNodeDataSize(4);
    again.TreeOptions().SetSelectionOptions(tree.TreeOptions().SelectionOptions());
    QBuffer buffer;
    buffer.setData(once);
    buffer.open(QIODevice::ReadOnly);
    again.LoadFromStream(buffer);
    if (savedTree(again) != once)
        std::abort();
    return 0;
}
