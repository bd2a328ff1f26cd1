#pragma once
// A string grid in a shown, active window that takes real key presses: a
// key goes to whatever has the focus, the grid or its open editor.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/edit/InplaceEdit.h"
#include "controls/grid/view/editors/SpecialEditor.h"
#include "support/EventLoop.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace viewtest {

// The grid's default editor a test reads: empty before the grid made it.
// Its text is the lines part's while it shows lines, else the line's; the
// widget that takes keys and focus is the lines part or the line.
class DefaultEditor {
public:
    explicit DefaultEditor(controls::TExInplaceEdit *host)
        : m_host(host), m_lines(host != nullptr ? host->Lines() : nullptr)
    {
    }
    const DefaultEditor *operator->() const { return this; }
    explicit operator bool() const { return m_host != nullptr; }
    QWidget *widget() const { return m_lines != nullptr ? static_cast<QWidget *>(m_lines) : m_host; }
    // The text as shown, lines apart by LF.
    QString text() const { return m_lines != nullptr ? m_lines->toPlainText() : m_host->text(); }
    QString displayText() const { return m_lines != nullptr ? m_lines->toPlainText() : m_host->displayText(); }
    QString selectedText() const
    {
        return m_lines != nullptr ? m_lines->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n')
                                  : m_host->selectedText();
    }
    void selectAll() const { m_lines != nullptr ? m_lines->selectAll() : m_host->selectAll(); }
    void home() const { m_lines != nullptr ? m_lines->moveCursor(QTextCursor::Start) : m_host->home(false); }
    void clear() const { m_lines != nullptr ? m_lines->clear() : m_host->clear(); }
    bool isVisible() const { return m_host->isVisible(); }
    QFont font() const { return widget()->font(); }
    QPalette palette() const { return widget()->palette(); }
    // Where the editor stands in the grid.
    QRect geometry() const { return m_host->geometry(); }
    int height() const { return m_host->height(); }
    QPoint mapToGlobal(QPoint p) const { return widget()->mapToGlobal(p); }

private:
    controls::TExInplaceEdit *m_host;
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
    DefaultEditor editor() const { return DefaultEditor(grid->NormalEdit()); }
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
