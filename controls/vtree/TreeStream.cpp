// Saving a tree or a subtree to a stream or file and reading it back, into
// the same tree or another one.
#include "controls/vtree/TreeStream.h"
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/TreeNodeStore.h"
#include "platform/AtomicFile.h"
#include "platform/ScopeGuard.h"
#include "platform/StreamWrite.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

namespace vtree {

namespace {
// The rest of the stream, read to its end. A buffer's bytes from its start
// are shared instead of copied.
QByteArray readRest(QIODevice &Stream)
{
    auto *buffer = qobject_cast<QBuffer *>(&Stream);
    if (buffer && buffer->isReadable() && buffer->pos() == 0 && !buffer->isTextModeEnabled()
        && !buffer->isTransactionStarted()) {
        QByteArray all = buffer->data();
        buffer->seek(all.size());
        return all;
    }
    return Stream.readAll();
}
} // namespace

void TBaseLazyTree::SaveToStream(QIODevice &Stream, PLazyNode Node)
{
    const bool whole = !Node || Node == RootNode();
    // The count goes first: the top nodes there are now. Each top node's
    // records go out as soon as they are taken, in pieces of some size, so
    // that neither the whole tree's records nor all its bytes are held.
    const std::int32_t count = whole ? static_cast<std::int32_t>(RootNode()->ChildCount) : 1;
    QByteArray bytes = treeStreamHeader();
    char countBytes[4];
    qToLittleEndian(count, countBytes);
    bytes.append(countBytes, 4);
    constexpr qsizetype piece = 256 * 1024;
    bytes.reserve(piece + piece / 2);
    SubtreeCopy copy;
    auto write = [&](PLazyNode top) {
        copy.clear();
        captureSubtree(top, copy);
        writeNodeRecords(copy, bytes);
        if (bytes.size() >= piece) {
            platform::writeToStream(Stream, bytes);
            bytes.resize(0);
        }
    };
    if (!whole) {
        write(Node);
    } else {
        std::int32_t written = 0;
        for (PLazyNode top = RootNode()->FirstChild; top && written < count; top = top->NextSibling, ++written)
            write(top);
    }
    platform::writeToStream(Stream, bytes);
    platform::finishStreamWrite(Stream);
    if (OnSaveTree)
        OnSaveTree(this, &Stream);
}

// The file is made before the tree is written, so that one that cannot be
// made fails the save before OnSaveTree tells of it; the old file is
// replaced only by a whole new one.
void TBaseLazyTree::SaveToFile(const QString &FileName)
{
    platform::AtomicFileWriter file;
    QString error;
    if (!file.open(FileName, &error))
        throw platform::Error(error);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    if (!file.commit(bytes, &error))
        throw platform::Error(error);
}

// Everything is read and checked before the tree changes; the stream is left
// right after the records read.
void TBaseLazyTree::readStream(QIODevice &Stream, bool replace, PLazyNode Target)
{
    const bool seekable = !Stream.isSequential();
    const qint64 start = Stream.pos();
    const QByteArray bytes = readRest(Stream);
    // Adding reads the header as a stream reads any record it must have
    // whole: a shorter stream is the stream's own read error.
    if (!replace && bytes.size() < treeStreamHeaderSize)
        throw platform::Error(QStringLiteral("Stream read error"));
    const int version = readTreeStreamHeader(bytes, 0);
    qsizetype pos = treeStreamHeaderSize;
    std::int64_t count = -1;
    if (version >= 2) {
        if (bytes.size() - pos < 4)
            RaiseTreeError(errStreamTooShort);
        count = qFromLittleEndian<std::int32_t>(bytes.constData() + pos);
        if (count < 0)
            RaiseTreeError(errStreamFormat);
        pos += 4;
    }
    SubtreeCopy copy;
    pos = readNodeRecords(bytes, pos, version, count, copy);
    if (seekable)
        Stream.seek(start + pos);

    // The nodes cleared make room for the nodes read: their memory is
    // reused, and what the new tree does not take is given back after.
    platform::Finally trim([this] {
        m_store->Allocator.keepSlabsWhenEmpty(false);
        m_store->Allocator.trimUnused();
    });
    if (replace) {
        m_store->Allocator.keepSlabsWhenEmpty(true);
        Clear();
    }
    if (!Target)
        Target = RootNode();
    {
        BeginUpdate();
        platform::Finally end([this] { EndUpdate(); });
        for (std::size_t top : copy.tops) {
            PLazyNode node = AllocateNode();
            LinkNode(node, Target, TLTNodeAttachMode::amAddChildLast, *this);
            rebuildSubtree(node, copy, top);
        }
    }
    NotifyNodeCopied(replace ? nullptr : nodeOrNil(Target));
    if (replace && OnLoadTree)
        OnLoadTree(this, &Stream);
}

void TBaseLazyTree::LoadFromStream(QIODevice &Stream)
{
    if (!IsReadOnly())
        readStream(Stream, true, nullptr);
}

void TBaseLazyTree::AddFromStream(QIODevice &Stream, PLazyNode TargetNode)
{
    if (!IsReadOnly())
        readStream(Stream, false, TargetNode);
}

// Linux has no share modes that keep other writers out of a file: the
// whole file is read at once, before anything of the tree changes.
void TBaseLazyTree::LoadFromFile(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(file.errorString());
    LoadFromStream(file);
}

void TBaseLazyTree::SkipNodeRecord(QIODevice &Stream)
{
    char header[8];
    if (Stream.read(header, sizeof header) != qint64(sizeof header))
        RaiseTreeError(errStreamTooShort);
    if (qFromLittleEndian<std::int32_t>(header) != 1)
        RaiseTreeError(errAnchorChunkMissing);
    const std::int32_t size = qFromLittleEndian<std::int32_t>(header + 4);
    const qint64 end = Stream.pos() + size;
    if (size < 0 || (!Stream.isSequential() && end > Stream.size()))
        RaiseTreeError(errStreamTooShort);
    if (Stream.isSequential()) {
        if (Stream.skip(size) != size)
            RaiseTreeError(errStreamTooShort);
    } else if (!Stream.seek(end))
        RaiseTreeError(errStreamTooShort);
}

} // namespace vtree
