// The string tree's text layer: default and event texts, paths, the width
// slot, captions in the stream, restoring a selection by text, and the calls
// the scan dialog makes on its two trees.
#include "TreeFixture.h"

#include "controls/vtree/LazyStringTree.h"
#include "controls/vtree/TreeStream.h"

#include <QtEndian>
#include <map>

namespace vtreetest {
namespace {

// Texts live in a map the events read and write, as an application's data.
struct TextTree {
    // The string tree under test; the two events below connect it to `texts`.
    TLazyStringTree tree;
    std::map<PLazyNode, QString> texts;
    // One entry per OnGetText call, as "normal" or "static" plus the column, so tests can check
    // which texts the tree asked for.
    std::vector<std::string> asked;

    TextTree()
    {
        // Fills `text` only for a normal text of a node with a map entry. For other asks the
        // handler leaves `text` as the tree passed it in.
        tree.OnGetText = [this](TBaseLazyTree *, PLazyNode node, TColumnIndex column, TLSTTextType type,
                                QString &text) {
            asked.push_back((type == TLSTTextType::ttNormal ? "normal " : "static ") + std::to_string(column));
            if (type == TLSTTextType::ttNormal && texts.count(node))
                text = texts[node];
        };
        // The only writer to `texts` besides `add`, so texts that appear after SetText, a load or
        // a copy came through this event.
        tree.OnNewText = [this](TBaseLazyTree *, PLazyNode node, TColumnIndex, const QString &text) {
            texts[node] = text;
        };
    }
    // Stores the caption right after AddChild; OnGetText reads the map only when a text is asked
    // for.
    PLazyNode add(PLazyNode parent, const QString &text)
    {
        PLazyNode node = tree.AddChild(parent);
        texts[node] = text;
        return node;
    }
};

QByteArray saveTree(TBaseLazyTree &tree) { return streamedBytes(tree); }
void loadTree(TBaseLazyTree &tree, const QByteArray &bytes) { loadBytes(tree, bytes); }

TEST(LazyStringTree, TextsComeFromTheEventsOrTheDefault)
{
    TLazyStringTree bare;
    PLazyNode node = bare.AddChild(nullptr);
    // With no events set, GetText gives "Node" and the static text is empty.
    EXPECT_EQ(bare.GetText(node, NoColumn), "Node");
    EXPECT_EQ(bare.GetStaticText(node, NoColumn), "");
    bare.SetDefaultText(QStringLiteral("Item"));
    EXPECT_EQ(bare.GetText(node, 2), "Item");
    // A nil node raises the tree's assertion with this message instead of returning text.
    EXPECT_EQ(assertionOf([&] { bare.GetText(nullptr, 0); }), "Node must not be nil.");

    TextTree t;
    PLazyNode named = t.add(nullptr, QStringLiteral("Slave 5"));
    EXPECT_EQ(t.tree.GetText(named, NoColumn), "Slave 5");
    EXPECT_EQ(t.asked, (std::vector<std::string>{"normal -1", "static -1"})) << "the static text is always asked";

    t.asked.clear();
    // Gives both texts through the event arguments, keyed by the column number.
    t.tree.OnGetCellText = [](TBaseLazyTree *, TLSTGetCellTextEventArgs &E) {
        E.CellText = QStringLiteral("cell %1").arg(E.Column);
        E.StaticText = QStringLiteral("static");
    };
    EXPECT_EQ(t.tree.GetText(named, 3), "cell 3");
    EXPECT_EQ(t.tree.GetStaticText(named, 3), "static");
    EXPECT_TRUE(t.asked.empty()) << "the cell-text event comes instead of the text event";
}

TEST(LazyStringTree, SetTextHandsTheTextToTheApplication)
{
    TextTree t;
    PLazyNode node = t.add(nullptr, QStringLiteral("old"));
    t.tree.SetCachedTextWidth(node, 40);
    t.tree.SetText(node, NoColumn, QStringLiteral("new"));
    EXPECT_EQ(t.texts[node], "new");
    // SetText reset the cached width to 0, so the 40 stored before it is gone.
    EXPECT_EQ(t.tree.CachedTextWidth(node), 0u) << "the text changed: measure again";
}

TEST(LazyStringTree, PathListsTheTextsDownToTheNode)
{
    TextTree t;
    PLazyNode top = t.add(nullptr, QStringLiteral("Bus"));
    PLazyNode slave = t.add(top, QStringLiteral("Meter 7"));
    // Nil and the hidden root both give just the separator; every text in the path is followed by
    // a separator, the last one included.
    EXPECT_EQ(t.tree.Path(nullptr, NoColumn, '\\'), "\\");
    EXPECT_EQ(t.tree.Path(t.tree.RootNode(), NoColumn, '\\'), "\\");
    EXPECT_EQ(t.tree.Path(top, NoColumn, '\\'), "Bus\\");
    EXPECT_EQ(t.tree.Path(slave, NoColumn, '/'), "Bus/Meter 7/");
}

TEST(LazyStringTree, TheWidthSlotSitsBehindTheCallersData)
{
    TextTree t;
    t.tree.SetNodeDataSize(8);
    PLazyNode node = t.add(nullptr, QStringLiteral("a"));
    EXPECT_EQ(t.tree.CachedTextWidth(node), 0u);
    // Fills all 8 bytes of caller data with 0xFF. The width still reads 0, so the width is kept
    // outside those bytes.
    std::memset(t.tree.GetNodeData(node), 0xFF, 8);
    EXPECT_EQ(t.tree.CachedTextWidth(node), 0u);
    // Each of the four calls must reset a width of 33 back to 0: invalidating, reinitialising,
    // changing the child count and clearing every width.
    for (auto change : std::vector<std::function<void()>>{
             [&] { t.tree.InvalidateNode(node); }, [&] { t.tree.ReinitNode(node, false); },
             [&] { t.tree.SetChildCount(node, 2); }, [&] { t.tree.ClearCachedTextWidths(); }}) {
        t.tree.SetCachedTextWidth(node, 33);
        change();
        EXPECT_EQ(t.tree.CachedTextWidth(node), 0u);
    }
    // All 8 data bytes are still 0xFF after every change, so resetting the width never writes into
    // the caller's data.
    EXPECT_EQ(*t.tree.GetNodeData<std::uint64_t>(node), ~std::uint64_t{0});
}

TEST(LazyStringTree, ReinitialisingASubtreeForgetsEveryWidthInIt)
{
    TextTree t;
    PLazyNode top = t.add(nullptr, QStringLiteral("Bus"));
    PLazyNode child = t.add(top, QStringLiteral("Meter"));
    PLazyNode grandchild = t.add(child, QStringLiteral("Value"));
    for (PLazyNode node : {top, child, grandchild})
        t.tree.SetCachedTextWidth(node, 33);
    // The recursive reinitialisation reaches the child and grandchild as well, so all three widths
    // go back to 0.
    t.tree.ReinitNode(top, true);
    for (PLazyNode node : {top, child, grandchild})
        EXPECT_EQ(t.tree.CachedTextWidth(node), 0u) << t.tree.GetNodeLevel(node);
}

TEST(LazyStringTree, CaptionsTravelInTheStreamUnlessSwitchedOff)
{
    TextTree source;
    // Bus with one child, plus a second top-level node whose caption is empty.
    source.add(source.add(nullptr, QStringLiteral("Bus")), QStringLiteral("Zähler"));
    source.add(nullptr, QString());
    const QByteArray bytes = saveTree(source.tree);
    // The saved bytes must contain this exact sequence for the Bus caption.
    EXPECT_TRUE(bytes.contains(QByteArray("\3\0\0\0\6\0\0\0B\0u\0s\0", 14)));

    TextTree target;
    // Loading hands each caption to the target through OnNewText, which fills `target.texts`. Path
    // then reads them back through OnGetText.
    loadTree(target.tree, bytes);
    PLazyNode top = target.tree.GetFirstNoInit();
    EXPECT_EQ(target.tree.Path(top->FirstChild, NoColumn, '/'), "Bus/Zähler/");
    EXPECT_EQ(target.texts.count(top->NextSibling), 0u) << "an empty text has no caption";

    TestTree base;
    loadTree(base, bytes);
    // Root plus three nodes: a base tree reads the same stream and builds the nodes without the
    // captions.
    EXPECT_EQ(base.RootNode()->TotalCount, 4u) << "a tree without text skips captions";

    // With the string options cleared, the Bus caption no longer appears in a new save.
    source.tree.StringTreeOptions().SetStringOptions({});
    EXPECT_FALSE(saveTree(source.tree).contains(QByteArray("B\0u\0s\0", 6)));
}

TEST(LazyStringTree, CopiesCarryTheirCaptionsIntoAnotherTree)
{
    TextTree source, target;
    PLazyNode bus = source.add(nullptr, QStringLiteral("Bus"));
    source.add(bus, QStringLiteral("Meter"));
    // The copy's captions reach `target.texts` only through the target's OnNewText, so the path
    // below shows they came with the copied nodes.
    PLazyNode copy = source.tree.CopyTo(bus, target.tree, amAddChildLast, false);
    EXPECT_EQ(target.tree.Path(copy->FirstChild, NoColumn, '/'), "Bus/Meter/");
}

TEST(LazyStringTree, ASelectionIsRestoredByText)
{
    TextTree t;
    // Restoring a selection needs both options here: the remembered selection and more than one
    // selected node allowed.
    addOption(t.tree, TLTSelectionOption::toRestoreSelection);
    addOption(t.tree, TLTSelectionOption::toMultiSelect);
    t.add(nullptr, QStringLiteral("a"));
    PLazyNode b = t.add(nullptr, QStringLiteral("B"));
    t.tree.SetSelected(b, true);
    t.tree.Clear();
    t.texts.clear();
    // After Clear, texts come only from this handler: index 0 gives "x" and every other index
    // gives "b".
    t.tree.OnGetText = [&](TBaseLazyTree *, PLazyNode node, TColumnIndex, TLSTTextType, QString &text) {
        text = node->Index == 0 ? QStringLiteral("x") : QStringLiteral("b");
    };
    PLazyNode x = t.tree.AddChild(nullptr);
    PLazyNode again = t.tree.AddChild(nullptr);
    EXPECT_FALSE(t.tree.Selected(x));
    // The node was selected as it was added, because its text "b" equals the remembered "B"
    // without regard to case.
    EXPECT_TRUE(t.tree.Selected(again)) << "the same text, compared without case";
}

// Restoring a selection asks OnGetText once per node for the first column's
// main text, also beside OnGetCellText, which gives every other text.
TEST(LazyStringTree, ARestoredSelectionAsksOnGetTextOnceForTheFirstColumn)
{
    for (const bool cellHandler : {false, true}) {
        TextTree t;
        addOption(t.tree, TLTSelectionOption::toRestoreSelection);
        addOption(t.tree, TLTSelectionOption::toMultiSelect);
        if (cellHandler)
            t.tree.OnGetCellText = [](TBaseLazyTree *, TLSTGetCellTextEventArgs &E) { E.CellText = "cell"; };
        PLazyNode b = t.add(nullptr, QStringLiteral("B"));
        t.asked.clear();
        t.tree.SetSelected(b, true);
        // Selecting asks once, for the main text of column 0.
        EXPECT_EQ(t.asked, std::vector<std::string>{"normal 0"}) << cellHandler;
        t.tree.Clear();
        t.asked.clear();
        // Replaced after Clear so that it logs the asks and returns "x" or "b" by index, as in the
        // previous test.
        t.tree.OnGetText = [&](TBaseLazyTree *, PLazyNode node, TColumnIndex column, TLSTTextType type, QString &text) {
            t.asked.push_back((type == TLSTTextType::ttNormal ? "normal " : "static ") + std::to_string(column));
            text = node->Index == 0 ? QStringLiteral("x") : QStringLiteral("b");
        };
        PLazyNode x = t.tree.AddChild(nullptr);
        PLazyNode again = t.tree.AddChild(nullptr);
        // One ask per added node, whether OnGetCellText is set or not.
        EXPECT_EQ(t.asked, (std::vector<std::string>{"normal 0", "normal 0"})) << cellHandler;
        EXPECT_FALSE(t.tree.Selected(x)) << cellHandler;
        EXPECT_TRUE(t.tree.Selected(again)) << cellHandler;
    }
}

TEST(LazyStringTree, IncrementalSearchMatchesAPrefix)
{
    // Subclass that makes the protected QueryIncrementalSearch callable from the test.
    struct Probe : TLazyStringTree {
        using TLazyStringTree::QueryIncrementalSearch;
    } tree;
    tree.OnGetText = [](TBaseLazyTree *, PLazyNode, TColumnIndex, TLSTTextType, QString &text) {
        text = QStringLiteral("Meter 12");
    };
    PLazyNode node = tree.AddChild(nullptr);
    EXPECT_EQ(tree.QueryIncrementalSearch(node, QStringLiteral("Met")), 0);
    // A prefix that matches gives 0. The same letters in a different case give 1, so this search
    // compares case.
    EXPECT_EQ(tree.QueryIncrementalSearch(node, QStringLiteral("met")), 1);
}

// What the scan dialog does with each of its trees, without a window.
TEST(LazyStringTree, TheScanDialogsCallsRunHeadless)
{
    // Per-node caller data, laid out in the NodeDataSize bytes.
    struct Record {
        int slave;
        int variable;
    };
    int freed = 0;
    std::vector<std::string> checked;
    // Subclass that makes the protected QueryImageIndex callable from the test.
    struct ScanTree : TLazyStringTree {
        using TLazyStringTree::QueryImageIndex;
    } tree;
    addOption(tree, TLTMiscOption::toCheckSupport);
    addOption(tree, TLTAutoOption::toAutoTristateTracking);
    tree.SetNodeDataSize(sizeof(Record));
    EXPECT_EQ(tree.NodeDataSize(), static_cast<int>(sizeof(Record)));
    // A top-level node stores its own index as `slave` and −1 as `variable`. A child stores its
    // parent's index and its own. Every node gets a checked check box.
    tree.OnInitNode = [](TBaseLazyTree *sender, PLazyNode parent, PLazyNode node, TLazyNodeInitStates &) {
        *sender->GetNodeData<Record>(node) = {parent ? static_cast<int>(parent->Index) : static_cast<int>(node->Index),
                                              parent ? static_cast<int>(node->Index) : -1};
        node->CheckType = TCheckType::ctCheckBox;
        node->CheckState = TCheckState::csCheckedNormal;
    };
    tree.OnGetText = [](TBaseLazyTree *sender, PLazyNode node, TColumnIndex column, TLSTTextType, QString &text) {
        EXPECT_EQ(column, NoColumn);
        const Record *record = sender->GetNodeData<Record>(node);
        // A negative `variable` marks a top-level node, so the text is chosen from the stored
        // record alone.
        text = record->variable < 0 ? QStringLiteral("Slave %1").arg(record->slave)
                                    : QStringLiteral("Value %1").arg(record->variable);
    };
    // For the normal image kind, the index is the node's level: 0 at the top, 1 for a child.
    tree.OnGetImageIndexEx = [](TBaseLazyTree *sender, PLazyNode node, TLTImageKind kind, TColumnIndex, bool &,
                                TImageIndex &index, platform::TImageList *&) {
        if (kind == TLTImageKind::ikNormal)
            index = static_cast<int>(sender->GetNodeLevel(node));
    };
    // The handler changes nothing, so each requested check state goes through.
    tree.OnChecking = [](TBaseLazyTree *, PLazyNode, TCheckState &, bool &) {};
    // Records the node's text with " on" or " off" after each accepted change.
    tree.OnChecked = [&](TBaseLazyTree *sender, PLazyNode node) {
        checked.push_back(dynamic_cast<TLazyStringTree *>(sender)->GetText(node, NoColumn).toStdString()
                          + (node->CheckState == TCheckState::csCheckedNormal ? " on" : " off"));
    };
    tree.OnFreeNode = [&](TBaseLazyTree *, PLazyNode) { ++freed; };

    PLazyNode slave = tree.AddChild(nullptr);
    PLazyNode value = tree.AddChild(slave);
    tree.AddChild(slave);
    EXPECT_EQ(tree.GetNodeLevel(value), 1u);
    EXPECT_EQ(tree.GetNodeLevel(slave), 0u);
    EXPECT_EQ(value->Parent, slave);
    EXPECT_EQ(tree.GetText(value, NoColumn), "Value 0");
    bool ghosted = false;
    TImageIndex index = -1;
    // 1 is the child's level, as set by OnGetImageIndexEx.
    tree.QueryImageIndex(value, TLTImageKind::ikNormal, NoColumn, ghosted, index);
    EXPECT_EQ(index, 1);

    tree.ValidateNode(slave, true); // the dialog shows every row
    tree.SetCheckState(value, TCheckState::csUncheckedNormal);
    tree.SetCheckState(slave, TCheckState::csUncheckedNormal);
    // Only the two explicit changes are reported, value first, then slave.
    EXPECT_EQ(checked, (std::vector<std::string>{"Value 0 off", "Slave 0 off"}));
    EXPECT_EQ(tree.GetFirstNoInit()->LastChild->CheckState, TCheckState::csCheckedNormal) << "boxes change alone";
    tree.Clear();
    // The slave and its two children: three nodes, each freed once.
    EXPECT_EQ(freed, 3);
    // After Clear, data for nil is still nullptr.
    EXPECT_EQ(tree.GetNodeData(nullptr), nullptr);
}

} // namespace
} // namespace vtreetest
