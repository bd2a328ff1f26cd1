#pragma once
// A string grid in a shown, active window that takes real key presses: a
// key goes to whatever has the focus, the grid or its open editor.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/edit/InplaceEdit.h"
#include "controls/grid/view/editors/SpecialEditor.h"
#include "support/EnglishFormat.h"
#include "support/EventLoop.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace viewtest {

// The grid's default editor a test reads, the one open now or last: empty
// before the grid made one. It is the editor of lines for a cell of lines,
// else the editor of one line.
class DefaultEditor {
public:
    explicit DefaultEditor(controls::TInplaceEditor *editor)
        : m_widget(editor != nullptr ? &editor->inplaceWidget() : nullptr), m_line(qobject_cast<QLineEdit *>(m_widget)),
          m_lines(qobject_cast<QPlainTextEdit *>(m_widget))
    {
    }
    const DefaultEditor *operator->() const { return this; }
    explicit operator bool() const { return m_widget != nullptr; }
    QWidget *widget() const { return m_widget; }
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
    bool isVisible() const { return m_widget->isVisible(); }
    QFont font() const { return m_widget->font(); }
    QPalette palette() const { return m_widget->palette(); }
    // Where the editor stands in the grid.
    QRect geometry() const { return m_widget->geometry(); }
    int height() const { return m_widget->height(); }
    QPoint mapToGlobal(QPoint p) const { return m_widget->mapToGlobal(p); }

private:
    QWidget *m_widget;
    QLineEdit *m_line;
    QPlainTextEdit *m_lines;
};

template <class Grid>
struct KeyGridOf : testing::Test {
    // The texts the tests type and read are English ones ("1.5", dd/mm/yyyy
    // dates); the locale comes first so that the editors the grid makes
    // take its separators and formats, and goes last.
    const testsupport::EnglishLocale english;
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
    DefaultEditor editor() const { return DefaultEditor(grid->CellEditor()); }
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
