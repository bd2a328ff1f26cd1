// The option sets and their immediate effects; the event operations that do
// more than pass the call on; the tree's error codes and assertion texts.
#include "TreeFixture.h"

#include "controls/vtree/LazyStringTree.h"
#include "controls/vtree/TreeErrors.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace vtreetest {
namespace {

using enum TLTPaintOption;

// The sets are compared whole, so any flag added to or dropped from the defaults fails the test.
TEST(Options, DefaultsAsPublished)
{
    TestTree tree;
    const TCustomLazyTreeOptions &o = tree.TreeOptions();
    EXPECT_EQ(o.PaintOptions(), TLTPaintOptions({toShowButtons, toShowDropmark, toShowRoot, toShowTreeLines,
                                                 toThemeAware, toUseBlendedImages}));
    EXPECT_TRUE(o.AnimationOptions().empty());
    EXPECT_TRUE(o.SelectionOptions().empty());
    using enum TLTAutoOption;
    EXPECT_EQ(o.AutoOptions(), TLTAutoOptions({toAutoDropExpand, toAutoScrollOnExpand, toAutoSort,
                                               toAutoTristateTracking, toAutoDeleteMovedNodes, toAutoChangeScale}));
    using enum TLTMiscOption;
    EXPECT_EQ(o.MiscOptions(), TLTMiscOptions({toAcceptOLEDrop, toFullRepaintOnResize, toInitOnSave, toToggleOnDblClick,
                                               toWheelPanning, toEditOnClick}));
    EXPECT_EQ(o.ExportMode(), TLTExportMode::emAll);
    EXPECT_EQ(tree.FocusedColumn(), NoColumn);
    EXPECT_EQ(tree.ChangeDelay(), 0u);
    EXPECT_EQ(tree.DefaultNodeHeight(), 18u);
}

// Setting fixed indent alone also turns on showing the root.
TEST(Options, FixedIndentBringsTheRootLevel)
{
    TestTree tree;
    tree.TreeOptions().SetPaintOptions(toFixedIndent);
    EXPECT_EQ(tree.TreeOptions().PaintOptions(), TLTPaintOptions({toFixedIndent, toShowRoot}));
}

// Filters the nodes with index 0 and 1 out of three, leaving one row. Showing filtered nodes
// brings the count to 3, and removing the option brings it back to 1. The tree is checked for
// consistency after each change.
TEST(Options, ShowingFilteredNodesBringsTheirRowsBack)
{
    TestTree tree;
    for (PLazyNode node : addChildren(tree, nullptr, 3))
        if (node->Index < 2)
            tree.SetFiltered(node, true);
    EXPECT_EQ(tree.VisibleCount(), 1u);
    addOption(tree, toShowFilteredNodes);
    EXPECT_EQ(tree.VisibleCount(), 3u);
    expectConsistent(tree);
    tree.TreeOptions().SetPaintOptions(tree.TreeOptions().PaintOptions() - toShowFilteredNodes);
    EXPECT_EQ(tree.VisibleCount(), 1u);
    expectConsistent(tree);
}

// Clearing the selection options also leaves multi-select, and the two selected nodes are
// deselected.
TEST(Options, LeavingMultiSelectClearsTheSelection)
{
    TestTree tree;
    addOption(tree, TLTSelectionOption::toMultiSelect);
    for (PLazyNode node : addChildren(tree, nullptr, 2))
        tree.SetSelected(node, true);
    tree.TreeOptions().SetSelectionOptions({});
    EXPECT_EQ(tree.SelectedCount(), 0u);
}

// Assigning copies the paint options through the setter, so the target's filtered row appears,
// going from 0 to 1. The target's own export mode stays emChecked, not the source's emSelected.
TEST(Options, AssigningGoesThroughTheSettersAndKeepsTheExportMode)
{
    TestTree source;
    source.TreeOptions().SetPaintOptions(toShowFilteredNodes);
    source.TreeOptions().SetExportMode(TLTExportMode::emSelected);
    TestTree target;
    target.SetFiltered(target.AddChild(nullptr), true);
    EXPECT_EQ(target.VisibleCount(), 0u);
    target.TreeOptions().SetExportMode(TLTExportMode::emChecked);
    target.SetTreeOptions(source.TreeOptions());
    EXPECT_EQ(target.TreeOptions().PaintOptions(), TLTPaintOptions(toShowFilteredNodes));
    EXPECT_EQ(target.VisibleCount(), 1u) << "the target reacted as to its own setter";
    EXPECT_EQ(target.TreeOptions().ExportMode(), TLTExportMode::emChecked);
}

// Each tree class names the class of its options, and a descendant that
// names its own gets an options object of that class.
template <class Tree>
class OptionsClassOf : public Tree {
public:
    using Tree::TreeOptionsClass;
};

// Adds nothing but its own type, so the type check can tell it from the base options.
class MarkedOptions : public TCustomLazyTreeOptions {
public:
    using TCustomLazyTreeOptions::TCustomLazyTreeOptions;
};

class TreeWithItsOwnOptions : public OptionsClassOf<TLazyStringTree> {
public:
    // Rebuilds the options once this class's override is in place, so the tree holds options made
    // by the factory below.
    TreeWithItsOwnOptions() { MakeTreeOptions(); }
    // Returns a factory that makes marked options bound to the given tree.
    OptionsFactory TreeOptionsClass() const override
    {
        return [](TBaseLazyTree &tree) { return std::make_unique<MarkedOptions>(tree); };
    }
};

TEST(Options, EachTreeMakesItsOptionsOfTheClassItNames)
{
    // Calls the factory for a fresh options object and pairs its dynamic type name with that of
    // the tree's current options. The factory takes a non-const tree, hence the cast.
    const auto classOf = [](const TBaseLazyTree &tree, const auto &optionsClass) {
        const std::unique_ptr<TCustomLazyTreeOptions> made = optionsClass(const_cast<TBaseLazyTree &>(tree));
        const TCustomLazyTreeOptions &madeOptions = *made;
        const auto &treeOptions = tree.TreeOptions();
        return std::pair{std::string(typeid(madeOptions).name()), std::string(typeid(treeOptions).name())};
    };
    OptionsClassOf<TestTree> base;
    OptionsClassOf<TCustomLazyStringTree> customString;
    OptionsClassOf<TLazyStringTree> string;
    TreeWithItsOwnOptions own;
    const std::pair<std::pair<std::string, std::string>, const char *> cases[] = {
        {classOf(base, base.TreeOptionsClass()), typeid(TCustomLazyTreeOptions).name()},
        {classOf(customString, customString.TreeOptionsClass()), typeid(TCustomStringTreeOptions).name()},
        {classOf(string, string.TreeOptionsClass()), typeid(TStringTreeOptions).name()},
        {classOf(own, own.TreeOptionsClass()), typeid(MarkedOptions).name()},
    };
    for (const auto &[made, expected] : cases) {
        EXPECT_EQ(made.first, expected) << "the class named";
        EXPECT_EQ(made.second, expected) << "the class the tree's options are of";
    }
}

// The handler sees the node and then each ancestor up to the top level, all with the same column.
// With no menu supplied, the result is null. A null node is asked about once, with column -1.
TEST(Events, PopupMenusAreAskedOfTheNodeAndItsAncestors)
{
    TestTree tree;
    PLazyNode leaf = tree.AddChild(tree.AddChild(tree.AddChild(nullptr)));
    std::vector<std::string> asked;
    tree.OnGetPopupMenu = [&](TBaseLazyTree *, PLazyNode node, TColumnIndex column, QPoint, bool &, QMenu *&) {
        asked.push_back(path(node).toStdString() + " " + std::to_string(column));
    };
    EXPECT_EQ(tree.QueryPopupMenu(leaf, 3, {}), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"0.0.0 3", "0.0 3", "0 3"}));
    asked.clear();
    tree.QueryPopupMenu(nullptr, 3, {});
    EXPECT_EQ(asked, std::vector<std::string>{"nil -1"});
}

// When the extended handler is set, it supplies the index and the plain one is not called. A check
// query applies the state set by the handler. A read-only tree refuses the check without calling
// the handler, so it stays at one call.
TEST(Events, TheExtendedImageEventComesFirstAndReadOnlyTreesRefuseChecks)
{
    TestTree tree;
    PLazyNode node = tree.AddChild(nullptr);
    int plain = 0;
    tree.OnGetImageIndex = [&](TBaseLazyTree *, PLazyNode, TLTImageKind, TColumnIndex, bool &, TImageIndex &) {
        ++plain;
    };
    tree.OnGetImageIndexEx = [](TBaseLazyTree *, PLazyNode, TLTImageKind, TColumnIndex, bool &, TImageIndex &index,
                                platform::TImageList *&) { index = 4; };
    bool ghosted = false;
    TImageIndex index = -1;
    tree.QueryImageIndex(node, TLTImageKind::ikNormal, NoColumn, ghosted, index);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(plain, 0);

    int asked = 0;
    tree.OnChecking = [&](TBaseLazyTree *, PLazyNode, TCheckState &state, bool &) {
        ++asked;
        state = TCheckState::csMixedNormal;
    };
    TCheckState state = TCheckState::csCheckedNormal;
    EXPECT_TRUE(tree.QueryChecking(node, state));
    EXPECT_EQ(state, TCheckState::csMixedNormal) << "the handler's state is the one applied";
    addOption(tree, TLTMiscOption::toReadOnly);
    EXPECT_FALSE(tree.QueryChecking(node, state));
    EXPECT_EQ(asked, 1);
}

// The messages are the program's to replace, by a translator for their
// context, as a localised program does.
TEST(Errors, AnInstalledTranslatorReplacesTheMessages)
{
    // Replaces only the clipboard message in the tree's context and returns an empty string for
    // anything else.
    struct Replacing : QTranslator {
        QString translate(const char *context, const char *source, const char *, int) const override
        {
            return QLatin1String(context) == QLatin1String("LazyTrees")
                           && QLatin1String(source) == QLatin1String("Clipboard operation failed.")
                       ? QStringLiteral("Zwischenablage fehlgeschlagen.")
                       : QString();
        }
        bool isEmpty() const override { return false; }
    } replacing;
    // The message is read while the translator is installed. After removal, the same code yields
    // the English text again.
    QCoreApplication::installTranslator(&replacing);
    QString message;
    try {
        RaiseTreeError(errClipboardFailed);
    } catch (const ELazyTreeError &error) {
        message = error.message();
    }
    QCoreApplication::removeTranslator(&replacing);
    EXPECT_EQ(message, QStringLiteral("Zwischenablage fehlgeschlagen."));
    EXPECT_EQ(treeErrorMessage(errClipboardFailed), QStringLiteral("Clipboard operation failed."));
}

TEST(Errors, CodesAndMessagesAndTheAssertionText)
{
    // Each code paired with its untranslated message. The raised error carries the code as its
    // help context.
    const std::pair<TreeErrorCode, const char *> errors[] = {
        {errMoveToOwnChild, "Target node cannot be a child node of the node to be moved."},
        {errStreamFormat, "Unable to load tree structure, the format is wrong."},
        {errStreamVersion, "Unable to load tree structure, the version is unknown."},
        {errStreamTooShort, "Unable to load tree structure, not enough data available."},
        {errAnchorChunkMissing, "Stream data corrupt. A node's anchor chunk is missing."},
        {errDataAfterNodeEnd, "Stream data corrupt. Unexpected data after node's end position."},
        {errClipboardFailed, "Clipboard operation failed."},
    };
    for (auto [code, message] : errors) {
        try {
            RaiseTreeError(code);
        } catch (const ELazyTreeError &error) {
            EXPECT_EQ(error.HelpContext(), int(code));
            EXPECT_EQ(error.message(), message);
        }
    }
    TestTree tree;
    // A null node must raise an assertion whose text ends with the context and a line number in
    // parentheses. The pattern is anchored, so the whole message must match.
    try {
        tree.ToggleNode(nullptr);
        ADD_FAILURE() << "no assertion";
    } catch (const platform::EAssertionFailed &failure) {
        EXPECT_TRUE(QRegularExpression(R"(^Node must not be nil\. \(LazyTrees, line \d+\)$)")
                        .match(failure.message())
                        .hasMatch())
            << failure.message().toStdString();
    }
}

} // namespace
} // namespace vtreetest
