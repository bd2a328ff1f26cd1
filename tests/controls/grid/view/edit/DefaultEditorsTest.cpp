// The grid's default editor takes the same keys, clicks and focus alike
// whether it shows one line or lines: every case runs in both, and checks
// which the cell opened.
#include "../KeyFixture.h"
#include "../MouseEvents.h"

#include "controls/base/paint/FocusWindow.h"
#include "controls/grid/view/state/GridScrollState.h"
#include "platform/draw/Fonts.h"
#include "platform/draw/Geometry.h"
#include "tests/support/DarkPalette.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <functional>
#include <vector>

using namespace controls;

namespace {

// A descendant that hears the editor's hooks.
struct HookedGrid : TExStringGrid {
    using TExStringGrid::TExStringGrid;
    QString changedText;
    int changedCaret = -2;
    std::vector<bool> formulas;
    void EditTextChangeHook(const QString &Text, QPoint, int Caret) override
    {
        changedText = Text;
        changedCaret = Caret;
    }
    void FormulaEditHook(bool Formula) override { formulas.push_back(Formula); }
    std::function<void(QChar &)> charHook;
    void EditorCharHook(QChar &ch) override
    {
        if (charHook)
            charHook(ch);
    }
};

// How a grid sets its cells up, and whether they edit in lines.
struct EditorKind {
    const char *name;
    std::function<void(TExStringGrid &)> setUp;
    bool lines;
};

const EditorKind kKinds[] = {
    {"one line", [](TExStringGrid &) {}, false},
    {"cells of several lines", [](TExStringGrid &g) { g.setMultilinecells(true); }, true},
    {"wrapped words", [](TExStringGrid &g) { g.setWordWrap(true); }, true},
};

struct DefaultEditors : viewtest::KeyGridOf<HookedGrid> {
    QLineEdit *next = new QLineEdit(&window);

    void SetUp() override
    {
        KeyGridOf::SetUp();
        next->setGeometry(0, 300, 100, 20);
        grid->setGeometry(0, 0, 500, 290);
        grid->setOptions(grid->Options() | goEditing);
    }
    // Sets the grid up for a kind, with the current cell at (1, 1) and the
    // cells there and right of it empty.
    void use(const EditorKind &kind)
    {
        grid->setOptions((grid->Options() | goEditing) & ~TGridOptions(goTabs));
        grid->setWordWrap(false);
        grid->setMultilinecells(false);
        kind.setUp(*grid);
        grid->setCells(1, 1, QString());
        grid->setCells(2, 1, QString());
        grid->setFocus();
        at(1, 1);
    }
    QPlainTextEdit *lines() const { return qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()); }
    QLineEdit *line() const
    {
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return edit != next ? edit : nullptr;
    }
    // The default editor that has the focus, as its kind expects.
    bool opened(const EditorKind &kind) const { return kind.lines ? lines() != nullptr : line() != nullptr; }
    bool anyOpen() const { return grid->EditMode(); }
    QString shown() const
    {
        if (lines() != nullptr)
            return lines()->toPlainText();
        return line() != nullptr ? line()->text() : QString();
    }
    int caret() const
    {
        if (lines() != nullptr)
            return lines()->textCursor().position();
        return line() != nullptr ? line()->cursorPosition() : -1;
    }
    bool selects() const
    {
        if (lines() != nullptr)
            return lines()->textCursor().hasSelection();
        return line() != nullptr && line()->hasSelectedText();
    }
    QPoint cell() const { return {grid->Col(), grid->Row()}; }
};

TEST_F(DefaultEditors, ShiftAndAnArrowAtTheTextsEdgeLeaveTheCell)
{
    grid->changeNavigation([](TNavigation &n) { n.CursorWalkEditor = true; });
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        type(QStringLiteral("ab"));
        ASSERT_TRUE(opened(kind));
        key(Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_FALSE(anyOpen());
        EXPECT_TRUE(grid->hasFocus());
        EXPECT_EQ(cell(), QPoint(1, 1)) << "the grid itself does not move";
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("ab"));
    }
}

TEST_F(DefaultEditors, AnArrowPastTheTextsEdgeWalksToTheNextCell)
{
    for (const bool alwaysEdit : {true, false}) {
        grid->changeNavigation([&](TNavigation &n) {
            n.CursorWalkEditor = true;
            n.CursorWalkAlwaysEdit = alwaysEdit;
        });
        for (const EditorKind &kind : kKinds) {
            SCOPED_TRACE(std::string(kind.name) + (alwaysEdit ? ", always edit" : ""));
            use(kind);
            grid->setCells(2, 1, QStringLiteral("cd"));
            type(QStringLiteral("ab"));
            ASSERT_TRUE(opened(kind));
            key(Qt::Key_Right);
            EXPECT_EQ(cell(), QPoint(2, 1));
            EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("ab"));
            EXPECT_EQ(anyOpen(), alwaysEdit);
            if (!alwaysEdit)
                continue;
            EXPECT_TRUE(opened(kind)) << "the cell reached opens its own editor";
            key(Qt::Key_Home);
            key(Qt::Key_Left);
            EXPECT_EQ(cell(), QPoint(1, 1));
            key(Qt::Key_Escape);
        }
    }
}

TEST_F(DefaultEditors, AFullTextMovesOnWithAdvanceAuto)
{
    grid->changeNavigation([](TNavigation &n) {
        n.AdvanceAuto = true;
        n.AdvanceOnEnter = true;
        n.AdvanceAutoEdit = false;
    });
    grid->setMaxEditLength(3);
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        type(QStringLiteral("ab"));
        ASSERT_TRUE(opened(kind));
        EXPECT_EQ(cell(), QPoint(1, 1));
        type(QStringLiteral("c"));
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("abc"));
        EXPECT_EQ(cell(), QPoint(2, 1));
        EXPECT_FALSE(anyOpen());
    }
}

TEST_F(DefaultEditors, AClickThatOpensTheEditorPutsTheCaretAtTheClick)
{
    grid->changeMouseActions([](TMouseActions &m) { m.CaretPositioning = true; });
    grid->changeNavigation([](TNavigation &n) { n.EditSelectAll = true; });
    grid->setColWidths(1, 300);
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        grid->setCells(1, 1, QStringLiteral("abcdefghijkl"));
        const platform::TRect r = grid->CellRect(1, 1);
        std::vector<int> carets;
        for (const int x : {r.Left + 12, r.Left + 30}) {
            viewtest::click(*grid, QPoint(x, (r.Top + r.Bottom) / 2));
            drain();
            ASSERT_TRUE(opened(kind));
            EXPECT_FALSE(selects());
            carets.push_back(caret());
            key(Qt::Key_Escape);
        }
        EXPECT_GT(carets[0], 0);
        EXPECT_GT(carets[1], carets[0]);
        EXPECT_LT(carets[1], 12);
    }
}

TEST_F(DefaultEditors, WithoutEditSelectAllTheCaretStartsAtTheEnd)
{
    for (const bool selectAll : {true, false}) {
        grid->changeNavigation([&](TNavigation &n) { n.EditSelectAll = selectAll; });
        for (const EditorKind &kind : kKinds) {
            SCOPED_TRACE(std::string(kind.name) + (selectAll ? ", select all" : ""));
            use(kind);
            grid->setCells(1, 1, QStringLiteral("abc"));
            key(Qt::Key_F2);
            ASSERT_TRUE(opened(kind));
            EXPECT_EQ(selects(), selectAll);
            EXPECT_EQ(caret(), 3);
            key(Qt::Key_Escape);
        }
    }
}

TEST_F(DefaultEditors, TheEditorShowsTheTextAsTheCellDoes)
{
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        grid->setCells(2, 1, QStringLiteral("abc"));
        grid->setColors(2, 1, platform::clRed);
        grid->setFontColors(2, 1, platform::clBlue);
        grid->setFontSizes(2, 1, 20);
        grid->setFontStyles(2, 1, platform::FontStyle{true, false, false, false});
        at(2, 1);
        key(Qt::Key_F2);
        ASSERT_TRUE(opened(kind));
        const QWidget *editor = QApplication::focusWidget();
        EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(Qt::red));
        EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(Qt::blue));
        EXPECT_EQ(editor->font().pixelSize(), platform::makeFont(grid->Font().Name(), 20).pixelSize());
        EXPECT_TRUE(editor->font().bold());
        key(Qt::Key_Escape);
    }
}

TEST_F(DefaultEditors, AKeyUpTellsTheTextChangeAndFormulaHooks)
{
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        type(QStringLiteral("="));
        ASSERT_TRUE(opened(kind));
        grid->formulas.clear();
        type(QStringLiteral("a"));
        EXPECT_EQ(grid->changedText, QStringLiteral("=a"));
        EXPECT_EQ(grid->changedCaret, 2);
        EXPECT_EQ(grid->formulas, std::vector<bool>{true});
        key(Qt::Key_Escape);
        EXPECT_EQ(grid->changedCaret, -1) << "the focus gone, the hook hears of no caret";
        EXPECT_EQ(grid->formulas.back(), false);
    }
}

TEST_F(DefaultEditors, AltBackspaceKeepsTheEditOpenWhileTheFocusIsAway)
{
    int validations = 0;
    int done = 0;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &) { ++validations; };
    grid->OnEditingDone = [&](TExStringGrid *) { ++done; };
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        type(QStringLiteral("ab"));
        ASSERT_TRUE(opened(kind));
        validations = 0;
        done = 0;
        QWidget *editor = QApplication::focusWidget();
        QTest::keyPress(editor, Qt::Key_Backspace, Qt::AltModifier);
        next->setFocus();
        EXPECT_TRUE(anyOpen()) << "the edit goes on";
        EXPECT_EQ(validations, 0);
        EXPECT_EQ(done, 0);
        QTest::keyRelease(editor, Qt::Key_Backspace, Qt::AltModifier);
        grid->HideInplaceEdit();
    }
    grid->OnCellValidate = nullptr;
    grid->OnEditingDone = nullptr;
}

TEST_F(DefaultEditors, ATabTheGridDoesNotWantMovesTheFocusOn)
{
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        type(QStringLiteral("ab"));
        ASSERT_TRUE(opened(kind));
        QWidget::setTabOrder(QApplication::focusWidget(), next);
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
        EXPECT_FALSE(anyOpen());
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("ab")) << "no Tab typed";
    }
}

TEST_F(DefaultEditors, ATabTheGridWantsForValidationIsValidatedAndHandedOn)
{
    int validations = 0;
    grid->OnCellValidate = [&](TExStringGrid *, int, int, QString &, bool &) { ++validations; };
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        validations = 0;
        type(QStringLiteral("ab"));
        ASSERT_TRUE(opened(kind));
        key(Qt::Key_Tab);
        EXPECT_EQ(validations, 1);
        EXPECT_TRUE(grid->hasFocus());
        EXPECT_FALSE(anyOpen());
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("ab"));
    }
}

// Either editor stands over the cell one pixel short at the right and the
// bottom, so that the edited cell's frame shows, and its text starts 3
// pixels in; Escape ends the edit and the cell's glow with it.
TEST_F(DefaultEditors, TheEditorStandsInTheCellsFrameAndEscapeTakesTheGlow)
{
    grid->FocusHelper().Enabled = true;
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        type(QStringLiteral("ab"));
        ASSERT_TRUE(opened(kind));
        const QRect cell = platform::toQRect(grid->CellRect(1, 1));
        EXPECT_EQ(editor()->geometry(), QRect(cell.topLeft(), cell.size() - QSize(1, 1)));
        const int textLeft = lines() != nullptr
                                 ? lines()->viewport()->geometry().left() + int(lines()->document()->documentMargin())
                                 : line()->textMargins().left() + 2;
        EXPECT_EQ(textLeft, 3);
        ASSERT_TRUE(grid->FocusWindow() != nullptr && grid->FocusWindow()->isVisible());
        key(Qt::Key_Escape);
        EXPECT_FALSE(anyOpen());
        EXPECT_FALSE(grid->FocusWindow()->isVisible());
    }
}

// A click on another cell takes the focus from the editor to the grid: the
// edit is done then, as when any other window takes the focus.
TEST_F(DefaultEditors, AClickOnAnotherCellEndsTheEditOnce)
{
    int done = 0;
    std::vector<QPoint> cellsDone;
    grid->OnEditingDone = [&](TExStringGrid *) { ++done; };
    grid->OnEditCellDone = [&](TExStringGrid *, int ACol, int ARow) { cellsDone.emplace_back(ACol, ARow); };
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        type(QStringLiteral("ab"));
        ASSERT_TRUE(opened(kind));
        done = 0;
        cellsDone.clear();
        const platform::TRect r = grid->CellRect(2, 2);
        viewtest::click(*grid, QPoint(r.Left + 5, r.Top + 5));
        drain();
        EXPECT_EQ(cell(), QPoint(2, 2));
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("ab"));
        EXPECT_EQ(done, 1);
        EXPECT_EQ(cellsDone, std::vector<QPoint>{QPoint(1, 1)});
        EXPECT_FALSE(grid->EditMode()) << "no edit left open";
    }
    grid->OnEditingDone = nullptr;
    grid->OnEditCellDone = nullptr;
}

// Page Up and Page Down are the grid's keys in either editor; Home and End
// take the caret to the start and the end of the whole text.
TEST_F(DefaultEditors, PageKeysLeaveTheCellAndHomeAndEndGoToTheTextsEnds)
{
    grid->setRowCount(30);
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        grid->setCells(1, 1, kind.lines ? QStringLiteral("first line\r\nsecond") : QStringLiteral("first second"));
        key(Qt::Key_F2);
        ASSERT_TRUE(opened(kind));
        const int end = caret();
        key(Qt::Key_Home);
        EXPECT_EQ(caret(), 0);
        key(Qt::Key_End);
        EXPECT_EQ(caret(), end);
        key(Qt::Key_PageDown);
        EXPECT_FALSE(anyOpen());
        EXPECT_TRUE(grid->hasFocus());
        EXPECT_GT(grid->Row(), 1);
    }
}

// Copying with Ctrl+Insert and cutting with Shift+Delete ask the clipboard
// events as Ctrl+C and Ctrl+X do; a refused cut leaves the text.
TEST_F(DefaultEditors, EveryCopyAndCutKeyAsksTheClipboardEvents)
{
    std::vector<std::string> asked;
    grid->OnClipboardCopy = [&](QObject *, bool &Allow) {
        asked.emplace_back("copy");
        Allow = false;
    };
    grid->OnClipboardCut = [&](QObject *, bool &Allow) {
        asked.emplace_back("cut");
        Allow = false;
    };
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        type(QStringLiteral("ab"));
        ASSERT_TRUE(opened(kind));
        asked.clear();
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Insert, Qt::ControlModifier);
        key(Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(asked, (std::vector<std::string>{"copy", "cut"}));
        EXPECT_EQ(shown(), QStringLiteral("ab"));
        key(Qt::Key_Escape);
    }
    grid->OnClipboardCopy = nullptr;
    grid->OnClipboardCut = nullptr;
}

// An input method's committed text goes in as typed characters do: cut to
// the length limit, through the grid's character hook, with what is still
// being composed shown after it.
TEST_F(DefaultEditors, AnInputMethodsTextKeepsTheLengthLimitAndTheCharacterHook)
{
    grid->setMaxEditLength(4);
    grid->charHook = [](QChar &ch) {
        if (ch == u'x')
            ch = QChar();
    };
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        type(QStringLiteral("a"));
        ASSERT_TRUE(opened(kind));
        QInputMethodEvent composed(QStringLiteral("\u3042"), {});
        composed.setCommitString(QStringLiteral("bxcdef"));
        QApplication::sendEvent(QApplication::focusWidget(), &composed);
        EXPECT_EQ(shown(), QStringLiteral("abcd"));
        QInputMethodEvent done;
        QApplication::sendEvent(QApplication::focusWidget(), &done);
        key(Qt::Key_Escape);
    }
    grid->charHook = nullptr;
    grid->setMaxEditLength(0);
}

// An input method that corrects what stands before the caret names the
// characters its text replaces: they go, the text takes their place.
TEST_F(DefaultEditors, AnInputMethodsCorrectionReplacesTheTextItNames)
{
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        type(QStringLiteral("abc"));
        ASSERT_TRUE(opened(kind));
        QInputMethodEvent corrected;
        corrected.setCommitString(QStringLiteral("XY"), -2, 1);
        QApplication::sendEvent(QApplication::focusWidget(), &corrected);
        EXPECT_EQ(shown(), QStringLiteral("aXYc"));
        key(Qt::Key_Escape);
    }
}

// A line break is two characters of the text: it goes in only while the
// editor's length limit leaves room for both.
TEST_F(DefaultEditors, ALineBreakGoesInOnlyWithinTheLengthLimit)
{
    struct BreakKey {
        const char *name;
        bool lineFeedOnEnter;
        Qt::KeyboardModifiers mods;
    };
    const BreakKey breaks[] = {{"Enter feeding lines", true, Qt::NoModifier},
                               {"Ctrl+Enter", false, Qt::ControlModifier}};
    grid->setMaxEditLength(4);
    for (const BreakKey &b : breaks) {
        grid->changeNavigation([&](TNavigation &n) {
            n.LineFeedOnEnter = b.lineFeedOnEnter;
            n.AllowCtrlEnter = !b.lineFeedOnEnter;
        });
        for (const EditorKind &kind : kKinds) {
            if (!kind.lines)
                continue;
            SCOPED_TRACE(std::string(kind.name) + ", " + b.name);
            use(kind);
            type(QStringLiteral("abc"));
            ASSERT_TRUE(opened(kind));
            key(Qt::Key_Return, b.mods);
            EXPECT_EQ(shown(), QStringLiteral("abc"));
            key(Qt::Key_Backspace);
            key(Qt::Key_Return, b.mods);
            EXPECT_EQ(shown(), QStringLiteral("ab\n"));
            key(Qt::Key_Escape);
        }
    }
    grid->setMaxEditLength(0);
    grid->changeNavigation([](TNavigation &n) {
        n.LineFeedOnEnter = false;
        n.AllowCtrlEnter = false;
    });
}

// With SizeWhileTyping.Height a row grows as lines are typed, and a
// wrapped cell's row as its text wraps; the editor stays inside the
// cell's frame, as when it opened.
TEST_F(DefaultEditors, TheRowGrowsWhileTypingWithTheEditorInsideTheFrame)
{
    struct Typing {
        const char *name;
        bool wrapped;
        std::function<void(DefaultEditors &)> type;
    };
    const Typing typings[] = {
        {"lines typed", false,
         [](DefaultEditors &t) {
             for (int i = 0; i < 3; ++i) {
                 t.key(Qt::Key_Return, Qt::ControlModifier);
                 t.type(QStringLiteral("more"));
             }
         }},
        {"a text that wraps", true,
         [](DefaultEditors &t) { t.type(QStringLiteral(" and a text far too long for one line of the cell")); }},
    };
    grid->setSizeWhileTyping({.Height = true, .Width = false});
    int sized = -1;
    grid->OnEndRowSize = [&](TExStringGrid *, int ARow) { sized = ARow; };
    for (const Typing &typing : typings) {
        for (const EditorKind &kind : kKinds) {
            if (!kind.lines)
                continue;
            SCOPED_TRACE(std::string(kind.name) + ", " + typing.name);
            use(kind);
            if (typing.wrapped)
                grid->setWordWrap(true);
            grid->setRowHeights(1, grid->DefaultRowHeight());
            sized = -1;
            type(QStringLiteral("one"));
            ASSERT_TRUE(opened(kind));
            typing.type(*this);
            const QRect cell = platform::toQRect(grid->CellRect(1, 1));
            EXPECT_GT(cell.height(), grid->DefaultRowHeight());
            EXPECT_EQ(sized, 1);
            EXPECT_EQ(editor()->geometry(), QRect(cell.topLeft(), cell.size() - QSize(1, 1)));
            key(Qt::Key_Escape);
        }
    }
    grid->setSizeWhileTyping({});
    grid->OnEndRowSize = nullptr;
}

// Ctrl or Shift with Enter in a cell of several lines sizes the row for one
// line more before the key does its work, also when Enter then leaves the
// cell instead of breaking the line.
TEST_F(DefaultEditors, ShiftEnterSizesTheRowOfLinesAlsoWhenItLeavesTheCell)
{
    use(kKinds[1]);
    grid->setSizeWhileTyping({.Height = true, .Width = false});
    int sized = -1;
    grid->OnEndRowSize = [&](TExStringGrid *, int ARow) { sized = ARow; };
    grid->setRowHeights(1, grid->DefaultRowHeight());
    type(QStringLiteral("one"));
    ASSERT_NE(lines(), nullptr);
    key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(lines(), nullptr) << "Shift+Enter leaves the cell";
    EXPECT_EQ(sized, 1);
    EXPECT_GT(grid->RowHeights(1), grid->DefaultRowHeight());
    grid->setSizeWhileTyping({});
    grid->OnEndRowSize = nullptr;
}

// An open editor follows a change of the desktop's colours as the cell
// does: its text stays readable on its background.
TEST_F(DefaultEditors, AnOpenEditorFollowsAPaletteChange)
{
    const QPalette before = QApplication::palette();
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        type(QStringLiteral("one"));
        ASSERT_TRUE(opened(kind));
        QWidget *editor = QApplication::focusWidget();
        QApplication::setPalette(testsupport::darkPalette());
        QApplication::processEvents();
        EXPECT_EQ(editor->palette().color(QPalette::Base), testsupport::darkPalette().color(QPalette::Base));
        EXPECT_EQ(editor->palette().color(QPalette::Text), testsupport::darkPalette().color(QPalette::Text));
        key(Qt::Key_Escape);
        QApplication::setPalette(before);
        QApplication::processEvents();
    }
}

// Removing rows or columns closes the edit first and gives the focus back
// to the grid: an editor left open would end by writing its text into the
// cell that took the edited one's place.
TEST_F(DefaultEditors, RemovingRowsOrColumnsClosesTheEdit)
{
    struct Removal {
        const char *name;
        QPoint next;
        std::function<void(TExStringGrid &)> remove;
    };
    const Removal removals[] = {
        {"a column", {2, 1}, [](TExStringGrid &g) { g.RemoveCols(1, 1); }},
        {"a row", {1, 2}, [](TExStringGrid &g) { g.RemoveRows(1, 1); }},
        {"a row taken out", {1, 2}, [](TExStringGrid &g) { g.RemoveRowsEx(1, 1); }},
    };
    for (const Removal &removal : removals) {
        for (const EditorKind &kind : kKinds) {
            SCOPED_TRACE(std::string(kind.name) + ", " + removal.name);
            use(kind);
            grid->setColCount(5);
            grid->setRowCount(10);
            grid->setCells(removal.next.x(), removal.next.y(), QStringLiteral("cd"));
            type(QStringLiteral("ab"));
            ASSERT_TRUE(opened(kind));
            removal.remove(*grid);
            EXPECT_FALSE(anyOpen());
            EXPECT_FALSE(editorOpen());
            EXPECT_TRUE(grid->hasFocus());
            key(Qt::Key_Return);
            key(Qt::Key_Escape);
            EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("cd"));
        }
    }
}

// Columns inserted at or before the edited one, and a row or column count
// cut past it, end the edit first: its text goes into its own cell, and
// no editor is left over a cell that holds another column's data, or over
// no cell, to write the text typed or the text from before there.
TEST_F(DefaultEditors, InsertedColumnsAndCutCountsEndTheEditFirst)
{
    struct Change {
        const char *name;
        std::function<void(TExStringGrid &)> change;
    };
    const Change changes[] = {
        {"a column inserted before it", [](TExStringGrid &g) { g.InsertCols(1, 1); }},
        {"a column inserted at its place", [](TExStringGrid &g) { g.InsertCols(3, 2); }},
        {"the row count cut", [](TExStringGrid &g) { g.setRowCount(2); }},
        {"the column count cut", [](TExStringGrid &g) { g.setColCount(3); }},
    };
    const auto fill = [](TExStringGrid &g) {
        g.setColCount(5);
        g.setRowCount(10);
        for (int r = 1; r < 10; ++r)
            for (int c = 0; c < 5; ++c)
                g.setCells(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
    };
    for (const Change &change : changes) {
        for (const bool escape : {false, true}) {
            SCOPED_TRACE(std::string(change.name) + (escape ? ", then Escape" : ", then Enter"));
            use(kKinds[0]);
            fill(*grid);
            at(3, 2);
            type(QStringLiteral("ab"));
            ASSERT_TRUE(editorOpen());
            change.change(*grid);
            EXPECT_FALSE(anyOpen());
            key(escape ? Qt::Key_Escape : Qt::Key_Return);
            TExStringGrid want;
            fill(want);
            want.setCells(3, 2, QStringLiteral("ab"));
            change.change(want);
            ASSERT_EQ(grid->RowCount(), want.RowCount());
            ASSERT_EQ(grid->ColCount(), want.ColCount());
            for (int r = 0; r < want.RowCount(); ++r)
                for (int c = 0; c < want.ColCount(); ++c)
                    EXPECT_EQ(grid->Cells(c, r), want.Cells(c, r)) << c << "," << r;
            grid->UnHideColumnsAll();
        }
    }
}

// A change of the grid's rows with an edit open ends the edit first: the
// typed text stays with the row it was typed in, and no editor is left
// over a cell that holds another row's data by then.
TEST_F(DefaultEditors, MovesSortsAndRemovalsEndTheEditWithTheTextInItsRow)
{
    struct Change {
        const char *name;
        std::function<void(TExStringGrid &)> change;
    };
    const auto sortFollowing = [](bool follow) {
        return [follow](TExStringGrid &g) {
            g.changeNavigation([follow](TNavigation &n) { n.MoveRowOnSort = follow; });
            g.Sort(2, sdDescending);
        };
    };
    const Change changes[] = {
        {"the row moved", [](TExStringGrid &g) { g.MoveRow(3, 6); }},
        {"another row moved past it", [](TExStringGrid &g) { g.MoveRow(5, 1); }},
        {"several rows moved", [](TExStringGrid &g) { g.MoveRows(1, 5, 3); }},
        {"a row above removed", [](TExStringGrid &g) { g.RemoveRows(1, 1); }},
        {"rows above removed in one pass",
         [](TExStringGrid &g) {
             g.DeleteRowList(std::vector<int>{1, 2});
         }},
        {"rows inserted above", [](TExStringGrid &g) { g.InsertRows(1, 2); }},
        {"sorted, the current row following its data", sortFollowing(true)},
        {"sorted, the current row staying", sortFollowing(false)},
    };
    for (const Change &change : changes) {
        for (const EditorKind &kind : kKinds) {
            SCOPED_TRACE(std::string(kind.name) + ", " + change.name);
            use(kind);
            grid->setColCount(5);
            grid->setRowCount(10);
            for (int r = 1; r < grid->RowCount(); ++r) {
                grid->setCells(1, r, QString());
                grid->setCells(2, r, QStringLiteral("r%1").arg(r));
            }
            at(1, 3);
            type(QStringLiteral("ab"));
            ASSERT_TRUE(opened(kind));
            change.change(*grid);
            EXPECT_FALSE(anyOpen());
            EXPECT_FALSE(editorOpen());
            for (int r = 1; r < grid->RowCount(); ++r)
                EXPECT_EQ(grid->Cells(1, r),
                          grid->Cells(2, r) == QStringLiteral("r3") ? QStringLiteral("ab") : QString())
                    << "row " << r;
            grid->changeNavigation([](TNavigation &n) { n.MoveRowOnSort = false; });
        }
    }
}

// Dragging the thumb of a grid without fixed columns past the edited column
// ends the edit, whichever editor it is in: it would otherwise stand over
// the cells scrolled under it.
TEST_F(DefaultEditors, ThumbTrackingPastTheEditedColumnEndsTheEdit)
{
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        grid->setFixedCols(0);
        grid->setColCount(30);
        at(1, 1);
        type(QStringLiteral("ab"));
        ASSERT_TRUE(opened(kind));
        grid->GridHorzScrollMessage(SB_THUMBTRACK, 1);
        EXPECT_FALSE(anyOpen());
        EXPECT_FALSE(editorOpen());
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("ab"));
        grid->setFixedCols(1);
        grid->setColCount(5);
    }
}

// HideCellEdit commits only an editor of the current cell: when the rows
// shrink under an open edit, the current cell moves up without the editor,
// and its text must not land in the cell that became current.
TEST_F(DefaultEditors, HideCellEditLeavesACellTheEditorIsNotOn)
{
    for (const EditorKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        use(kind);
        grid->setRowCount(10);
        grid->setCells(1, 2, QStringLiteral("kept"));
        at(1, 5);
        grid->setCells(1, 5, QString());
        type(QStringLiteral("ab"));
        ASSERT_TRUE(opened(kind));
        grid->setRowCount(3);
        ASSERT_EQ(grid->Row(), 2);
        grid->HideCellEdit();
        EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("kept"));
        grid->HideInplaceEdit();
        grid->setRowCount(10);
    }
}

// The default editor comes in two kinds, a line and lines: the cell about
// to open chooses, each kind is made once and serves every cell of its kind,
// and only the one open shows.
TEST_F(DefaultEditors, TheCellChoosesALineOrLinesEachMadeOnceAndKept)
{
    use(kKinds[0]);
    grid->setCells(1, 1, QStringLiteral("one"));
    grid->setCells(2, 1, QStringLiteral("two\r\nlines"));
    QLineEdit *lineMade = nullptr;
    QPlainTextEdit *linesMade = nullptr;
    for (const int col : {1, 2, 1, 2}) {
        SCOPED_TRACE(col);
        at(col, 1);
        key(Qt::Key_F2);
        ASSERT_TRUE(grid->EditorMode());
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->parentWidget(), grid);
        EXPECT_EQ(&grid->CellEditor()->inplaceWidget(), editor);
        if (col == 2) {
            auto *lines = qobject_cast<QPlainTextEdit *>(editor);
            ASSERT_NE(lines, nullptr);
            if (linesMade == nullptr)
                linesMade = lines;
            EXPECT_EQ(lines, linesMade) << "the same editor of lines, reused";
            EXPECT_EQ(lines->toPlainText(), QStringLiteral("two\nlines"));
            EXPECT_TRUE(lineMade == nullptr || !lineMade->isVisible());
        } else {
            auto *line = qobject_cast<QLineEdit *>(editor);
            ASSERT_NE(line, nullptr);
            if (lineMade == nullptr)
                lineMade = line;
            EXPECT_EQ(line, lineMade) << "the same editor of one line, reused";
            EXPECT_EQ(line, grid->NormalEdit());
            EXPECT_EQ(line->text(), QStringLiteral("one"));
            EXPECT_TRUE(linesMade == nullptr || !linesMade->isVisible());
        }
        type(QStringLiteral("!"));
        key(Qt::Key_Escape);
        EXPECT_FALSE(grid->EditorMode());
        EXPECT_FALSE(editor->isVisible());
    }
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("one"));
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("two\r\nlines"));
}

} // namespace
