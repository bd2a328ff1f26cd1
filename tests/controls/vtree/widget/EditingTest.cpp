/*
 * Tests for the tree's in-place editor. EditProbe is a three-node editable tree that stores each
 * accepted text in `texts` at the node's index and counts the OnNewText, OnEdited and
 * OnEditCancelled callbacks. The free helpers deliver key and focus events synchronously, so a
 * check that follows sees the effect. A test opens an editor with EditNode, F2, Tab or the edit
 * timer, then drives it with those events. It then checks IsEditing, EditLink, FocusedNode, the
 * stored texts and the counters. Tests that install their own handlers replace the probe's, so
 * those handlers stop feeding the counters.
 */
#include "TreeWidgetProbe.h"

#include "controls/vtree/widget/EditLink.h"
#include "platform/AssertionFailed.h"
#include "platform/HandlerGuard.h"
#include "support/EventLoop.h"
#include "support/PaletteLook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vtreetest {
namespace {

using enum TLazyTreeState;

// An editable tree that keeps what the editor hands back.
class EditProbe : public TreeWidgetProbe {
public:
    // Turns on editing and installs counting handlers. Node 2 starts with an empty text, which the
    // empty-cell width test relies on.
    EditProbe()
    {
        TreeOptions().SetMiscOptions(TreeOptions().MiscOptions() + TLTMiscOption::toEditable);
        OnNewText = [this](TreeSender, PLazyNode Node, TColumnIndex, const QString &Text) {
            // The index is the node's place among the root nodes, 0 to 2 here, so it addresses
            // `texts` directly.
            texts[int(Node->Index)] = Text;
            ++newTexts;
        };
        OnEdited = [this](TreeSender, PLazyNode, TColumnIndex) { ++edited; };
        OnEditCancelled = [this](TreeSender, TColumnIndex) { ++cancelled; };
        texts = {QStringLiteral("alpha"), QStringLiteral("beta"), QString()};
        addNodes(3);
    }
    // Destroying the tree cancels an open edit; the handlers use this probe.
    ~EditProbe() override { CancelEditNode(); }

    // Walks forward from the first root node by sibling links. There is no bounds check, so
    // `index` must be below the number of root nodes: 3, or more after a test calls addNodes.
    PLazyNode node(int index)
    {
        PLazyNode node = GetFirst();
        while (index-- > 0)
            node = GetNextSibling(node);
        return node;
    }
    // Gives null when no edit is open, when the link is not a string link, or when the link holds
    // a multiline editor, which has no single-line edit.
    TLTEdit *edit() const
    {
        auto *link = dynamic_cast<TStringEditLink *>(EditLink());
        return link ? link->Edit() : nullptr;
    }
    using TLazyStringTreeWidget::TimerFired;

    // These rise only through the constructor's handlers; a test that replaces a handler stops the
    // matching count.
    int newTexts = 0;
    int edited = 0;
    int cancelled = 0;
};

// Sends only a press, with no release, through sendEvent, so the target has handled it when this
// returns.
void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &event);
}

void type(QWidget *target, const QString &text)
{
    // Letters map to Qt::Key_A..Key_Z by their offset from 'A' after upper-casing, so 'x' becomes
    // Key_A + 23, which is Key_X. Any other character is sent with key code 0 and only its text.
    for (QChar c : text)
        press(target, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : 0, Qt::NoModifier, QString(c));
}

void loseFocus(QWidget *target)
{
    // A synthetic FocusOut, so the editor reacts as if the focus had left even though no other
    // widget takes it.
    QFocusEvent event(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(target, &event);
}

TEST(EditingTest, ATreeWithoutEditableOpensNoEditor)
{
    EditProbe tree;
    tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() - TLTMiscOption::toEditable);
    // With toEditable removed, EditNode refuses and leaves no link behind.
    EXPECT_FALSE(tree.EditNode(tree.node(0), NoColumn));
    EXPECT_FALSE(tree.IsEditing());
    EXPECT_EQ(tree.EditLink(), nullptr);
}

TEST(EditingTest, AnEditorOpensOverTheCellWithItsTextSelected)
{
    EditProbe tree;
    ASSERT_TRUE(tree.EditNode(tree.node(1), NoColumn));
    EXPECT_EQ(tree.FocusedNode(), tree.node(1));
    TLTEdit *edit = tree.edit();
    ASSERT_NE(edit, nullptr);
    // The editor is a child of the viewport, so it scrolls with the cells.
    EXPECT_EQ(edit->parentWidget(), tree.viewport());
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("beta"));
    // The whole text opens selected, so the first typed character replaces it.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("beta"));
    // The editor's top-left corner must match the rectangle the tree reports for this cell's text,
    // and the editor must be at least as tall as that rectangle.
    const platform::TRect text = tree.GetDisplayRect(tree.node(1), NoColumn, true, true);
    EXPECT_EQ(edit->geometry().left(), text.Left);
    EXPECT_EQ(edit->geometry().top(), text.Top);
    EXPECT_GE(edit->height(), text.Height());
}

// The editor writes in the palette's window text on the palette's window,
// under a dark palette too, and follows a change of palette while open.
TEST(EditingTest, TheEditorWritesInThePalettesTextLightOrDark)
{
    // Taken before the tree exists, so the second pass switches back to the application's starting
    // palette.
    const QPalette classic = QApplication::palette();
    EditProbe tree;
    tree.resize(200, 120);
    tree.show();
    ASSERT_TRUE(tree.EditNode(tree.node(0), NoColumn));
    // Dark first and then classic, so the second pass checks that an open editor follows a change
    // of palette.
    for (const bool dark : {true, false}) {
        const QPalette palette = dark ? testsupport::darkPalette() : classic;
        const testsupport::PaletteLook look(palette);
        TLTEdit *edit = tree.edit();
        ASSERT_NE(edit, nullptr);
        // The text opens selected; deselecting keeps the selection highlight out of the grabbed
        // image and the colour check.
        edit->deselect();
        EXPECT_EQ(edit->palette().color(QPalette::Text), palette.color(QPalette::Text)) << dark;
        if (dark) {
            const QImage image = edit->grab().toImage();
            // The sampled area is shrunk by two pixels on every side, for example 100x30 to 96x26,
            // so the frame is left out.
            const auto seen = testsupport::faceAndText(image, image.rect().adjusted(2, 2, -2, -2));
            EXPECT_TRUE(testsupport::lightOnDark(seen))
                << seen.face.name().toStdString() << " " << seen.lightest.name().toStdString();
        }
    }
}

TEST(EditingTest, EnterTakesTheTypedTextAndEscapeRestoresTheOldOne)
{
    struct Case {
        int key;
        QString expected;
        int newTexts, edited, cancelled;
    };
    // Return stores "xy", because the typing replaced the selected "alpha", and counts one new
    // text and one edit. Escape keeps "alpha" and counts one cancel only.
    for (const Case &c : {Case{Qt::Key_Return, QStringLiteral("xy"), 1, 1, 0},
                          Case{Qt::Key_Escape, QStringLiteral("alpha"), 0, 0, 1}}) {
        EditProbe tree;
        ASSERT_TRUE(tree.EditNode(tree.node(0), NoColumn));
        type(tree.edit(), QStringLiteral("xy"));
        press(tree.edit(), c.key);
        EXPECT_FALSE(tree.IsEditing());
        EXPECT_EQ(tree.EditLink(), nullptr);
        EXPECT_EQ(tree.texts[0], c.expected);
        EXPECT_EQ(tree.newTexts, c.newTexts);
        EXPECT_EQ(tree.edited, c.edited);
        EXPECT_EQ(tree.cancelled, c.cancelled);
    }
}

TEST(EditingTest, LosingTheFocusKeepsTheTextOnlyWithAutoAccept)
{
    for (const bool autoAccept : {true, false}) {
        EditProbe tree;
        // The options are copied, changed and written back, since the setter takes the whole set.
        TLTStringOptions options = tree.StringTreeOptions().StringOptions();
        if (autoAccept)
            options.include(TLTStringOption::toAutoAcceptEditChange);
        else
            options.exclude(TLTStringOption::toAutoAcceptEditChange);
        tree.StringTreeOptions().SetStringOptions(options);
        ASSERT_TRUE(tree.EditNode(tree.node(0), NoColumn));
        type(tree.edit(), QStringLiteral("new"));
        // The synthetic FocusOut is the only thing that ends the edit here.
        loseFocus(tree.edit());
        EXPECT_FALSE(tree.IsEditing());
        EXPECT_EQ(tree.texts[0], autoAccept ? QStringLiteral("new") : QStringLiteral("alpha")) << autoAccept;
    }
}

// Tab from node 1 stores "b" and opens node 2. Tab on node 2, the last node, ends the edit and
// leaves the focus on node 2.
TEST(EditingTest, TabMovesTheEditToTheNextNodeAndEndsOnTheLast)
{
    EditProbe tree;
    ASSERT_TRUE(tree.EditNode(tree.node(1), NoColumn));
    type(tree.edit(), QStringLiteral("b"));
    press(tree.edit(), Qt::Key_Tab);
    EXPECT_EQ(tree.texts[1], QStringLiteral("b"));
    EXPECT_TRUE(tree.IsEditing());
    EXPECT_EQ(tree.FocusedNode(), tree.node(2));
    press(tree.edit(), Qt::Key_Tab);
    EXPECT_FALSE(tree.IsEditing());
    EXPECT_EQ(tree.FocusedNode(), tree.node(2));
}

// Tab asks OnEditing once for the cell it moves to, and edits that cell.
TEST(EditingTest, TabAsksOnceWhetherTheNextCellMayBeEdited)
{
    for (const bool allowed : {true, false}) {
        EditProbe tree;
        ASSERT_TRUE(tree.EditNode(tree.node(0), NoColumn));
        std::vector<int> asked;
        // Installed after the first edit is open, so only the query made by Tab is recorded; the
        // expected list is therefore {1}.
        tree.OnEditing = [&asked, allowed](TreeSender, PLazyNode Node, TColumnIndex, bool &Allowed) {
            asked.push_back(int(Node->Index));
            Allowed = allowed;
        };
        press(tree.edit(), Qt::Key_Tab);
        EXPECT_EQ(asked, std::vector<int>{1}) << allowed;
        EXPECT_EQ(tree.IsEditing(), allowed);
        // The focus moves to node 1 whether or not the edit there is allowed.
        EXPECT_EQ(tree.FocusedNode(), tree.node(1));
        if (allowed) {
            EXPECT_EQ(tree.edit()->text(), QStringLiteral("beta"));
        }
    }
}

// A text the application refuses (OnNewText raises) on Enter, Tab or the
// loss of the focus is reported, not thrown through the editor's events;
// the edit stays open with the text typed, and a text taken ends it.
TEST(EditingTest, ARefusedTextIsReportedAndTheEditStaysOpen)
{
    // Static so that the reporter lambda, which captures nothing, can reach it.
    static QStringList reports;
    const platform::EscapedErrorReporter previous =
        platform::setEscapedErrorReporter([](const QString &text) { reports << text; });
    const struct {
        const char *name;
        std::function<void(QWidget *)> end;
    } ends[] = {
        {"Enter", [](QWidget *edit) { press(edit, Qt::Key_Return); }},
        {"Tab", [](QWidget *edit) { press(edit, Qt::Key_Tab); }},
        {"focus", [](QWidget *edit) { loseFocus(edit); }},
    };
    // Each way of ending the edit gets a fresh tree and an empty report list.
    for (const auto &end : ends) {
        reports.clear();
        EditProbe tree;
        // This replaces the probe's handler, so newTexts is not counted in this test. Only "bad"
        // throws; any other text is stored.
        tree.OnNewText = [&tree](TreeSender, PLazyNode Node, TColumnIndex, const QString &Text) {
            if (Text == QLatin1String("bad"))
                throw std::runtime_error("refused");
            tree.texts[int(Node->Index)] = Text;
        };
        ASSERT_TRUE(tree.EditNode(tree.node(0), NoColumn));
        type(tree.edit(), QStringLiteral("bad"));
        end.end(tree.edit());
        EXPECT_EQ(reports.size(), 1) << end.name;
        EXPECT_TRUE(tree.IsEditing()) << end.name;
        EXPECT_EQ(tree.FocusedNode(), tree.node(0)) << end.name;
        ASSERT_NE(tree.edit(), nullptr) << end.name;
        EXPECT_EQ(tree.edit()->text(), QStringLiteral("bad")) << end.name;
        EXPECT_EQ(tree.edited, 0) << end.name;
        // Selecting all makes "good" replace "bad" instead of being appended to it.
        tree.edit()->selectAll();
        type(tree.edit(), QStringLiteral("good"));
        end.end(tree.edit());
        EXPECT_EQ(tree.texts[0], QStringLiteral("good")) << end.name;
        EXPECT_EQ(tree.edited, 1) << end.name;
    }
    platform::setEscapedErrorReporter(previous);
}

// OnEditCancelled comes while the cancelled editor is still the tree's;
// the tree lets go of it afterwards.
TEST(EditingTest, OnEditCancelledFindsTheCancelledEditor)
{
    EditProbe tree;
    ASSERT_TRUE(tree.EditNode(tree.node(0), NoColumn));
    // Kept so the callback can compare the link it sees with the one that was open.
    ILTEditLink *cancelled = tree.EditLink();
    ILTEditLink *seen = nullptr;
    bool editing = true;
    tree.OnEditCancelled = [&](TreeSender, TColumnIndex) {
        seen = tree.EditLink();
        editing = tree.IsEditing();
    };
    press(tree.edit(), Qt::Key_Escape);
    EXPECT_EQ(seen, cancelled);
    // IsEditing is already false inside the callback, while EditLink still returns the cancelled
    // link.
    EXPECT_FALSE(editing);
    EXPECT_EQ(tree.EditLink(), nullptr);
}

// F2 asks OnEditing once for the focused cell, and edits it where allowed;
// a read-only tree is asked too (with the answer preset to no).
TEST(EditingTest, F2AsksOnceWhetherTheFocusedCellMayBeEdited)
{
    for (const bool readOnly : {false, true}) {
        EditProbe tree;
        if (readOnly)
            tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOption::toReadOnly);
        tree.SetFocusedNode(tree.node(1));
        int asked = 0;
        // The handler leaves Allowed untouched, so the preset answer decides. That answer is yes
        // on an editable tree and no on a read-only one.
        tree.OnEditing = [&asked](TreeSender, PLazyNode, TColumnIndex, bool &) { ++asked; };
        // Sent to the tree itself, whose focused node was set just above.
        press(&tree, Qt::Key_F2);
        EXPECT_EQ(asked, 1) << readOnly;
        ASSERT_EQ(tree.IsEditing(), !readOnly);
        if (!readOnly) {
            EXPECT_EQ(tree.edit()->text(), QStringLiteral("beta"));
        }
    }
}

TEST(EditingTest, AnEmptyCellsEditorIsThirtyWideAndGrowsUpToTheClientWidth)
{
    EditProbe tree;
    ASSERT_TRUE(tree.EditNode(tree.node(2), NoColumn));
    EXPECT_EQ(tree.edit()->text(), QString());
    // Node 2's text is empty, so the editor takes the link's minimum width.
    EXPECT_EQ(tree.edit()->width(), TStringEditLink::MinimumWidth);
    type(tree.edit(), QStringLiteral("wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"));
    // QRect::right() is left + width - 1, so right() + 1 is the editor's outer edge. Forty 'w's
    // widen the editor until it reaches the client width, and no further.
    EXPECT_EQ(tree.edit()->geometry().right() + 1, tree.ClientWidth());
}

TEST(EditingTest, CtrlASelectsAllAndAPlainATypesTheLetter)
{
    EditProbe tree;
    ASSERT_TRUE(tree.EditNode(tree.node(0), NoColumn));
    TLTEdit *edit = tree.edit();
    // The caret is moved to 0 and the selection cleared, so any selection seen afterwards comes
    // from Ctrl+A.
    edit->setCursorPosition(0);
    edit->deselect();
    press(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("alpha"));
    edit->setCursorPosition(5);
    // With the caret after "alpha", a plain A with text "a" is typed, giving "alphaa".
    press(edit, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(edit->text(), QStringLiteral("alphaa"));
}

TEST(EditingTest, TheEditorFollowsItsCellWhenTheTreeScrolls)
{
    EditProbe tree;
    // Thirteen nodes in all, so the tree has room to scroll.
    tree.addNodes(10);
    ASSERT_TRUE(tree.EditNode(tree.node(2), NoColumn));
    const int top = tree.edit()->y();
    tree.SetOffsetY(-18);
    // Scrolling the offset by -18 must move the editor up by exactly 18 pixels.
    EXPECT_EQ(tree.edit()->y(), top - 18);
}

TEST(EditingTest, ANilNodeOrAnInvalidColumnIsAProgrammingError)
{
    EditProbe tree;
    EXPECT_THROW(tree.EditNode(nullptr, NoColumn), platform::EAssertionFailed);
    // With no header columns, column 0 does not exist; only NoColumn, which is reported as -1
    // elsewhere, is accepted.
    EXPECT_THROW(tree.EditNode(tree.node(0), 0), platform::EAssertionFailed);
    EXPECT_THROW(tree.EditNode(tree.node(0), -2), platform::EAssertionFailed);
}

TEST(EditingTest, TheEditTimerOpensTheEditorOnTheFocusedNode)
{
    EditProbe tree;
    tree.SetFocusedNode(tree.node(1));
    // The pending flag is set by hand, as a click would set it. Firing the timer opens the editor
    // and clears the flag.
    tree.SetTreeStates(tree.TreeStates() + tsEditPending);
    tree.TimerFired(EditTimer);
    EXPECT_TRUE(tree.IsEditing());
    EXPECT_FALSE(tree.TreeStates().contains(tsEditPending));
    // CancelEditNode returns true when an edit was open.
    EXPECT_TRUE(tree.CancelEditNode());
    EXPECT_FALSE(tree.IsEditing());
}

TEST(EditingTest, DeletingTheEditedNodeEndsTheEdit)
{
    EditProbe tree;
    ASSERT_TRUE(tree.EditNode(tree.node(0), NoColumn));
    type(tree.edit(), QStringLiteral("x"));
    tree.DeleteNode(tree.node(0));
    EXPECT_FALSE(tree.IsEditing());
    EXPECT_EQ(tree.EditLink(), nullptr);
    // Deleting the node must end the edit exactly once; the test accepts either an accepted end or
    // a cancelled one.
    EXPECT_EQ(tree.edited + tree.cancelled, 1);
}

TEST(EditingTest, ATreeDestroyedWhileEditingLeavesNothingBehind)
{
    auto tree = std::make_unique<EditProbe>();
    ASSERT_TRUE(tree->EditNode(tree->node(0), NoColumn));
    type(tree->edit(), QStringLiteral("x"));
    // Runs ~EditProbe, which cancels the edit, and then the tree's own destruction.
    tree.reset();
    // The released edit goes with the posted deletions.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A tree of its own (not the probe, which cancels as it goes): destroying it
// cancels the open edit, reported before the nodes are freed.
TEST(EditingTest, DestroyingTheTreeCancelsItsEditBeforeFreeingTheNodes)
{
    std::vector<std::string> events;
    // A plain probe, so nothing cancels the edit ahead of the tree's destructor.
    auto tree = std::make_unique<TreeWidgetProbe>();
    tree->TreeOptions().SetMiscOptions(tree->TreeOptions().MiscOptions() + TLTMiscOption::toEditable);
    PLazyNode node = tree->addNodes(1);
    tree->OnEdited = [&](TreeSender, PLazyNode, TColumnIndex) { events.push_back("edited"); };
    tree->OnEditCancelled = [&](TreeSender, TColumnIndex column) {
        events.push_back("cancelled " + std::to_string(column));
    };
    tree->OnFreeNode = [&](TreeSender, PLazyNode) { events.push_back("freed"); };
    ASSERT_TRUE(tree->EditNode(node, NoColumn));
    tree.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The cancel reports NoColumn as -1, comes before the node is freed, and no accepted end is
    // reported.
    EXPECT_EQ(events, (std::vector<std::string>{"cancelled -1", "freed"}));
}

// Columns are 80, 100 and 60 wide. Columns 0 and 1 keep their default options, and only column 2
// loses coEditable.
TEST(EditingTest, ACellOfAColumnIsEditedOnlyWithCoEditableAndGridExtensionsWidenTheEditor)
{
    EditProbe tree;
    tree.resize(300, 100);
    TLazyTreeColumns &columns = tree.Header()->Columns();
    for (int width : {80, 100, 60})
        columns.Add().SetWidth(width);
    columns[2].SetOptions(columns[2].Options() - TLTColumnOption::coEditable);
    EXPECT_TRUE(tree.CanEdit(tree.node(0), 1));
    EXPECT_FALSE(tree.CanEdit(tree.node(0), 2));
    EXPECT_FALSE(tree.EditNode(tree.node(0), 2));

    // With grid extensions, the editor starts at the text's left edge but runs to the column's
    // right bound.
    tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOption::toGridExtensions);
    ASSERT_TRUE(tree.EditNode(tree.node(0), 1));
    EXPECT_EQ(tree.EditColumn(), 1);
    int left = 0;
    int right = 0;
    // With no horizontal scroll, column 1 spans 80 to 180, so the editor's outer right edge is
    // expected at 180.
    tree.GetColumnBounds(1, left, right);
    const platform::TRect text = tree.GetDisplayRect(tree.node(0), 1, true, true);
    EXPECT_EQ(tree.edit()->geometry().left(), text.Left);
    EXPECT_EQ(tree.edit()->geometry().right() + 1, right);
}

// The editor reads in its cell's direction: the column's, or the tree's
// without columns.
TEST(EditingTest, TheEditorReadsInItsCellsDirection)
{
    // With columns, the column's direction wins even against the tree's. Without columns, the
    // tree's direction is used.
    const struct {
        TBiDiMode tree;
        TBiDiMode column; // bdLeftToRight with no header column
        bool columns;
        Qt::LayoutDirection expected;
    } cases[] = {
        {TBiDiMode::bdLeftToRight, TBiDiMode::bdLeftToRight, false, Qt::LeftToRight},
        {TBiDiMode::bdRightToLeft, TBiDiMode::bdLeftToRight, false, Qt::RightToLeft},
        {TBiDiMode::bdLeftToRight, TBiDiMode::bdRightToLeft, true, Qt::RightToLeft},
        {TBiDiMode::bdRightToLeft, TBiDiMode::bdLeftToRight, true, Qt::LeftToRight},
    };
    for (const auto &c : cases) {
        EditProbe tree;
        TColumnIndex column = NoColumn;
        if (c.columns) {
            tree.Header()->Columns().Add().SetWidth(150);
            column = 0;
        }
        tree.SetBiDiMode(c.tree);
        if (c.columns)
            tree.Header()->Columns()[0].SetBiDiMode(c.column);
        ASSERT_TRUE(tree.EditNode(tree.node(0), column));
        EXPECT_EQ(tree.edit()->layoutDirection(), c.expected) << int(c.tree) << " " << int(c.column);
    }
}

// The editor covers the cell it edits, wherever the focus column is.
TEST(EditingTest, TheEditedCellAloneIsLeftToTheEditor)
{
    // Records the node and column of every content paint, then paints as usual.
    struct ContentLog : EditProbe {
        std::vector<std::pair<PLazyNode, TColumnIndex>> painted;
        void PaintNodeContent(TLTPaintInfo &PaintInfo) override
        {
            painted.emplace_back(PaintInfo.Node, PaintInfo.Column);
            EditProbe::PaintNodeContent(PaintInfo);
        }
    } tree;
    tree.resize(300, 100);
    for (int width : {80, 100, 60})
        tree.Header()->Columns().Add().SetWidth(width);
    ASSERT_TRUE(tree.EditNode(tree.node(0), 1));
    // The focus column stays 0 while column 1 is edited, so the check is about the edited cell and
    // not the focused one.
    ASSERT_EQ(tree.FocusedColumn(), 0);
    tree.paintToImage();
    std::vector<TColumnIndex> columns;
    for (const auto &[node, column] : tree.painted)
        if (node == tree.node(0))
            columns.push_back(column);
    // Node 0 is painted in columns 0 and 2 only; column 1 is left to the editor.
    EXPECT_EQ(columns, (std::vector<TColumnIndex>{0, 2}));
}

// A multiline node is edited on several lines: its text wraps in an edit that
// scrolls up and down but never sideways, Up and Down move between its
// lines, Enter starts a new line and Ctrl+Enter ends the edit.
TEST(EditingTest, AMultilineNodeIsEditedOnSeveralLines)
{
    EditProbe tree;
    // A narrow 110-pixel column, so "line one line two" has to wrap.
    tree.Header()->Columns().Add().SetWidth(110);
    tree.texts[0] = QStringLiteral("line one line two");
    PLazyNode node = tree.node(0);
    tree.SetMultiline(node, true);
    tree.SetNodeHeight(node, 50);
    ASSERT_TRUE(tree.EditNode(node, 0));
    auto *link = dynamic_cast<TStringEditLink *>(tree.EditLink());
    ASSERT_NE(link, nullptr);
    auto *edit = dynamic_cast<TLTMultilineEdit *>(link->Editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(link->Edit(), nullptr) << "no single-line edit";
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(edit->isVisible());
    // Over the text's rectangle in its cell, as tall as the row.
    const platform::TRect text = tree.GetDisplayRect(node, 0, true);
    EXPECT_EQ(edit->geometry().left(), text.Left);
    EXPECT_LE(edit->geometry().right() + 1, text.Right);
    EXPECT_GE(edit->height(), text.Height());
    // The editor's text is laid out only after events are processed, so the line count is read
    // after that.
    QApplication::processEvents();
    EXPECT_GT(edit->document()->firstBlock().layout()->lineCount(), 1) << "the text wraps";

    edit->moveCursor(QTextCursor::Start);
    press(edit, Qt::Key_Down);
    EXPECT_GT(edit->textCursor().position(), 0) << "Down goes to the next line";
    press(edit, Qt::Key_Up);
    EXPECT_EQ(edit->textCursor().position(), 0);

    edit->moveCursor(QTextCursor::End);
    // Return carrying "\r" inserts a line break instead of ending the edit.
    press(edit, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(tree.IsEditing()) << "Enter starts a new line";
    type(edit, QStringLiteral("x"));
    press(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(tree.IsEditing());
    // The new line comes back as "\n", because the original text had no line breaks.
    EXPECT_EQ(tree.texts[0], QStringLiteral("line one line two\nx"));
    EXPECT_EQ(tree.edited, 1);
}

// A text that breaks its lines with CR LF gets them back after the edit.
TEST(EditingTest, AMultilineTextKeepsItsLineBreaks)
{
    EditProbe tree;
    tree.texts[0] = QStringLiteral("first\r\nsecond");
    tree.SetMultiline(tree.node(0), true);
    tree.SetNodeHeight(tree.node(0), 40);
    ASSERT_TRUE(tree.EditNode(tree.node(0), NoColumn));
    auto *edit = dynamic_cast<TLTMultilineEdit *>(dynamic_cast<TStringEditLink *>(tree.EditLink())->Editor());
    ASSERT_NE(edit, nullptr);
    // The CR LF pair shows as a single break, giving two blocks.
    EXPECT_EQ(edit->document()->blockCount(), 2);
    edit->moveCursor(QTextCursor::End);
    type(edit, QStringLiteral("x"));
    // Ctrl+Enter on the keypad key ends the edit, just as Ctrl+Return does.
    press(edit, Qt::Key_Enter, Qt::ControlModifier);
    EXPECT_EQ(tree.texts[0], QStringLiteral("first\r\nsecondx"));
}

TEST(EditingTest, ACustomEditorFromOnCreateEditorIsDrivenThroughTheLink)
{
    // A hand-made link that records the order of the tree's calls in `calls` and counts AddRef
    // against Release in `refs`.
    struct RecordingLink : ILTEditLink {
        int AddRef() noexcept override { return ++refs; }
        int Release() noexcept override { return --refs; }
        // The comma operator appends the call's name and then yields true.
        bool BeginEdit() override { return calls += "begin ", true; }
        bool CancelEdit() override { return calls += "cancel ", true; }
        bool EndEdit() override { return calls += "end ", true; }
        bool PrepareEdit(TBaseLazyTree *, PLazyNode, TColumnIndex) override { return calls += "prepare ", true; }
        QRect GetBounds() const override { return bounds; }
        void ProcessMessage(QEvent *) override {}
        void SetBounds(QRect R) override { bounds = R, calls += "bounds "; }
        int refs = 0;
        QRect bounds;
        std::string calls;
    } link;
    EditProbe tree;
    tree.OnCreateEditor = [&link](TreeSender, PLazyNode, TColumnIndex, platform::InterfaceRef<ILTEditLink> &EditLink) {
        // Handing back a link makes the tree drive it instead of its own string editor.
        EditLink = &link;
    };
    ASSERT_TRUE(tree.EditNode(tree.node(0), NoColumn));
    EXPECT_TRUE(tree.EndEditNode());
    // Expected order: prepare, then bounds, then begin on opening, then end. A final `refs` of 0
    // means every AddRef was matched by a Release.
    EXPECT_EQ(link.calls, "prepare bounds begin end ");
    EXPECT_EQ(link.refs, 0);
    EXPECT_EQ(tree.edited, 1);
}

// Every way out of the editor, with no OnNewText, one that takes the text and
// one that refuses it, as a user leaves it: real keys to the focused widget,
// real clicks on another node and on another window.
TEST(EditingTest, EveryWayOutTakesCancelsOrKeepsTheTextTyped)
{
    // Down keeps the edit open and Escape cancels it; every other way out ends the edit.
    enum class Leave { Enter, Tab, BackTab, Escape, Down, ClickNode, ClickWindow };
    enum class Handler { None, Takes, Refuses };
    static QStringList reports;
    const platform::EscapedErrorReporter previous =
        platform::setEscapedErrorReporter([](const QString &text) { reports << text; });
    for (const Handler handler : {Handler::None, Handler::Takes, Handler::Refuses})
        for (const Leave leave : {Leave::Enter, Leave::Tab, Leave::BackTab, Leave::Escape, Leave::Down,
                                  Leave::ClickNode, Leave::ClickWindow}) {
            SCOPED_TRACE(testing::Message() << "leave " << int(leave) << ", handler " << int(handler));
            reports.clear();
            // A separate top-level window with a line edit, placed off to the side, serves as the
            // target for the ClickWindow case.
            QWidget other;
            auto *line = new QLineEdit(&other);
            other.setGeometry(400, 0, 120, 40);
            other.show();
            QWidget window;
            window.resize(220, 120);
            EditProbe tree;
            tree.setParent(&window);
            // Turned off so the tree takes real window activation and focus, which the real key
            // clicks and mouse clicks need.
            tree.setAttribute(Qt::WA_DontShowOnScreen, false);
            tree.move(0, 0);
            tree.show();
            window.show();
            // With no OnNewText, the edit still ends and counts as edited, but "alpha" stays.
            if (handler == Handler::None)
                tree.OnNewText = nullptr;
            if (handler == Handler::Refuses)
                tree.OnNewText = [](TreeSender, PLazyNode, TColumnIndex, const QString &) {
                    throw std::runtime_error("refused");
                };
            window.activateWindow();
            tree.setFocus();
            // Waits up to five seconds for the window system to give the tree the focus.
            testsupport::processEventsUntil([&] { return tree.hasFocus(); }, std::chrono::seconds(5));
            ASSERT_TRUE(tree.EditNode(tree.node(0), NoColumn));
            testsupport::processEventsUntil([&] { return tree.edit()->hasFocus(); }, std::chrono::seconds(5));
            ASSERT_TRUE(tree.edit()->hasFocus());
            // Keys go to whatever widget has the focus, which the line above checked is the
            // editor.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xy"));
            QWidget *focus = QApplication::focusWidget();
            switch (leave) {
            case Leave::Enter:
                QTest::keyClick(focus, Qt::Key_Return);
                break;
            case Leave::Tab:
                QTest::keyClick(focus, Qt::Key_Tab);
                break;
            case Leave::BackTab:
                QTest::keyClick(focus, Qt::Key_Tab, Qt::ShiftModifier);
                break;
            case Leave::Escape:
                QTest::keyClick(focus, Qt::Key_Escape);
                break;
            case Leave::Down:
                QTest::keyClick(focus, Qt::Key_Down);
                break;
            case Leave::ClickNode: {
                // The click lands 5 pixels in from node 2's left edge, at the vertical middle; for
                // example, Top 36 and Bottom 54 give y = 45.
                const platform::TRect r = tree.GetDisplayRect(tree.node(2), NoColumn, false);
                QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(r.Left + 5, (r.Top + r.Bottom) / 2));
                break;
            }
            case Leave::ClickWindow:
                QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
                // Activating the other window and focusing its line edit takes the focus away from
                // the tree.
                other.activateWindow();
                line->setFocus();
                testsupport::processEventsUntil([&] { return line->hasFocus(); }, std::chrono::seconds(5));
                break;
            }
            // Flushes posted events so that any end of the edit they carry has run before the
            // checks.
            QCoreApplication::sendPostedEvents();
            const bool takes = leave != Leave::Escape && leave != Leave::Down;
            if (!takes) {
                EXPECT_EQ(tree.texts[0], QStringLiteral("alpha"));
                EXPECT_EQ(tree.newTexts, 0);
                EXPECT_EQ(tree.edited, 0);
                // Only Escape counts as a cancel; Down neither cancels nor ends the edit.
                EXPECT_EQ(tree.cancelled, leave == Leave::Escape ? 1 : 0);
                EXPECT_EQ(tree.IsEditing(), leave == Leave::Down);
                if (leave == Leave::Down) {
                    EXPECT_EQ(tree.edit()->text(), QStringLiteral("xy"));
                }
                continue;
            }
            if (handler == Handler::Refuses) {
                // A click on another node ends the edit twice, as the focus
                // goes and as the press starts: each refusal is reported.
                EXPECT_EQ(reports.size(), leave == Leave::ClickNode ? 2 : 1);
                EXPECT_TRUE(tree.IsEditing()) << "the edit stays open";
                EXPECT_EQ(tree.FocusedNode(), tree.node(0));
                ASSERT_NE(tree.edit(), nullptr);
                EXPECT_EQ(tree.edit()->text(), QStringLiteral("xy")) << "with the text typed";
                EXPECT_EQ(tree.edited, 0);
                continue;
            }
            EXPECT_EQ(tree.texts[0], handler == Handler::Takes ? QStringLiteral("xy") : QStringLiteral("alpha"));
            EXPECT_EQ(tree.edited, 1);
            EXPECT_EQ(tree.cancelled, 0);
            // Both Tab and Shift+Tab leave node 0 for node 1 with an edit open there.
            const bool moves = leave == Leave::Tab || leave == Leave::BackTab;
            EXPECT_EQ(tree.IsEditing(), moves) << "Tab edits the next node";
            if (moves) {
                EXPECT_EQ(tree.FocusedNode(), tree.node(1));
            }
            // Closes the Tab edit while the test's handlers and windows still exist.
            tree.CancelEditNode();
        }
    platform::setEscapedErrorReporter(previous);
}

} // namespace
} // namespace vtreetest
