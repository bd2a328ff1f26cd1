// The grid's one edit: the editor it opens for a cell, and the one way out
// every editor, key, click, focus change, scroll, sort, structure change and
// the grid's end take.
#include "controls/grid/view/state/EditSession.h"

#include "controls/base/CellText.h"
#include "controls/grid/model/core/EditorFilters.h"
#include "controls/grid/view/editors/SpecialEditor.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"
#include "platform/ScopeGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace controls {

void TEditorCommit::store(const QString &value)
{
    if (changed(value))
        m_grid.StoreEditText(m_realCol.v, m_row.v, value);
}

void TEditSurface::commit(TEditorCommit &target)
{
    if (const std::optional<QString> v = value())
        target.store(*v);
}

void TEditSurface::place(const QRect &cell)
{
    if (QWidget *w = surfaceWidget())
        w->setGeometry(cell);
}

TEditSession::~TEditSession() { QObject::disconnect(m_widgetGone); }

void TEditSession::watch(QWidget &widget)
{
    QObject::disconnect(m_widgetGone);
    const QObject *watched = &widget;
    m_widgetGone = QObject::connect(&widget, &QObject::destroyed, &m_grid, [this, watched] {
        // Still this edit's widget (its pointer goes only after this notice).
        if (m_surface != nullptr && m_widget.data() == watched)
            widgetGone();
    });
}

void TEditSession::widgetGone()
{
    const bool special = m_special;
    m_surface = nullptr;
    m_widget = nullptr;
    m_special = false;
    if (m_state != TEditPhase::Gone)
        m_state = TEditPhase::Idle;
    // The base grid's editor went with it: the base grid leaves its editor
    // mode once the widget is wholly gone.
    if (!special)
        QMetaObject::invokeMethod(
            &m_grid, [grid = &m_grid] { grid->TBaseGrid::HideEditor(true); }, Qt::QueuedConnection);
}

// --- what the grid may ask ------------------------------------------------------------------

QWidget *TEditSession::handedOut() const
{
    return m_state == TEditPhase::Editing && m_surface != nullptr && m_surface->handedOut() ? m_widget.data() : nullptr;
}

QWidget *TEditSession::surfaceWidget() const { return isOpen() ? m_widget.data() : nullptr; }

bool TEditSession::hasFocusOf(const QWidget *w)
{
    const QWidget *focus = QApplication::focusWidget();
    return w != nullptr && focus != nullptr && (focus == w || w->isAncestorOf(focus));
}

bool TEditSession::hasFocus() const { return hasFocusOf(surfaceWidget()); }

// --- opening --------------------------------------------------------------------------------

bool TEditSession::decide(bool allowed)
{
    if (!allowed || m_state == TEditPhase::Gone || m_state == TEditPhase::Checking || m_state == TEditPhase::Closing)
        return false;
    // The default editor open already shows again (its text loaded anew);
    // a special editor stays the only one.
    if (isOpen())
        return !m_special;
    TExStringGrid &g = m_grid;
    auto &st = g.editState();
    const TGridCoord base = g.BaseCell(g.RealCol(), g.Row());
    const bool designing = g.IsDesigning();
    if (!designing && g.IsClickControlCell(base.X, base.Y))
        return false;
    m_state = TEditPhase::Opening;
    st.cellCache = g.CurrentCell();
    // The edit is checked against this cell, whatever cell was last
    // remembered.
    g.SaveOldCellText(g.Col(), g.Row());
    // A grid being designed edits its texts, whatever editor a cell has.
    m_type = g.DefaultEditor();
    if (designing)
        m_type = edNormal;
    else
        g.DoGetEditorType(base.X, base.Y, m_type);
    if (m_type == edNone) {
        m_state = TEditPhase::Idle;
        return false;
    }
    st.entered = true;
    if (isDefaultEditType(m_type)) {
        m_special = false;
        m_col = TDisplCol(g.Col());
        m_row = TDisplRow(g.Row());
        m_realCol = g.realOf(m_col);
        st.showEditProcess = true;
        g.ShowFocusWindow(g.CellRect(g.Col(), g.Row()));
        // The base grid goes on: the default editor for the cell, its text.
        return true;
    }
    g.CreateEditorControl(g.displOf(TRealCol(base.X)).v, base.Y);
    if (isOpen())
        g.ShowFocusWindow(g.CellRect(g.Col(), g.Row()));
    return false;
}

void TEditSession::openDefault(TEditSurface &surface, QWidget &widget)
{
    if (m_state != TEditPhase::Opening)
        return;
    m_surface = &surface;
    m_widget = &widget;
    watch(widget);
}

void TEditSession::loaded()
{
    if (m_state != TEditPhase::Opening || m_surface == nullptr)
        return;
    m_baseline = m_surface->value().value_or(QString());
    m_state = TEditPhase::Editing;
}

void TEditSession::openSpecial(TDisplCol col, TDisplRow row)
{
    TExStringGrid &g = m_grid;
    auto &st = g.editState();
    if (m_state == TEditPhase::Gone)
        return;
    TGridSpecialEditor *editor = g.SpecialEditor(m_type);
    if (editor == nullptr) {
        // A type that opens nothing (a link cell without a link): no edit.
        st.startEditChar = QChar();
        m_state = TEditPhase::Idle;
        return;
    }
    if (m_surface != nullptr && m_surface != editor)
        closeSurface(false);
    m_state = TEditPhase::Opening;
    m_special = true;
    m_surface = editor;
    m_widget = editor->widget();
    m_col = col;
    m_row = row;
    m_realCol = g.realOf(col);
    TEditorOpening at;
    at.type = m_type;
    at.col = col;
    at.realCol = m_realCol;
    at.row = row;
    const platform::TRect r = g.CellRect(col.v, row.v);
    at.cell = QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
    at.text = g.GridGetEditText(col.v, row.v);
    // The link and the rich-text editor ask it at their own step.
    if (at.type != edCustom && at.type != edRichEdit)
        g.DoGetEditorProp(at.realCol.v, row.v, g.EditLink());
    g.cellEditorLook(col.v, g.Row(), at.color, at.font);
    editor->openAt(at);
    // An edit link makes its control as it opens.
    if (isSurface(editor))
        m_widget = editor->widget();
    if (m_widget)
        watch(*m_widget);
    if (!isSurface(editor) || !m_widget) {
        // The opening's handlers closed it again, or freed its control.
        if (isSurface(editor))
            closeSurface(false);
        return;
    }
    m_state = TEditPhase::Editing;
    // What the editor shows now is the untouched value: leaving it so
    // stores nothing and checks as unchanged.
    m_baseline = editor->defaulted() ? at.text : editor->value().value_or(at.text);
    m_widget->setFocus();
    typeStartChar(true);
    if (isSurface(editor))
        editor->opened(at);
}

void TEditSession::typeStartChar(bool replace)
{
    const QChar start = std::exchange(m_grid.editState().startEditChar, QChar());
    if (!start.isNull() && m_state == TEditPhase::Editing && m_surface != nullptr && m_surface->takesStartChar())
        m_surface->typeStartChar(start, replace);
}

// --- the one way out ------------------------------------------------------------------------

bool TEditSession::keepsRefused(const TEditExit &exit)
{
    return exit.reason != TEndReason::Close && exit.reason != TEndReason::GridChange;
}

bool TEditSession::asksTheCellAgain(const TEditExit &exit) { return exit.reason != TEndReason::GridChange; }

bool TEditSession::end(const TEditExit &exit)
{
    if (exit.reason == TEndReason::Destroyed) {
        destroy();
        return true;
    }
    if (m_state == TEditPhase::Gone || m_state == TEditPhase::Idle)
        return true;
    // A way out while the edit opens, is checked or closes is that step's own.
    if (m_state != TEditPhase::Editing)
        return false;
    if (exit.reason == TEndReason::Scroll && followsScroll())
        return false;
    if (exit.reason == TEndReason::FocusLost && m_surface != nullptr && m_surface->holdsOnFocusLoss())
        return false;
    if (!m_widget) {
        // A caller freed the editor's control: nothing is left to store.
        closeSurface(false);
        return true;
    }
    if (exit.then == TAfterEdit::GridKeyFirst) {
        // The grid hears the key with the editor still open; the move it
        // makes ends the edit as any move does.
        m_grid.GridKeyDownMessage(exit.key, exit.shift);
        if (m_state != TEditPhase::Editing)
            return !isOpen();
    }
    if (exit.escape()) {
        cancel();
        moveOn(exit);
        return true;
    }
    if (const std::optional<QString> value = m_surface->value()) {
        auto &st = m_grid.editState();
        const QString old = st.oldCellText;
        // The check's handlers may settle the grid's editing again, which
        // resets the editor type in use; the editor that stays keeps its own.
        const TEditorType type = m_type;
        bool valid = false;
        try {
            valid = m_grid.validateEdit(*value);
        } catch (...) {
            // A check that throws still ends the edit: the editor closes,
            // nothing stored, and the failure goes on to its reporter.
            if (m_state == TEditPhase::Editing)
                closeSurface(true);
            throw;
        }
        // The check's handlers may have ended the edit or freed the control.
        if (m_state != TEditPhase::Editing)
            return !isOpen();
        if (valid && st.newCellText != *value && GetCellTextKind(old, false) != ckWideText)
            m_surface->takeChecked(st.newCellText);
        if (!valid) {
            // The next check still compares with the text from before the edit.
            st.oldCellText = old;
            m_type = type;
            if (keepsRefused(exit)) {
                refused(exit);
                return false;
            }
            // The grid closes the editor itself: nothing refused is stored.
            closeSurface(true);
            if (asksTheCellAgain(exit))
                m_grid.reselectCurrentCell();
            return true;
        }
    }
    m_grid.CommitEditorControl(m_col.v, m_row.v);
    if (isOpen())
        return false;
    // The cell is put through the selection query once more, its answer
    // unused.
    if (asksTheCellAgain(exit))
        m_grid.reselectCurrentCell();
    moveOn(exit);
    return true;
}

void TEditSession::refused(const TEditExit &exit)
{
    m_surface->showRefused(m_grid.editState().newCellText, exit);
    if (!m_widget || !isOpen())
        return;
    // An editor left standing where its cell scrolled from goes back over it.
    if (exit.reason == TEndReason::Scroll) {
        const platform::TRect r = m_grid.CellRect(m_col.v, m_row.v);
        m_surface->place(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
    }
    // The editor takes the keyboard back, in a window that has it.
    if (m_widget->isVisible() && m_widget->window()->isActiveWindow())
        m_widget->setFocus();
}

void TEditSession::cancel()
{
    auto &st = m_grid.editState();
    const QString original = st.cellCache;
    m_surface->revert();
    m_grid.CommitEditorControl(m_col.v, m_row.v);
    // The text from before goes back, also where typing went into the cell
    // as it happened, and passes the cell-change path once more.
    st.cellCache = original;
    m_grid.FlushCellCache();
    m_grid.reselectCurrentCell();
}

void TEditSession::commitAndClose()
{
    if (!isOpen() || m_state == TEditPhase::Closing)
        return;
    TExStringGrid &g = m_grid;
    g.FBlockKill = true;
    const platform::Finally unblock([&g] { g.FBlockKill = false; });
    g.editState().startEditChar = QChar();
    m_state = TEditPhase::Closing;
    if (m_widget) {
        TEditorCommit target(g, m_realCol, m_row, m_baseline);
        m_surface->commit(target);
    }
    closeSurface(true);
}

void TEditSession::commitInPlace()
{
    if (m_state != TEditPhase::Editing || !m_widget)
        return;
    if (m_special) {
        m_grid.CommitEditorControl(m_col.v, m_row.v);
        return;
    }
    // The default editor's text goes into the cell as a special editor's
    // value does, the editor staying open.
    if (const std::optional<QString> v = m_surface->value()) {
        TEditorCommit target(m_grid, m_realCol, m_row, m_baseline);
        target.store(*v);
    }
}

void TEditSession::closeSurface(bool told)
{
    TEditSurface *surface = std::exchange(m_surface, nullptr);
    const bool alive = !m_widget.isNull();
    const bool tells = told && alive && surface != nullptr && surface->tellsItsEnd();
    m_state = TEditPhase::Closing;
    // The focus the closing editor hands the grid is no entry into it.
    m_focusToGrid = hasFocusOf(m_widget);
    if (alive && surface != nullptr)
        surface->close();
    if (!m_grid.hasFocus())
        m_focusToGrid = false;
    m_widget = nullptr;
    m_special = false;
    m_state = TEditPhase::Idle;
    // With no edit left the cell's glow goes, whichever editor it was.
    if (m_grid.FocusWindowGrid() == &m_grid)
        m_grid.HideFocusWindow();
    if (tells)
        m_grid.PostEditDone(m_realCol.v, m_row.v);
}

bool TEditSession::followsScroll() const { return m_surface != nullptr && m_surface->followsScroll(); }

void TEditSession::moveOn(const TEditExit &exit)
{
    TExStringGrid &g = m_grid;
    const TNavigation &nav = g.Navigation();
    const bool back = exit.shift.testFlag(platform::ssShift);
    switch (exit.then) {
    case TAfterEdit::Stay:
        return;
    case TAfterEdit::GridKeyFirst:
        g.withoutAlwaysEdit([&] { g.setFocus(); });
        return;
    case TAfterEdit::GridKey:
        g.withoutAlwaysEdit([&] { g.setFocus(); });
        g.GridKeyDownMessage(exit.key, exit.shift);
        return;
    case TAfterEdit::Done:
    case TAfterEdit::DoneReopen:
    case TAfterEdit::DoneAnyKey:
        g.doneSteps(exit.key, exit.shift);
        if (!nav.AdvanceOnEnter || !nav.AdvanceAutoEdit)
            return;
        if (exit.key == platform::VK_RETURN || exit.then == TAfterEdit::DoneAnyKey)
            g.ShowInplaceEdit();
        return;
    case TAfterEdit::Tab:
        if (g.Options().testFlag(goTabs)) {
            g.setFocus();
            g.AdvanceAfterEdit(back);
            return;
        }
        // A grid without goTabs does not keep the Tab: arriving after the
        // editor closed, it moves the focus on to the form's next control.
        g.setFocus();
        QCoreApplication::postEvent(&g, new QKeyEvent(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                                                      back ? Qt::ShiftModifier : Qt::NoModifier));
        return;
    case TAfterEdit::TabAdvance:
        g.setFocus();
        g.AdvanceAfterEdit(back);
        return;
    case TAfterEdit::TabThenEdit:
        g.setFocus();
        // The next cell's editor opens only where the advance stayed in the
        // grid on a cell of text.
        if (g.AdvanceAfterEdit(back) && !g.IsClickControlCell(g.RealCol(), g.Row()))
            QCoreApplication::postEvent(&g, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
        else
            end({TEndReason::Close}); // what the advance opened there ends as any other edit
        return;
    case TAfterEdit::EnterAdvance:
        g.setFocus();
        g.editorEnter();
        return;
    case TAfterEdit::Advance:
        g.setFocus();
        if (nav.AdvanceOnEnter)
            g.AdvanceToNextCell(g.Col(), g.Row(), false, true, !back, false, true);
        return;
    case TAfterEdit::Walk:
        g.editorWalk(exit.key == platform::VK_RIGHT);
        return;
    }
}

void TEditSession::focusLeft(Qt::FocusReason reason)
{
    if (m_state != TEditPhase::Editing || !m_widget || reason == Qt::PopupFocusReason)
        return;
    if (hasFocus() || QApplication::activePopupWidget() != nullptr)
        return;
    QWidget *now = QApplication::focusWidget();
    if (now == &m_grid) {
        m_focusToGrid = true;
        // A press on the grid takes the keyboard before it acts: the press
        // is the way out, and its refusal answers the press.
        if (reason == Qt::MouseFocusReason)
            return;
    }
    if (now == nullptr || now->window() != m_grid.window()) {
        // The window lost the keyboard: the edit ends once the events that
        // took it are over, and not at all when the grid went with its window.
        if (m_endPending)
            return;
        m_endPending = true;
        const TEditSurface *surface = m_surface;
        QMetaObject::invokeMethod(
            &m_grid,
            [this, surface] {
                m_endPending = false;
                if (isSurface(surface) && editing() && !hasFocus() && QApplication::activePopupWidget() == nullptr)
                    platform::guarded([&] { end({TEndReason::FocusLost}); });
            },
            Qt::QueuedConnection);
        return;
    }
    end({TEndReason::FocusLost});
}

void TEditSession::destroy()
{
    if (m_state == TEditPhase::Gone)
        return;
    TEditSurface *surface = std::exchange(m_surface, nullptr);
    m_state = TEditPhase::Gone;
    if (surface != nullptr && m_widget)
        surface->close();
    m_widget = nullptr;
    m_special = false;
}

// --- the check ------------------------------------------------------------------------------

bool TEditSession::beginCheck()
{
    if (m_state != TEditPhase::Editing)
        return false;
    m_state = TEditPhase::Checking;
    return true;
}

void TEditSession::endCheck()
{
    if (m_state == TEditPhase::Checking)
        m_state = TEditPhase::Editing;
}

} // namespace controls
