// The string grid's editor framework: which editor a cell gets, when it
// opens and closes, what it starts with and writes back, and the events
// at its end.
#include "controls/base/CellText.h"
#include "controls/base/EditMask.h"
#include "controls/base/HtmlText.h"
#include "controls/grid/model/core/EditorFilters.h"
#include "controls/grid/view/edit/InplaceEdit.h"
#include "controls/grid/view/edit/InplaceLines.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"
#include "platform/ScopeGuard.h"
#include "platform/ui/WidgetColors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextDocument>

namespace controls {

namespace {

// "GridEditDone" with the cell it names.
class TGridEditDoneEvent : public QEvent {
public:
    TGridEditDoneEvent(int col, int row) : QEvent(GridEditDoneMessage()), m_col(col), m_row(row) {}
    int col() const { return m_col; }
    int row() const { return m_row; }

private:
    int m_col;
    int m_row;
};

} // namespace

void TExStringGrid::TPartDeleter::operator()(TGridEditState *part) const { delete part; }

TExStringGrid::TPart<TExStringGrid::TGridEditState> TExStringGrid::newEditState(TExStringGrid &grid)
{
    return TPart<TGridEditState>(new TGridEditState(grid));
}

TEditSession &TExStringGrid::editSession() { return editState().session; }
const TEditSession &TExStringGrid::editSession() const { return editState().session; }

bool TExStringGrid::Modified() const { return editState().gridModified; }
void TExStringGrid::setModified(bool value) { editState().gridModified = value; }
bool TExStringGrid::EditMode() const { return m_editState && editSession().isOpen(); }
bool TExStringGrid::EditActive() const { return editSession().special(); }
TEditorType TExStringGrid::EditControl() const { return editSession().type(); }
QString TExStringGrid::OriginalCellValue() const { return editState().cellCache; }
TExInplaceEdit *TExStringGrid::NormalEdit() const { return editState().lineEditor; }

// --- opening and closing ---------------------------------------------------------------------

void TExStringGrid::ShowInplaceEdit()
{
    if (IsClickControlCell(RealCol(), Row()))
        return;
    if (Row() < TopRow())
        setTopRow(Row());
    if (Col() < LeftCol())
        setLeftCol(Col());
    ShowEditor();
}

void TExStringGrid::HideInplaceEdit() { editSession().end({TEndReason::Close}); }

void TExStringGrid::showEditText(const QString &Text)
{
    if (!editState().showEditProcess || !editSession().editing())
        return;
    switch (const TEditorType type = editSession().type()) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit:
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
    case edMaskEditBtn:
        break;
    default:
        if (!isDefaultEditType(type) || type == edValidChars)
            return;
    }
    SetActiveCellText(Text);
}

void TExStringGrid::HideEditor(bool cancel)
{
    if (!m_editState) {
        TBaseGrid::HideEditor(cancel);
        return;
    }
    editSession().end(
        {cancel ? TEndReason::Key : TEndReason::GridChange, cancel ? platform::VK_ESCAPE : std::uint16_t(0)});
}

void TExStringGrid::ShowCellEdit() { GridKeyDownMessage(platform::VK_F2, {}); }

void TExStringGrid::HideCellEdit()
{
    // Only an open editor of the current cell commits: a stale call must
    // not write an editor's text into whatever cell is current now.
    if (editSession().isOn(TDisplCol(Col()), TDisplRow(Row())))
        editSession().commitInPlace();
}

void TExStringGrid::DoneInplaceEdit(std::uint16_t Key, platform::TShiftState Shift)
{
    if (!editSession().isOpen()) {
        doneSteps(Key, Shift);
        return;
    }
    editSession().end({TEndReason::Key, Key, Shift, TAfterEdit::Done});
}

void TExStringGrid::doneSteps(std::uint16_t Key, platform::TShiftState Shift)
{
    FBlockFocus = true;
    if (m_navigation.AppendOnArrowDown && Key == platform::VK_DOWN && IsLastDataRow())
        AppendAutoRow();
    if (Key == platform::VK_TAB || (Key >= platform::VK_LEFT && Key <= platform::VK_DOWN))
        GridKeyDownMessage(Key, Shift);
    withoutAlwaysEdit([&] {
        setFocus();
        if (Key == platform::VK_RETURN)
            AdvanceToNextCell(Col(), Row(), false, true, true, false, false);
    });
    FBlockFocus = false;
}

void TExStringGrid::withoutAlwaysEdit(const std::function<void()> &what)
{
    const bool alwaysEdit = m_navigation.AlwaysEdit;
    m_navigation.AlwaysEdit = false;
    const platform::Finally restore([&] { m_navigation.AlwaysEdit = alwaysEdit; });
    what();
}

bool TExStringGrid::IsEditable(int ACol, int ARow)
{
    if (!(Options() & goEditing) && !m_mouseActions.RangeSelectAndEdit && !FEditDisable)
        return false;
    return IsEditableCell(ACol, ARow);
}

void TExStringGrid::FlushCellCache()
{
    setCurrentCell(editState().cellCache);
    // The restored text passes the cell-change path once more, as the
    // cell's stored text: its displayed form never goes into the cell.
    const TGridCoord base = BaseCell(RealCol(), Row());
    SetCellEx(base.X, base.Y, GetGridCell(base.X, base.Y));
}

void TExStringGrid::StoreEditText(int ACol, int ARow, const QString &Value)
{
    GridSetEditText(DisplColIndex(ACol), ARow, Value);
    SetCellEx(ACol, ARow, Value);
}

bool TExStringGrid::EditorWantsTab() const { return (Options() & goTabs) || OnCellValidate || OnCellValidateWide; }

void TExStringGrid::DisableEditing() { setOptions(Options() & ~TGridOptions(goEditing)); }

void TExStringGrid::DoStartBlockFocus()
{
    if (OnStartBlockFocus)
        OnStartBlockFocus(this);
}

void TExStringGrid::DoEndBlockFocus()
{
    if (OnEndBlockFocus)
        OnEndBlockFocus(this);
}

void TExStringGrid::SaveOldCellText(int ACol, int ARow)
{
    auto &st = editState();
    st.oldCol = TDisplCol(ACol);
    st.oldRow = TDisplRow(ARow);
    st.oldCellText = GetGridCell(realOf(st.oldCol).v, ARow);
    st.oldModified = st.gridModified;
}

void TExStringGrid::PostEditDone(int ACol, int ARow)
{
    if (OnEditingDone)
        OnEditingDone(this);
    QCoreApplication::postEvent(this, new TGridEditDoneEvent(ACol, ARow));
}

void TExStringGrid::customEvent(QEvent *event)
{
    if (event->type() != GridEditDoneMessage()) {
        TBaseGrid::customEvent(event);
        return;
    }
    platform::guarded([&] {
        const auto *done = static_cast<TGridEditDoneEvent *>(event);
        if (OnEditCellDone)
            OnEditCellDone(this, done->col(), done->row());
        if (m_mouseActions.EditOnDblClickOnly) {
            HideInplaceEdit();
            DisableEditing();
        }
    });
}

void TExStringGrid::DoGetEditorProp(int ACol, int ARow, TEditLink *AEditLink)
{
    if (OnGetEditorProp)
        OnGetEditorProp(this, ACol, ARow, AEditLink);
    if (FonGetEditorPropInt)
        FonGetEditorPropInt(this, ACol, ARow);
}

void TExStringGrid::DoCellChanging(int NewCol, int NewRow, bool &Allow)
{
    if (NewRow != Row() && OnRowChanging)
        OnRowChanging(this, Row(), NewRow, Allow);
    if (NewCol != Col() && OnColChanging)
        OnColChanging(this, Col(), NewCol, Allow);
    // The advance asks OnCellChanging itself, before it moves.
    if ((NewRow != Row() || NewCol != Col()) && OnCellChanging && !FDisableChange)
        OnCellChanging(this, Row(), Col(), NewRow, NewCol, Allow);
}

// --- the base grid's editor hooks ------------------------------------------------------------

TInplaceEditor *TExStringGrid::GridCreateEditor()
{
    auto &st = editState();
    // An editor open already keeps showing; the cell about to load chooses
    // the kind. A grid being designed edits its texts as one line, whatever
    // editor a cell has.
    if (EditorMode() && !editSession().opening())
        return CellEditor();
    TInplaceEditor *editor = nullptr;
    if (!IsDesigning() && editsInLines()) {
        if (st.linesEditor.isNull())
            st.linesEditor = new TInplaceLines(this);
        editor = st.linesEditor;
        editSession().openDefault(*st.linesEditor, *st.linesEditor);
    } else {
        if (st.lineEditor.isNull())
            st.lineEditor = new TExInplaceEdit(this);
        editor = st.lineEditor;
        editSession().openDefault(*st.lineEditor, *st.lineEditor);
    }
    return editor;
}

void TExStringGrid::releaseEditorFocus()
{
    // The focus leaving an editor below is no exit of a grid that goes.
    QObject::disconnect(editState().editorFocusWatch);
    editSession().end({TEndReason::Destroyed});
    // Kept to the window's own end, the focus would leave a widget of this
    // grid when the grid's state is gone, and its editors read that state.
    QWidget *focus = QApplication::focusWidget();
    for (const QWidget *w = focus; w != nullptr; w = w->parentWidget()) {
        if (w == this) {
            if (focus != this)
                focus->clearFocus();
            return;
        }
    }
}

bool TExStringGrid::GridCanEditShow() { return editSession().decide(TBaseGrid::GridCanEditShow()); }

bool TExStringGrid::editsInLines()
{
    // The editor shows lines, a password's excepted, for cells of several
    // lines, wrapped words, a line break from Enter, and a text of lines.
    // A masked text stays one line but for cells of several lines: lines
    // take no edit mask, so the line's mask stands in for the masked edit
    // of lines (a masked text is one line of fixed places).
    const TEditorType type = editSession().type();
    if (type == edPassword)
        return false;
    if (Multilinecells())
        return true;
    if (!WordWrap() && !m_navigation.LineFeedOnEnter && !CurrentCell().contains(u'\n'))
        return false;
    return GridGetEditMask(Col(), Row()).isEmpty();
}

bool TExStringGrid::showLikeTheCell(QWidget &editor, int ACol, int ARow)
{
    TGridCoord cell{RealColIndex(ACol), ARow};
    if (IsMergedNonBaseCell(cell.X, cell.Y))
        cell = BaseCell(cell.X, cell.Y);
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    ResolveCellAlignment(cell.X, cell.Y, ha, va);
    platform::TColor color = platform::clNone;
    platform::TFont font;
    cellEditorLook(ACol, ARow, color, font);
    editor.setFont(font.qfont());
    platform::setRoleColor(editor, {QPalette::Base}, color);
    platform::setRoleColor(editor, {QPalette::Text}, font.Color());
    return ha == taRightJustify;
}

void TExStringGrid::cellEditorLook(int ACol, int ARow, platform::TColor &color, platform::TFont &font)
{
    TGridDrawState state;
    platform::TBrush brush;
    platform::TColor to = platform::clNone, mirror = platform::clNone, mirrorTo = platform::clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = false;
    TCellGradientDirection gd{};
    brush.setColor(Color());
    font.Assign(Font());
    // As the cell is painted: its look is that of the real column shown.
    GetVisualProperties(ACol, ARow, state, false, false, true, brush, to, mirror, mirrorTo, font, ha, va, ww, gd);
    color = brush.Color() == platform::clNone ? Color() : brush.Color();
}

QString TExStringGrid::GridGetEditText(int ACol, int ARow)
{
    TGridCoord cell{RealColIndex(ACol), ARow};
    if (IsMergedNonBaseCell(cell.X, cell.Y))
        cell = BaseCell(cell.X, cell.Y);
    QString text = TBaseGrid::GridGetEditText(cell.X, cell.Y);
    if (!EditWithTags() && GetCellTextKind(text, true) == ckHtml)
        text = HtmlToPlainText(text);
    return text;
}

void TExStringGrid::GridSetEditText(int ACol, int ARow, const QString &Value)
{
    TGridCoord cell{ACol, ARow};
    if (IsMergedNonBaseCell(RealColIndex(ACol), ARow)) {
        const TGridCoord base = BaseCell(RealColIndex(ACol), ARow);
        cell = {DisplColIndex(base.X), base.Y};
    }
    TBaseGrid::GridSetEditText(RealColIndex(cell.X), cell.Y, Value);
    RepaintCell(cell.X, cell.Y);
}

QString TExStringGrid::GridGetEditMask(int ACol, int ARow)
{
    QString mask = EditMask();
    if (OnGetEditMask)
        OnGetEditMask(this, ACol, ARow, mask);
    return mask;
}

} // namespace controls
