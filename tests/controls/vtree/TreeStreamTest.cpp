// The tree stream: its exact bytes, trees saved and loaded back (also into
// another tree and through a file), old versions, and a table of damaged
// streams that must each fail with their error and leave the tree alone.
#include "TreeFixture.h"

#include "controls/vtree/NodeAllocator.h"
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/TreeStream.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace vtreetest {
namespace {

using enum TCheckState;
using enum TCheckType;

// Nodes carry a 32-bit value that travels in their user chunk.
struct ValueTree {
    TestTree tree;
    ValueTree()
    {
        tree.SetNodeDataSize(sizeof(std::int32_t));
        addOption(tree, TLTSelectionOption::toMultiSelect);
        // A zero value writes nothing, so that node's record gets no user chunk, as the
        // record-size test checks.
        tree.OnSaveNode = [this](TBaseLazyTree *, PLazyNode node, QIODevice *stream) {
            const std::int32_t value = *tree.GetNodeData<std::int32_t>(node);
            if (value != 0)
                stream->write(reinterpret_cast<const char *>(&value), sizeof value);
        };
        tree.OnLoadNode = [this](TBaseLazyTree *, PLazyNode node, QIODevice *stream) {
            // Reads straight into the node's data; the stream it gets holds only this node's
            // chunk, as TheLoadEventReadsOnlyItsChunk checks.
            stream->read(reinterpret_cast<char *>(tree.GetNodeData<std::int32_t>(node)), sizeof(std::int32_t));
        };
    }
    PLazyNode add(PLazyNode parent, std::int32_t value)
    {
        PLazyNode node = tree.AddChild(parent);
        *tree.GetNodeData<std::int32_t>(node) = value;
        return node;
    }
    // Nil saves the whole tree; a node saves itself with its subtree as the only top-level record.
    QByteArray save(PLazyNode node = nullptr)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        tree.SaveToStream(buffer, node);
        return bytes;
    }
    void load(const QByteArray &bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        tree.LoadFromStream(buffer);
    }
    // One line per node: where it is and everything a stream keeps of it.
    std::vector<std::string> dump()
    {
        std::vector<std::string> lines;
        // Walks every node in tree order without initialising it. States lose unsavedStates before
        // masking, so only states a stream keeps are compared.
        for (PLazyNode node = tree.GetFirstNoInit(); node; node = tree.GetNextNoInit(node))
            lines.push_back(QStringLiteral("%1 s%2 h%3 a%4 c%5/%6 v%7")
                                .arg(path(node))
                                .arg((node->States - unsavedStates).bits() & 0x1FFF)
                                .arg(node->NodeHeight)
                                .arg(node->Align)
                                .arg(int(node->CheckState))
                                .arg(int(node->CheckType))
                                .arg(*tree.GetNodeData<std::int32_t>(node))
                                .toStdString());
        return lines;
    }
};

// Builds top-level a (1), expanded, whose children are b and a node of 0 without a user chunk. b
// holds 2, is aligned at 10, is selected, and has a child of 3. Top-level c holds -7 and is a
// mixed tri-state box, 31 high and disabled.
void fillSample(ValueTree &t)
{
    PLazyNode a = t.add(nullptr, 1);
    PLazyNode b = t.add(a, 2);
    t.add(b, 3);
    t.add(a, 0);
    PLazyNode c = t.add(nullptr, -7);
    c->CheckType = ctTriStateCheckBox;
    c->CheckState = csMixedNormal;
    t.tree.SetNodeHeight(c, 31);
    t.tree.SetVerticalAlignment(b, 10);
    t.tree.SetExpanded(a, true);
    t.tree.SetSelected(b, true);
    t.tree.SetDisabled(c, true);
}

std::uint32_t le32(const QByteArray &bytes, qsizetype at)
{
    // Reads a little-endian 32-bit value at a byte offset; the caller keeps at + 4 within the
    // bytes.
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

TEST(TreeStream, AnEmptyTreeIsItsHeaderAndACountOfNothing)
{
    ValueTree t;
    const QByteArray bytes = t.save();
    // Sixteen bytes: the twelve-byte header and a count of zero.
    EXPECT_EQ(bytes.toHex().toStdString(), "45204c00540002002000462000000000");
    t.add(nullptr, 5);
    // Loading the empty stream removes the node just added.
    t.load(bytes);
    EXPECT_TRUE(t.tree.IsEmpty());
}

// The hidden root is never handed out: given as the node to save, the tree
// saves what it holds, its top-level nodes.
TEST(TreeStream, SavingTheHiddenRootSavesTheWholeTree)
{
    ValueTree t;
    fillSample(t);
    std::vector<std::string> saved;
    t.tree.OnSaveNode = [&](TBaseLazyTree *, PLazyNode node, QIODevice *) {
        saved.push_back(path(node).toStdString());
    };
    const QByteArray whole = t.save();
    const std::vector<std::string> wholeSaved = saved;
    saved.clear();
    // Same bytes and the same OnSaveNode sequence as saving with nil.
    EXPECT_EQ(t.save(t.tree.RootNode()), whole);
    EXPECT_EQ(saved, wholeSaved);
}

TEST(TreeStream, ANodeRecordIsAnchorBaseAndUserChunk)
{
    ValueTree t;
    PLazyNode node = t.add(nullptr, 0x01020304);
    node->CheckType = ctCheckBox;
    node->CheckState = csCheckedNormal;
    const QByteArray bytes = t.save();
    // 16 bytes of header and count, 8 of anchor header, 8 of base header, 19 of base fields, 8 of
    // user header and the 4-byte value: 63 in all.
    ASSERT_EQ(bytes.size(), 16 + 8 + 8 + 19 + 8 + 4);
    EXPECT_EQ(le32(bytes, 12), 1u) << "count";
    EXPECT_EQ(le32(bytes, 16), 1u) << "anchor";
    // The anchor's size covers everything after its own header: 8 + 19 + 8 + 4 = 39.
    EXPECT_EQ(le32(bytes, 20), 8u + 19 + 8 + 4);
    EXPECT_EQ(le32(bytes, 24), 2u) << "base";
    EXPECT_EQ(le32(bytes, 28), 19u);
    EXPECT_EQ(bytes.mid(32, 19).toHex().toStdString(),
              std::string("00000000" // children
                          "12000000" // height
                          "81000000" // initialised and visible; touched data is bookkeeping
                          "32"
                          "02"
                          "02"
                          "00000000"));
    // The user chunk starts right after the fields, at 32 + 19 = 51, and its value sits at 59.
    EXPECT_EQ(le32(bytes, 51), 4u) << "user";
    EXPECT_EQ(le32(bytes, 55), 4u);
    EXPECT_EQ(le32(bytes, 59), 0x01020304u);

    *t.tree.GetNodeData<std::int32_t>(node) = 0;
    // Without the 12-byte user chunk, the stream is 51 bytes.
    EXPECT_EQ(t.save().size(), 16 + 8 + 8 + 19) << "nothing written, no user chunk";
}

TEST(TreeStream, ASavedTreeLoadsBackTheSameIntoAnyTreeAndThroughAFile)
{
    ValueTree source;
    fillSample(source);
    const QByteArray bytes = source.save(); // initialises every node first
    const std::vector<std::string> expected = source.dump();

    ValueTree target;
    // The node already in the target must be replaced, not kept.
    target.add(nullptr, 99);
    int copied = 0, loadedTree = 0;
    target.tree.OnNodeCopied = [&](TBaseLazyTree *, PLazyNode node) {
        // A whole-tree load reports one copy, naming no node.
        EXPECT_EQ(node, nullptr);
        ++copied;
    };
    target.tree.OnLoadTree = [&](TBaseLazyTree *, QIODevice *) { ++loadedTree; };
    target.load(bytes);
    EXPECT_EQ(target.dump(), expected);
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(loadedTree, 1);
    EXPECT_EQ(target.tree.SelectedCount(), 1u);
    expectConsistent(target.tree);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tree.bin"));
    source.tree.SaveToFile(file);
    source.tree.Clear();
    source.tree.LoadFromFile(file);
    EXPECT_EQ(source.dump(), expected);
    // Saving into a directory that does not exist fails with platform::Error.
    EXPECT_THROW(source.tree.SaveToFile(dir.filePath(QStringLiteral("missing/tree.bin"))), platform::Error);

    // A save that fails on the way leaves the file it would have replaced.
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray kept = before.readAll();
    before.close();
    source.tree.Clear();
    // Clearing first means a completed save would change the file. The handler then throws
    // mid-save, and the old bytes must remain with no leftover file.
    source.tree.OnSaveTree = [](TBaseLazyTree *, QIODevice *) { throw platform::Error(QStringLiteral("disk gone")); };
    EXPECT_THROW(source.tree.SaveToFile(file), platform::Error);
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), kept);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("tree.bin")});
}

// A tree larger than the pieces a save writes at a time, read from a buffer
// at its start (whose bytes are shared), after other bytes, and from a
// device of another kind: the same nodes, and each stream left right after
// the records.
TEST(TreeStream, ALargeTreeReadsTheSameFromEveryKindOfDevice)
{
    ValueTree source;
    // 12000 top-level nodes plus a child for every fiftieth (240 children), enough to pass 512
    // KiB.
    for (std::int32_t i = 0; i < 12000; ++i) {
        PLazyNode top = source.add(nullptr, i + 1);
        if (i % 50 == 0)
            source.add(top, -i);
    }
    const QByteArray bytes = source.save();
    ASSERT_GT(bytes.size(), 2 * 256 * 1024) << "written in several pieces";
    const std::vector<std::string> expected = source.dump();
    const QByteArray tail("after");

    struct Case {
        const char *name;
        QByteArray before;
    };
    // Each buffer is positioned past a prefix. The load must start there and stop exactly after
    // the records, leaving the trailing bytes unread.
    for (const Case &c : {Case{"at the start", {}}, Case{"after other bytes", QByteArray("xyz")}}) {
        SCOPED_TRACE(c.name);
        ValueTree target;
        QBuffer buffer;
        buffer.setData(c.before + bytes + tail);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(c.before.size());
        target.tree.LoadFromStream(buffer);
        EXPECT_EQ(target.dump(), expected);
        EXPECT_EQ(buffer.pos(), c.before.size() + bytes.size());
        EXPECT_EQ(buffer.readAll(), tail);
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("tree.bin")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(bytes + tail);
    // Written and rewound in one ReadWrite file, so LoadFromStream reads a QFile instead of a
    // QBuffer.
    file.seek(0);
    ValueTree fromFile;
    fromFile.tree.LoadFromStream(file);
    EXPECT_EQ(fromFile.dump(), expected);
    EXPECT_EQ(file.readAll(), tail);
    expectConsistent(fromFile.tree);
}

// Loading over a tree reuses the memory of the nodes it clears and gives
// back what the loaded tree does not take: as much as the same tree loaded
// into a new one, whether the stream is smaller or larger.
TEST(TreeStream, ALoadReusesTheClearedNodesMemoryAndKeepsNoMore)
{
    ValueTree small, large;
    for (std::int32_t i = 0; i < 10; ++i)
        small.add(nullptr, i + 1);
    for (std::int32_t i = 0; i < 6000; ++i)
        large.add(nullptr, -i - 1);
    const QByteArray smallBytes = small.save(), largeBytes = large.save();
    for (const QByteArray *bytes : {&smallBytes, &largeBytes}) {
        ValueTree fresh;
        fresh.load(*bytes);
        ValueTree reused;
        // 3000 nodes to clear first: more than the small stream holds and fewer than the large
        // one.
        for (std::int32_t i = 0; i < 3000; ++i)
            reused.add(nullptr, 7);
        reused.load(*bytes);
        EXPECT_EQ(reused.dump(), fresh.dump());
        // Reserved bytes must equal those of a fresh load. Surplus blocks are released for the
        // small stream, and nothing extra is kept for the large one.
        EXPECT_EQ(reused.tree.Allocator().reservedBytes(), fresh.tree.Allocator().reservedBytes());
        expectConsistent(reused.tree);
        reused.tree.Clear();
        EXPECT_EQ(reused.tree.Allocator().reservedBytes(), 0u) << "an empty tree still gives its blocks back";
    }
}

TEST(TreeStream, ASubtreeAddsUnderATargetAndSelectionNeedsMultiSelect)
{
    ValueTree source;
    fillSample(source);
    PLazyNode a = source.tree.GetFirstNoInit();
    const QByteArray bytes = source.save(a);
    // A subtree save holds one top-level record.
    EXPECT_EQ(le32(bytes, 12), 1u);

    for (bool multi : {true, false}) {
        ValueTree target;
        if (!multi)
            target.tree.TreeOptions().SetSelectionOptions({});
        PLazyNode under = target.add(nullptr, 50);
        PLazyNode copiedTo = nullptr;
        target.tree.OnNodeCopied = [&](TBaseLazyTree *, PLazyNode node) { copiedTo = node; };
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        target.tree.AddFromStream(buffer, under);
        // OnNodeCopied names the node the stream was added under.
        EXPECT_EQ(copiedTo, under);
        EXPECT_EQ(under->ChildCount, 1u);
        // under's only child is the copy of a, whose first child carries b's value 2.
        EXPECT_EQ(*target.tree.GetNodeData<std::int32_t>(under->FirstChild->FirstChild), 2);
        // The saved selection of b survives only with multi-select.
        EXPECT_EQ(target.tree.SelectedCount(), multi ? 1u : 0u);
        EXPECT_EQ(target.tree.Selected(under->FirstChild->FirstChild), multi);
        expectConsistent(target.tree);
    }
}

TEST(TreeStream, ANodeNeverInitialisedIsSavedWithoutItsChildren)
{
    ValueTree t;
    t.tree.TreeOptions().SetMiscOptions(t.tree.TreeOptions().MiscOptions() - TLTMiscOption::toInitOnSave);
    t.tree.SetRootNodeCount(1);
    PLazyNode node = t.tree.GetFirstNoInit();
    t.tree.SetChildCount(node, 3);
    // Three children exist but the node is marked uninitialised, so its record claims none and
    // none are written.
    node->States.exclude(vsInitialized);
    const QByteArray bytes = t.save();
    // Offset 32 is the top node's child count.
    EXPECT_EQ(le32(bytes, 32), 0u) << "the count says what follows";
    t.load(bytes);
    // Only the hidden root and the one node come back.
    EXPECT_EQ(t.tree.RootNode()->TotalCount, 2u);
}

TEST(TreeStream, OnlyStatesThatBelongInAFileAreTaken)
{
    ValueTree t;
    t.add(nullptr, 0);
    QByteArray bytes = t.save();
    // Offset 40 is the states word: the fields start at 32, after which come 4 bytes of child
    // count and 4 of height. Every bit is set.
    qToLittleEndian<std::uint32_t>(0xFFFFFFFFu, bytes.data() + 40);
    t.load(bytes);
    PLazyNode node = t.tree.GetFirstNoInit();
    // Every state outside this list is dropped on load.
    EXPECT_EQ(node->States, (TLazyNodeStates{vsInitialized, vsExpanded, vsHasChildren, vsVisible, vsSelected,
                                             vsDisabled, vsMultiline, vsFiltered, vsAllChildrenHidden}));
    expectConsistent(t.tree);
}

TEST(TreeStream, AParentOfHiddenChildrenStaysWithoutItsButtonWhereverItGoes)
{
    // Each way takes a parent from source into target and returns the node that landed there.
    const struct {
        const char *way;
        std::function<PLazyNode(ValueTree &, PLazyNode, ValueTree &)> take;
    } ways[] = {
        {"saved and loaded",
         [](ValueTree &source, PLazyNode, ValueTree &target) {
             target.load(source.save());
             return target.tree.GetFirstNoInit();
         }},
        {"added from a stream",
         [](ValueTree &source, PLazyNode, ValueTree &target) {
             QBuffer buffer;
             buffer.setData(source.save());
             buffer.open(QIODevice::ReadOnly);
             target.tree.AddFromStream(buffer, nullptr);
             return target.tree.GetFirstNoInit();
         }},
        {"copied", [](ValueTree &source, PLazyNode parent,
                      ValueTree &target) { return source.tree.CopyTo(parent, target.tree, amAddChildLast, false); }},
        {"moved",
         [](ValueTree &source, PLazyNode parent, ValueTree &target) {
             source.tree.MoveTo(parent, target.tree, amAddChildLast, false);
             return target.tree.GetFirstNoInit();
         }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        ValueTree source, target;
        PLazyNode parent = source.add(nullptr, 1);
        // Hiding the parent's only child sets vsAllChildrenHidden on the parent.
        source.tree.SetVisible(source.add(parent, 2), false);
        ASSERT_TRUE(parent->States.contains(vsAllChildrenHidden));
        PLazyNode taken = w.take(source, parent, target);
        ASSERT_NE(taken, nullptr);
        EXPECT_TRUE(taken->States.contains(vsAllChildrenHidden));
        expectConsistent(target.tree);
    }
}

TEST(TreeStream, TheLoadEventReadsOnlyItsChunk)
{
    ValueTree source;
    source.add(nullptr, 1);
    source.add(nullptr, 2);
    const QByteArray bytes = source.save();
    ValueTree target;
    QByteArray seen;
    target.tree.OnLoadNode = [&](TBaseLazyTree *, PLazyNode, QIODevice *stream) { seen += stream->readAll(); };
    target.load(bytes);
    // Each call saw only its own four bytes, the values 1 and 2 in order, and nothing of the next
    // record.
    EXPECT_EQ(seen.toHex(), "0100000002000000");
}

TEST(TreeStream, AVersionOneStreamHasNoCountAndAByteOfStates)
{
    QByteArray bytes = treeStreamHeader();
    // The version word at offset 6 becomes 1. No count follows the header, so records come
    // straight after it.
    qToLittleEndian<std::uint16_t>(1, bytes.data() + 6);
    // Two 28-byte records that differ only in their states byte; only the second is expected to
    // load selected.
    for (std::uint8_t states : {0x01, 0x81}) {
        const char record[] = {
            1,  0, 0, 0, 20, 0, 0, 0, 2, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 0, static_cast<char>(states),
            50, 0, 0};
        bytes.append(record, sizeof record);
    }
    ValueTree t;
    t.load(bytes);
    ASSERT_EQ(t.tree.RootNodeCount(), 2u);
    EXPECT_EQ(t.tree.GetFirstNoInit()->NodeHeight, 25);
    EXPECT_TRUE(t.tree.GetFirstNoInit()->States.contains(vsVisible));
    EXPECT_FALSE(t.tree.Selected(t.tree.GetFirstNoInit()));
    EXPECT_TRUE(t.tree.Selected(t.tree.GetLastNoInit()));
}

TEST(TreeStream, DeepNestingReadsWithoutRecursion)
{
    // Each level is an anchor around a base with one child: 35 bytes.
    constexpr std::uint32_t depth = 10000, level = 8 + 8 + 19;
    QByteArray bytes = treeStreamHeader();
    bytes.append("\1\0\0\0", 4);
    auto put = [&](std::uint32_t value) {
        char le[4];
        qToLittleEndian(value, le);
        bytes.append(le, 4);
    };
    for (std::uint32_t i = 0; i < depth; ++i) {
        // Each anchor must cover every deeper level. For level i of 10000 the record is (10000 -
        // i) * 35 bytes, so the outermost anchor and base sizes are 349992 and 349984, and the
        // innermost are 27 and 19.
        const std::uint32_t record = (depth - i) * level;
        put(1);
        put(record - 8);
        put(2);
        put(record - 16);
        // Every level claims one child except the innermost.
        put(i + 1 < depth ? 1 : 0); // children
        put(18);
        put(1); // initialised
        bytes.append(QByteArray("\x32\0\0\0\0\0\0", 7));
    }
    ValueTree t;
    t.load(bytes);
    // 10000 nodes plus the hidden root.
    EXPECT_EQ(t.tree.RootNode()->TotalCount, depth + 1);
}

// A valid stream of one node with one child, whose bytes the cases damage.
QByteArray sampleWithChild()
{
    ValueTree t;
    // A node of 7 holding one node of 8.
    t.add(t.add(nullptr, 7), 8);
    return t.save();
}

TEST(TreeStream, DamagedStreamsFailWithTheirErrorAndChangeNothing)
{
    const QByteArray good = sampleWithChild();
    // Layout: header 0-11, count 12, anchor 16 (size 20), base 24 (size 28),
    // fields 32, child anchor 51, child base 59, child fields 67, child user
    // 86, parent user 98.
    struct Case {
        const char *name;
        std::function<QByteArray()> bytes;
        int error;
    };
    // Copies the good bytes with one little-endian word replaced at the given offset.
    auto with32 = [&](qsizetype at, std::uint32_t value) {
        QByteArray bytes = good;
        qToLittleEndian(value, bytes.data() + at);
        return bytes;
    };
    // Each case damages the good stream in one place. Where a size grows, zero bytes are sometimes
    // appended so the stream itself stays long enough. The failure must then come from the
    // enclosing anchor or base, as with the user chunk size at 102.
    const Case cases[] = {
        {"eleven bytes", [&] { return good.left(11); }, errStreamTooShort},
        {"no count", [&] { return good.left(14); }, errStreamTooShort},
        {"other signature", [&] { return with32(0, 0x004C2046); }, errStreamFormat},
        {"last signature word",
         [&] {
             QByteArray b = good;
             // Zeroes byte 10, inside the header's signature.
             b[10] = 0;
             return b;
         },
         errStreamFormat},
        {"version 3",
         [&] {
             QByteArray b = good;
             // Byte 6 is the version word's low byte, set to 3.
             b[6] = 3;
             return b;
         },
         errStreamVersion},
        {"negative count", [&] { return with32(12, 0x80000000u); }, errStreamFormat},
        {"base instead of anchor", [&] { return with32(16, 2); }, errAnchorChunkMissing},
        {"anchor beyond the bytes", [&] { return with32(20, le32(good, 20) + 1); }, errStreamTooShort},
        {"negative anchor size", [&] { return with32(20, 0xFFFFFFF0u); }, errStreamTooShort},
        {"base beyond its anchor and the bytes", [&] { return with32(28, le32(good, 28) + 16); }, errDataAfterNodeEnd},
        {"a user chunk beyond its anchor", [&] { return with32(102, le32(good, 102) + 4) + QByteArray(4, '\0'); },
         errDataAfterNodeEnd},
        {"base shorter than its fields", [&] { return with32(28, 10); }, errStreamTooShort},
        {"a child too many", [&] { return with32(32, 2); }, errStreamTooShort},
        {"a child not counted", [&] { return with32(32, 0); }, errDataAfterNodeEnd},
        {"check state out of range",
         [&] {
             QByteArray b = good;
             // Offset 45 is the second single byte of the parent's fields (32 + 4 + 4 + 4 + 1),
             // set out of range.
             b[45] = 9;
             return b;
         },
         errStreamFormat},
        {"check type out of range",
         [&] {
             QByteArray b = good;
             // Offset 46, the third single byte, is set to 5.
             b[46] = 5;
             return b;
         },
         errStreamFormat},
        {"a child that is no anchor", [&] { return with32(51, 4); }, errAnchorChunkMissing},
        {"a child beyond its parent's base", [&] { return with32(55, le32(good, 55) + 12); }, errDataAfterNodeEnd},
        {"a second base", [&] { return with32(98, 2); }, errStreamFormat},
        {"a caption of half a code unit",
         [&] {
             // Offset 98 is the parent's user chunk id. It is given id 3 and, at 102, size 3, an
             // odd byte count.
             QByteArray b = with32(98, 3);
             qToLittleEndian<std::uint32_t>(3, b.data() + 102);
             return b;
         },
         errStreamFormat},
        {"a chunk header cut by its anchor",
         [&] {
             // The anchor grows by 4 and 4 zero bytes follow. After the user chunk only 4 bytes
             // then remain inside the anchor, too few for an 8-byte chunk header.
             QByteArray b = with32(20, le32(good, 20) + 4);
             return b + QByteArray(4, '\0');
         },
         errDataAfterNodeEnd},
    };
    // Each case loads over a tree of two nodes. It must throw a tree error, leave the dump
    // unchanged and close any update it opened.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ValueTree t;
        t.add(t.add(nullptr, 1), 2);
        const std::vector<std::string> before = t.dump();
        try {
            t.load(c.bytes());
            ADD_FAILURE() << "loaded";
        } catch (const ELazyTreeError &error) {
            EXPECT_EQ(error.HelpContext(), c.error);
            EXPECT_EQ(QString::fromUtf8(error.what()), treeErrorMessage(static_cast<TreeErrorCode>(c.error)));
        }
        EXPECT_EQ(t.dump(), before);
        EXPECT_EQ(t.tree.UpdateCount(), 0u);
    }
}

TEST(TreeStream, AddingFromAStreamShorterThanItsHeaderIsTheStreamsReadError)
{
    const QByteArray good = sampleWithChild();
    // Empty, and one byte short of the twelve-byte header.
    for (qsizetype size : {0, 11}) {
        SCOPED_TRACE(size);
        ValueTree t;
        t.add(t.add(nullptr, 1), 2);
        const std::vector<std::string> before = t.dump();
        QBuffer buffer;
        buffer.setData(good.left(size));
        buffer.open(QIODevice::ReadOnly);
        try {
            t.tree.AddFromStream(buffer, t.tree.GetFirstNoInit());
            ADD_FAILURE() << "added";
        } catch (const ELazyTreeError &error) {
            ADD_FAILURE() << "the tree's error " << error.HelpContext();
        } catch (const platform::Error &error) {
            // Streams this short must fail with the device's read error, not with a tree error.
            EXPECT_EQ(error.message(), QStringLiteral("Stream read error"));
        }
        EXPECT_EQ(t.dump(), before);
    }
}

TEST(TreeStream, CopiesAndMovesBetweenTreesRaiseTheirEventsAndNameNoFreedNode)
{
    EventLog log; // outlives the trees, whose destruction frees nodes
    ValueTree source, target;
    PLazyNode a = source.add(nullptr, 1);
    source.add(a, 2);
    PLazyNode b = source.add(nullptr, 3);
    source.tree.OnNodeCopying = [&](TBaseLazyTree *, PLazyNode node, PLazyNode to, bool &allowed) {
        log.add("copying", node);
        // Given a tree but no node, the target passed to the event is that tree's hidden root.
        EXPECT_EQ(to, target.tree.RootNode()) << "no target given: the hidden root";
        // Copying is refused for the node holding 3, that is, b.
        allowed = *target.tree.GetNodeData<std::int32_t>(node) != 3;
    };
    source.tree.OnNodeCopied = [&](TBaseLazyTree *, PLazyNode node) { log.add("copied", node); };
    source.tree.OnNodeMoved = [&](TBaseLazyTree *, PLazyNode node) { log.add("moved", node); };
    source.tree.OnFreeNode = [&](TBaseLazyTree *, PLazyNode node) { log.add("freed", node); };
    target.tree.OnStructureChange = [&](TBaseLazyTree *, PLazyNode node, TChangeReason reason) {
        log.add(("target changed " + std::to_string(int(reason))).c_str(), node);
    };
    source.tree.OnStructureChange = [&](TBaseLazyTree *, PLazyNode node, TChangeReason reason) {
        log.add("source changed " + std::to_string(int(reason)) + (node ? " node" : " nil"));
    };

    // A refused copy returns nil and adds nothing.
    EXPECT_EQ(source.tree.CopyTo(b, target.tree, amAddChildLast, false), nullptr) << "refused";
    EXPECT_TRUE(target.tree.IsEmpty());
    PLazyNode copy = source.tree.CopyTo(a, target.tree, amAddChildLast, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*target.tree.GetNodeData<std::int32_t>(copy->FirstChild), 2);
    log.entries.clear();

    source.tree.MoveTo(a, target.tree, amAddChildLast, false);
    EXPECT_EQ(target.tree.RootNodeCount(), 2u);
    EXPECT_EQ(source.tree.RootNodeCount(), 1u);
    // Path 1: the moved node lands after the earlier copy at index 0 in the target.
    EXPECT_EQ(log.entries.front(), "moved 1") << "the new node, raised by the source tree";
    // The source's final structure report names no node.
    EXPECT_EQ(log.entries.back(), "source changed 6 nil");
    expectConsistent(source.tree);
    expectConsistent(target.tree);
}

// A descendant that keeps its nodes' data itself writes it in its save
// step: the step is taken for every node saved, copied or put on the
// clipboard's bytes, with or without an OnSaveNode handler.
TEST(TreeStream, EveryNodeSavedOrCopiedReachesTheOverriddenSaveStep)
{
    struct SavingTree : TestTree {
        int saved = 0;
        // Writes a marker byte into the node's chunk, then runs the base step.
        void NotifySaveNode(PLazyNode Node, QIODevice *Stream) override
        {
            ++saved;
            Stream->write("d", 1);
            TestTree::NotifySaveNode(Node, Stream);
        }
    };
    for (const bool handler : {false, true}) {
        SCOPED_TRACE(handler ? "handler set" : "no handler");
        SavingTree tree;
        if (handler)
            tree.OnSaveNode = [](TBaseLazyTree *, PLazyNode, QIODevice *) {};
        PLazyNode a = tree.AddChild(nullptr);
        tree.AddChild(a);
        tree.AddChild(nullptr);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        tree.SaveToStream(out);
        // Two top-level nodes and a's child make 3.
        EXPECT_EQ(tree.saved, 3) << "every node of the tree";
        TestTree target;
        int loaded = 0;
        target.OnLoadNode = [&](TBaseLazyTree *, PLazyNode, QIODevice *stream) { loaded += stream->readAll() == "d"; };
        tree.CopyTo(a, target, amAddChildLast, false);
        // The copy saves a and its child through the same step: 3 + 2 = 5.
        EXPECT_EQ(tree.saved, 5) << "the copied node and its child";
        // Each copied node's chunk reads back as exactly the marker.
        EXPECT_EQ(loaded, 2) << "what the step wrote travels with the copy";
    }
}

TEST(TreeStream, ACopyIntoAnotherTreeNamesItsSourceWhenReportedAtOnce)
{
    ValueTree source, target;
    PLazyNode a = source.add(nullptr, 1);
    std::vector<std::pair<PLazyNode, TChangeReason>> seen;
    target.tree.OnStructureChange = [&](TBaseLazyTree *, PLazyNode node, TChangeReason reason) {
        seen.emplace_back(node, reason);
    };
    source.tree.CopyTo(a, target.tree, amAddChildLast, false);
    // Reported at once, the copy names a, the source node in the other tree.
    EXPECT_EQ(seen, (std::vector<std::pair<PLazyNode, TChangeReason>>{{a, TChangeReason::crNodeCopied}}));

    // A report that waits names no node of another tree, which may be gone
    // by the time it comes.
    seen.clear();
    // During an update the report waits for EndUpdate.
    target.tree.BeginUpdate();
    source.tree.CopyTo(a, target.tree, amAddChildLast, false);
    // a is deleted before the delayed report arrives.
    source.tree.DeleteNode(a);
    target.tree.EndUpdate();
    EXPECT_EQ(seen, (std::vector<std::pair<PLazyNode, TChangeReason>>{{nullptr, TChangeReason::crNodeCopied}}));
}

TEST(TreeStream, SkippingANodeRecordStepsOverItOrFailsWithItsError)
{
    ValueTree t;
    fillSample(t);
    const QByteArray bytes = t.save();
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // Offset 16 is the first top-level anchor.
        buffer.seek(16);
        t.tree.SkipNodeRecord(buffer);
        // Skipping stops after the anchor's 8-byte header plus its recorded size.
        EXPECT_EQ(buffer.pos(), 16 + 8 + qsizetype(le32(bytes, 20)));
        t.tree.SkipNodeRecord(buffer);
        // fillSample has two top-level nodes, so two skips reach the end.
        EXPECT_TRUE(buffer.atEnd()) << "two top-level records";
    }
    const struct {
        const char *what;
        QByteArray bytes;
        int error;
    } cases[] = {
        {"a base chunk where the anchor belongs", bytes.mid(24), 2005},
        {"a header cut short", bytes.mid(16, 6), 2004},
        {"a record cut short", bytes.left(40).mid(16), 2004},
        {"a negative size", QByteArray::fromHex("01000000ffffffff"), 2004},
    };
    // Each damaged start must fail with its code. The starts are a base chunk at offset 24, 6
    // bytes of an 8-byte header, a record cut at byte 40, and a negative size.
    for (const auto &c : cases) {
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        try {
            t.tree.SkipNodeRecord(buffer);
            ADD_FAILURE() << c.what;
        } catch (const ELazyTreeError &error) {
            EXPECT_EQ(error.HelpContext(), c.error) << c.what;
        }
    }
}

} // namespace
} // namespace vtreetest
