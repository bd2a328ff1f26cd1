// The tree's in-place editor against every way a text reaches a cell: a
// cell the tree may not edit opens no editor on any of them and keeps its
// text; an open editor takes each of them, and its end hands the text to
// OnNewText, single-line and multiline alike.
#include "TreeWidgetProbe.h"

#include "controls/base/editors/InputPaths.h"
#include "controls/vtree/widget/EditLink.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>
#include <vector>

namespace vtreetest {
namespace {

using editortest::commitText;
using editortest::dropText;
using editortest::key;
using editortest::middlePaste;

// An editable tree that also edits on click and on double click. It starts with its focus on the
// first node and counts each accepted text.
class GuardedTree : public TreeWidgetProbe {
public:
    GuardedTree()
    {
        TreeOptions().SetMiscOptions(TreeOptions().MiscOptions() + TLTMiscOption::toEditable
                                     + TLTMiscOption::toEditOnDblClick + TLTMiscOption::toEditOnClick);
        OnNewText = [this](TreeSender, PLazyNode Node, TColumnIndex, const QString &Text) {
            texts[int(Node->Index)] = Text;
            ++newTexts;
        };
        texts = {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};
        addNodes(3);
        SetFocusedNode(GetFirst());
    }
    ~GuardedTree() override { CancelEditNode(); }
    // Gives the editor widget, single-line or multiline. It returns null when there is no string
    // link or the link holds no editor.
    QWidget *editor() const
    {
        auto *link = dynamic_cast<TStringEditLink *>(EditLink());
        return link && link->Editor() ? &link->Editor()->Control() : nullptr;
    }
    using TLazyStringTreeWidget::TimerFired;
    int newTexts = 0;
};

// One reason the tree may not edit, applied to a fresh tree by `set`.
struct Refusal {
    const char *name;
    std::function<void(GuardedTree &)> set;
};

const std::vector<Refusal> &refusals()
{
    // Built once, on first use, and shared by every pass of the sweep.
    static const std::vector<Refusal> all = {
        {"toEditable off",
         [](GuardedTree &t) {
             t.TreeOptions().SetMiscOptions(t.TreeOptions().MiscOptions() - TLTMiscOption::toEditable);
         }},
        {"toReadOnly",
         [](GuardedTree &t) {
             t.TreeOptions().SetMiscOptions(t.TreeOptions().MiscOptions() + TLTMiscOption::toReadOnly);
         }},
        {"OnEditing refuses",
         [](GuardedTree &t) {
             t.OnEditing = [](TreeSender, PLazyNode, TColumnIndex, bool &Allowed) { Allowed = false; };
         }},
        {"column without coEditable",
         [](GuardedTree &t) {
             // Adds one header column without coEditable and focuses it, so the paths aim at that
             // column.
             TLazyTreeColumns &columns = t.Header()->Columns();
             columns.Add().SetWidth(150);
             columns[0].SetOptions(columns[0].Options() - TLTColumnOption::coEditable);
             t.SetFocusedColumn(0);
         }},
        {"disabled", [](GuardedTree &t) { t.setEnabled(false); }},
    };
    return all;
}

struct TreePath {
    const char *name;
    std::function<void(GuardedTree &)> send;
};

// A point 3 pixels inside the left of the first node's text in the focused column, at its vertical
// middle.
QPoint nodePoint(GuardedTree &t)
{
    const platform::TRect r = t.GetDisplayRect(t.GetFirst(), t.FocusedColumn(), true);
    return {r.Left + 3, (r.Top + r.Bottom) / 2};
}

void sendMouse(QWidget &w, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    // A release reports no button held; a press or double click reports the button it carries.
    QMouseEvent event(type, QPointF(at), w.mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

const std::vector<TreePath> &treePaths()
{
    static const std::vector<TreePath> all = {
        {"F2", [](GuardedTree &t) { key(t, Qt::Key_F2); }},
        {"typed key", [](GuardedTree &t) { key(t, Qt::Key_7, QStringLiteral("7")); }},
        {"Ctrl+V", [](GuardedTree &t) { key(t, Qt::Key_V, {}, Qt::ControlModifier); }},
        {"Shift+Insert", [](GuardedTree &t) { key(t, Qt::Key_Insert, {}, Qt::ShiftModifier); }},
        {"middle paste", [](GuardedTree &t) { middlePaste(*t.viewport(), editortest::pathClip()); }},
        {"drop", [](GuardedTree &t) { dropText(*t.viewport(), editortest::pathClip()); }},
        {"input method", [](GuardedTree &t) { commitText(t, editortest::pathClip()); }},
        {"double click",
         [](GuardedTree &t) {
             const QPoint at = nodePoint(t);
             sendMouse(*t.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
             sendMouse(*t.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
             sendMouse(*t.viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton);
             sendMouse(*t.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
             // If the clicks started the edit delay, the timer is fired now rather than waited
             // for.
             if (t.TreeStates().contains(TLazyTreeState::tsEditPending))
                 t.TimerFired(EditTimer);
         }},
        {"click, then the edit delay",
         [](GuardedTree &t) {
             const QPoint at = nodePoint(t);
             sendMouse(*t.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
             sendMouse(*t.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
             if (t.TreeStates().contains(TLazyTreeState::tsEditPending))
                 t.TimerFired(EditTimer);
         }},
        {"EditNode", [](GuardedTree &t) { t.EditNode(t.GetFirst(), t.FocusedColumn()); }},
    };
    return all;
}

TEST(TreeGuardsSweep, ACellTheTreeMayNotEditOpensNoEditorOnAnyPath)
{
    // Fills the clipboard so the paste paths have text to offer.
    QApplication::clipboard()->setText(editortest::pathClip());
    for (const Refusal &refusal : refusals())
        for (const TreePath &path : treePaths()) {
            SCOPED_TRACE(testing::Message() << refusal.name << ", " << path.name);
            GuardedTree tree;
            tree.setAttribute(Qt::WA_DontShowOnScreen, false);
            tree.show();
            tree.activateWindow();
            tree.setFocus();
            // The refusal is applied after the focus is set, so the focus itself does not undo it.
            refusal.set(tree);
            ASSERT_FALSE(tree.IsEditing());
            path.send(tree);
            // Flushes events the path posted, which may carry a delayed opening.
            QCoreApplication::sendPostedEvents();
            EXPECT_FALSE(tree.IsEditing());
            EXPECT_EQ(tree.editor(), nullptr);
            EXPECT_EQ(tree.newTexts, 0);
            // Every pass must leave the first node's text as "alpha", with no new text counted.
            EXPECT_EQ(tree.texts[0], QStringLiteral("alpha"));
        }
}

struct EditPath {
    const char *name;
    std::function<void(QWidget &)> send;
    // Only a platform with a selection pastes it.
    bool needsSelection = false;
    // A scrolled edit takes the mouse and drops in its viewport.
    bool viaViewport = false;
};

// The edit's context menu, shown by exec() or by popup(): its action of
// that name or caption triggered.
void menuAction(QWidget &w, const QString &objectName, const QString &caption)
{
    // `pick` runs twice, once from a zero-delay timer and once after the event is sent. The timer
    // catches a menu shown with exec(), whose nested loop runs the timer; the direct call catches
    // one shown with popup(), which returns at once. `seen` lets only the first run that finds a
    // menu act.
    bool seen = false;
    const auto pick = [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || seen)
            return;
        seen = true;
        // Qt's own edit menus name their actions, or only caption them.
        for (QAction *action : menu->actions())
            if ((action->objectName() == objectName || action->text().remove(u'&').startsWith(caption))
                && action->isEnabled())
                action->trigger();
        menu->close();
    };
    QTimer::singleShot(0, pick);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&w, &event);
    pick();
    EXPECT_TRUE(seen) << "no context menu";
}

const std::vector<EditPath> &editPaths()
{
    static const std::vector<EditPath> all = {
        {"typed keys", [](QWidget &e) { editortest::type(e, QStringLiteral("333")); }},
        {"Ctrl+V", [](QWidget &e) { key(e, Qt::Key_V, {}, Qt::ControlModifier); }},
        {"Shift+Insert", [](QWidget &e) { key(e, Qt::Key_Insert, {}, Qt::ShiftModifier); }},
        {"middle paste", [](QWidget &e) { middlePaste(e, editortest::pathClip()); }, true, true},
        {"drop", [](QWidget &e) { dropText(e, editortest::pathClip()); }, false, true},
        {"input method", [](QWidget &e) { commitText(e, editortest::pathClip()); }},
        {"menu Paste", [](QWidget &e) { menuAction(e, QStringLiteral("edit-paste"), QStringLiteral("Paste")); }, false,
         true},
    };
    return all;
}

TEST(TreeGuardsSweep, AnOpenEditorTakesEveryPathAndItsEndHandsTheTextOn)
{
    // On a platform without a selection, middle paste must leave the text unchanged.
    const bool selection = QGuiApplication::clipboard()->supportsSelection();
    for (const bool multiline : {false, true})
        for (const EditPath &path : editPaths()) {
            SCOPED_TRACE(testing::Message() << (multiline ? "multiline, " : "single line, ") << path.name);
            QApplication::clipboard()->setText(editortest::pathClip());
            GuardedTree tree;
            tree.setAttribute(Qt::WA_DontShowOnScreen, false);
            tree.show();
            tree.activateWindow();
            if (multiline) {
                tree.SetMultiline(tree.GetFirst(), true);
                tree.SetNodeHeight(tree.GetFirst(), 50);
            }
            ASSERT_TRUE(tree.EditNode(tree.GetFirst(), NoColumn));
            QWidget *editor = tree.editor();
            ASSERT_NE(editor, nullptr);
            // A multiline node must get a QPlainTextEdit, and a single-line node must not.
            ASSERT_EQ(dynamic_cast<QPlainTextEdit *>(editor) != nullptr, multiline);
            // The multiline edit's menu and middle paste put the text at the
            // caret: select all, as the single-line edit opens.
            if (auto *plain = dynamic_cast<QPlainTextEdit *>(editor))
                plain->selectAll();
            QWidget *target = editor;
            // Paths marked viaViewport go to the multiline edit's viewport, which receives its
            // mouse events and drops.
            if (auto *plain = dynamic_cast<QPlainTextEdit *>(editor); plain && path.viaViewport)
                target = plain->viewport();
            path.send(*target);
            // The editor widget is cast to ILTStringEdit to read its current text.
            const QString typed = dynamic_cast<ILTStringEdit *>(editor)->EditText();
            if (path.needsSelection && !selection) {
                EXPECT_EQ(typed, QStringLiteral("alpha"));
                continue;
            }
            EXPECT_NE(typed, QStringLiteral("alpha")) << "the path reached the editor";
            // The check demands a '3' from every path's text.
            EXPECT_TRUE(typed.contains(QStringLiteral("3")));
            // A multiline edit needs Ctrl with Return to end the edit, since a plain Return
            // inserts a line.
            key(*editor, Qt::Key_Return, QStringLiteral("\r"), multiline ? Qt::ControlModifier : Qt::NoModifier);
            QCoreApplication::sendPostedEvents();
            EXPECT_FALSE(tree.IsEditing());
            EXPECT_EQ(tree.newTexts, 1);
            EXPECT_EQ(tree.texts[0], typed);
        }
}

} // namespace
} // namespace vtreetest
