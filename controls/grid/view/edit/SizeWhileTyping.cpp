// Growing the edited cell while the user types: the column to its text's
// width, the row to its wrapped text or, in a cell of several lines, to
// the line that Ctrl+Enter or Shift+Enter starts.
#include "controls/base/LineBreaks.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/view/edit/InplaceEdit.h"
#include "controls/grid/view/state/GridEditState.h"

#include "platform/ScopeGuard.h"

namespace controls {

namespace {

// The row's new height must not stretch the columns to the grid's width
// (which closes the editor): the stretch waits while the row is sized.
template <class Size>
void withoutColumnSynch(bool &synch, Size size)
{
    const bool was = synch;
    synch = false;
    const platform::Finally restore([&] { synch = was; });
    size();
}

} // namespace

QString TExStringGrid::openEditorText() const
{
    const TInplaceEditor *editor = CellEditor();
    return editor != nullptr && EditorMode() ? editor->editorText() : QString();
}

void TExStringGrid::placeDefaultEditor()
{
    // The editor stands over its cell as it did when it opened.
    const QRect cell = platform::toQRect(CellRect(Col(), Row()));
    if (TInplaceEditor *editor = CellEditor(); editor != nullptr && EditorMode())
        editor->BoundsChanged(cell);
}

void TExStringGrid::SizeWhileTypingHook(bool RowHeight)
{
    if (!EditorMode())
        return;
    if (SizeWhileTyping().Width) {
        // The column measures the cell, which must hold the text typed so far.
        if (const QString text = openEditorText(); GetGridCell(RealCol(), Row()) != text)
            SetCellEx(RealCol(), Row(), text);
        SizeColumnToContent(Col(), true);
    }
    if (!RowHeight || !WordWrap())
        return;
    // The wrapped text decides the row's height, lower as well as higher.
    withoutColumnSynch(writableColumnSize().SynchWithGrid, [&] { AutoSizeRow(Row()); });
    placeDefaultEditor();
    if (OnEndRowSize)
        OnEndRowSize(this, Row());
}

void TExStringGrid::sizeRowForNewLine()
{
    if (!SizeWhileTyping().Height || !Multilinecells() || !EditorMode())
        return;
    withoutColumnSynch(writableColumnSize().SynchWithGrid, [&] {
        // The line to come counts, a blank standing for its text.
        const int lines = CountTextLines(openEditorText() + QStringLiteral("\r\n "), Multilinecells());
        if (lines < MaxRowLineCount(Row()))
            AutoSizeRow(Row());
        else
            SetRowHeightForLines(Row(), lines, TotalYOffset());
    });
    placeDefaultEditor();
    if (OnEndRowSize)
        OnEndRowSize(this, Row());
}

} // namespace controls
