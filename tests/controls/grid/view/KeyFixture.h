#pragma once
// A string grid in a shown, active window that takes real key presses: a
// key goes to whatever has the focus, the grid or its open editor.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/edit/InplaceEdit.h"
#include "controls/grid/view/edit/MemoEdit.h"
#include "controls/grid/view/editors/SpecialEditor.h"
#include "support/EventLoop.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace viewtest {

// The grid's default editor a test reads: the open one, the editor of lines
// (wrapped words, cells of several lines) or the one-line editor; with none
// open, the one-line editor when the grid made one, else the editor of
// lines; empty when the grid has neither.
class DefaultEditor {
public:
    DefaultEditor(controls::TExInplaceEdit *line, QPlainTextEdit *lines) : m_line(line), m_lines(lines) {}
    const DefaultEditor *operator->() const { return this; }
    explicit operator bool() const { return widget() != nullptr; }
    QWidget *widget() const { return m_lines != nullptr ? static_cast<QWidget *>(m_lines) : m_line; }
    // The text as shown, lines apart by LF.
    QString text() const { return m_lines != nullptr ? m_lines->toPlainText() : m_line->text(); }
    QString displayText() const { return m_lines != nullptr ? m_lines->toPlainText() : m_line->displayText(); }
    QString selectedText() const
    {
        return m_lines != nullptr ? m_lines->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n')
                                  : m_line->selectedText();
    }
    void selectAll() const { m_lines != nullptr ? m_lines->selectAll() : m_line->selectAll(); }
    void home() const { m_lines != nullptr ? m_lines->moveCursor(QTextCursor::Start) : m_line->home(false); }
    void clear() const { m_lines != nullptr ? m_lines->clear() : m_line->clear(); }
    bool isVisible() const { return widget()->isVisible(); }
    QFont font() const { return widget()->font(); }
    QPalette palette() const { return widget()->palette(); }
    QRect geometry() const { return widget()->geometry(); }
    int height() const { return widget()->height(); }
    QPoint mapToGlobal(QPoint p) const { return widget()->mapToGlobal(p); }

private:
    controls::TExInplaceEdit *m_line;
    QPlainTextEdit *m_lines;
};

template <class Grid>
struct KeyGridOf : testing::Test {
    QWidget window;
    Grid *grid = new Grid(&window);
    std::vector<int> keysDown;

    void SetUp() override
    {
        window.resize(500, 300);
        grid->setGeometry(0, 0, 500, 300);
        grid->setScrollBars(controls::ssNone);
        grid->setColCount(5);
        grid->setRowCount(10);
        grid->OnKeyDown = [this](controls::TCellGrid *, std::uint16_t &key, platform::TShiftState) {
            keysDown.push_back(key);
        };
        window.show();
        window.activateWindow();
        grid->setFocus();
        testsupport::processEventsUntil([this] { return grid->hasFocus(); }, std::chrono::seconds(5));
    }
    QWidget *focused() const
    {
        QWidget *w = QApplication::focusWidget();
        return w != nullptr ? w : grid;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(focused(), k, mods); }
    // Character by character: the first one may move the focus to the editor.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClicks(focused(), QString(c));
    }
    DefaultEditor editor() const
    {
        auto *lines = grid->template findChild<controls::TExMemoEdit *>(QString(), Qt::FindDirectChildrenOnly);
        controls::TExInplaceEdit *line = grid->NormalEdit();
        return {line, lines != nullptr && (lines->isVisible() || line == nullptr) ? lines : nullptr};
    }
    bool editorOpen() const { return grid->EditorMode() && editor() && editor()->isVisible(); }
    void at(int col, int row) { grid->FocusCell(col, row); }
    void drain() { QCoreApplication::sendPostedEvents(); }
};
// The grid as it comes; a descendant's test takes KeyGridOf<its class>.
using KeyGrid = KeyGridOf<controls::TExStringGrid>;

// A grid whose cells open the editor type a test chooses; the current cell
// starts at (1, 1).
struct EditorTypeGrid : KeyGrid {
    controls::TEditorType type = controls::edNormal;
    // An editor still open when the window goes asks the grid's editor type
    // once more: the query must not reach this part of the fixture, gone by
    // then.
    ~EditorTypeGrid() override { grid->OnGetEditorType = nullptr; }
    void SetUp() override
    {
        KeyGrid::SetUp();
        grid->setOptions(grid->Options() | controls::goEditing);
        grid->OnGetEditorType = [this](controls::TExStringGrid *, int, int, controls::TEditorType &AEditor) {
            AEditor = type;
        };
        at(1, 1);
    }
    // Opens the editor of the current cell with F2; gives its control.
    QWidget *openEditor(controls::TEditorType t)
    {
        type = t;
        key(Qt::Key_F2);
        return openControl();
    }
    // The control of the special editor open now, also of one EditCtrl
    // does not give (the check box, the date-and-time picker).
    QWidget *openControl() const
    {
        controls::TGridSpecialEditor *open = grid->SpecialEditor(type);
        return open != nullptr && open->isOpen() ? open->widget() : nullptr;
    }
};

// An editor type and the text of the cell it opens on, which opening and
// leaving it must not change.
struct UntouchedCase {
    const char *name;
    controls::TEditorType type;
    const char *text;
};

} // namespace viewtest
