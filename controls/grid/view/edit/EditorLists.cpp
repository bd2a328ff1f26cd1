// The combo list and spin range that every cell of the grid shares: the
// special editors read them when they open, the owner and the column grid
// fill them for the cell about to be edited.
#include "controls/grid/model/ExGrid.h"

#include "platform/Error.h"

namespace controls {

struct TGridEditorLists {
    TExStringGrid::TGridComboList combo;
    TExStringGrid::TGridSpinRange spin;
};

void TExStringGrid::TPartDeleter::operator()(TGridEditorLists *part) const { delete part; }

TExStringGrid::TPart<TGridEditorLists> TExStringGrid::newEditorLists(TExStringGrid &)
{
    return TPart<TGridEditorLists>(new TGridEditorLists);
}

TExStringGrid::TGridComboList &TExStringGrid::Combobox() { return editorLists().combo; }
const TExStringGrid::TGridComboList &TExStringGrid::Combobox() const { return editorLists().combo; }

TExStringGrid::TGridSpinRange &TExStringGrid::SpinEdit() { return editorLists().spin; }
const TExStringGrid::TGridSpinRange &TExStringGrid::SpinEdit() const { return editorLists().spin; }

void TExStringGrid::ClearComboString()
{
    Combobox().Items.clear();
    Combobox().Objects.clear();
    Combobox().ItemIndex = -1;
}

void TExStringGrid::AddComboString(const QString &s) { Combobox().Items.append(s); }

void TExStringGrid::AddComboStringObject(const QString &s, QObject *AObject)
{
    TGridComboList &list = Combobox();
    list.Items.append(s);
    // Items set directly have no objects: the lists are kept index for index.
    while (list.Objects.size() < list.Items.size() - 1)
        list.Objects.append(nullptr);
    list.Objects.append(AObject);
}

bool TExStringGrid::RemoveComboString(const QString &s)
{
    const qsizetype i = Combobox().Items.indexOf(s);
    if (i < 0)
        return false;
    Combobox().Items.removeAt(i);
    if (i < Combobox().Objects.size())
        Combobox().Objects.removeAt(i);
    return true;
}

bool TExStringGrid::SetComboSelectionString(const QString &s)
{
    const qsizetype i = Combobox().Items.indexOf(s);
    if (i < 0)
        return false;
    Combobox().ItemIndex = int(i);
    return true;
}

void TExStringGrid::SetComboSelection(int idx) { Combobox().ItemIndex = idx; }

int TExStringGrid::GetComboCount() const { return int(Combobox().Items.size()); }

void TExStringGrid::SetComboIndex(int ACol, int ARow, int Value)
{
    DoGetEditorProp(ACol, ARow);
    const QStringList &items = Combobox().Items;
    if (Value < 0 || Value >= items.size())
        throw platform::Error(QStringLiteral("List index out of bounds (%1)").arg(Value));
    SetCellEx(ACol, ARow, items.at(Value));
}

int TExStringGrid::GetComboIndex(int ACol, int ARow)
{
    DoGetEditorProp(ACol, ARow);
    return int(Combobox().Items.indexOf(GetCellEx(ACol, ARow)));
}

} // namespace controls
