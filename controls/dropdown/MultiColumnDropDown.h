#pragma once
// A drop-down edit whose popup is a list of rows with several columns
// and a header row. The rows are Items, the columns Columns; the lookup
// column's text stands for a row in the edit, and typing completes it
// from the rows, in the edit and in the open list alike.
//
// The string grid's multi-column cell editor builds on it: it calls
// create, GetItemIndex, BeginUpdate/EndUpdate, setItemIndex, Text and the
// key and change steps.
#include "controls/dropdown/ColumnListDropDown.h"

#include <QPointer>

#include <functional>

namespace controls::multicol {

class TExColGrid;

// Row numbers are the popup list's: 0 is the header, item i is row i + 1.
using TDrawCellEvent =
    std::function<void(QObject *Sender, int Column, int Row, platform::TCanvas &ACanvas, const platform::TRect &ARect)>;
using TGetCellTextEvent = std::function<void(QObject *Sender, int Column, int Row, QString &Text)>;
using TGetCellPropEvent = std::function<void(QObject *Sender, int Column, int Row, platform::TFont &Font,
                                             platform::TColor &AColor, platform::TColor &AColorTo)>;

class TExMultiColumnDropDown : public TColumnListDropDown {
    Q_OBJECT
public:
    TExMultiColumnDropDown(TConstructKey key, QWidget *parent);
    ~TExMultiColumnDropDown() override;

    void Assign(const QObject *source) override;

    // The chosen item; -1 for none, and for one its items no longer have.
    int ItemIndex() const;
    // An index beyond the items is ignored; below 0 clears the text.
    void setItemIndex(int index);
    // The first item whose lookup text is exactly value; -1 when none.
    int GetItemIndex(const QString &value) const;

    void SelectFirst();
    void SelectLast();
    void SelectNext() override;
    void SelectPrevious() override;
    void SelectNextPage();
    void SelectPreviousPage();

    // The first item whose lookup text begins with s (letter case ignored
    // unless CaseSensitive); an empty s matches nothing.
    bool FindLookupMatch(const QString &s, QString &found, int &row);
    // One character typed into the open list; the row found or -1.
    int PopupLookupKey(QChar key);
    const QString &LookupEntry() const { return m_popupLookup.entry(); }

    // Made with the drop-down; a list the caller deletes is made again at
    // the next opening.
    TExColGrid *ColGrid() const;
    void FitColumnsToWidth() override;

    // ---- events ----
    TDrawCellEvent OnDropDownDrawItem;
    TGetCellTextEvent OnDropDownGetItemText;
    // Never raised: a cell of the list takes its font and colours from its
    // column.
    TGetCellPropEvent OnDropDownGetItemProp;

    // ---- steps (the string grid's cell editor calls them) ----
    void HandleKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void HandleKeyDownMessage(int &key, Qt::KeyboardModifiers shift) override;
    void ControlKeyDown(QKeyEvent &event) override;
    void ControlKeyUp(QKeyEvent &event) override;
    // A character typed in the open list finds its row (never typed into
    // the edit).
    void ControlKeyPress(QChar &key) override;
    void setText(const QString &value) override;
    // The list's current cell moves (not by the wheel): the edit follows.
    void GridSelectCell(int col, int row);
    // Enter in the list, or a click on a row: the row becomes the item, the
    // popup closes, OnSelect (also for Enter in a list without items).
    void GridSelect();

protected:
    void Initialize() override;
    void EnsureDropDownForm() override;
    void PrepareDropDown() override;
    void AdjustDropDownHeight(int &height) override;
    void OpenDropDown() override;
    void PlaceDropDownControl() override;
    void ComputeDropDownSize() override;
    void CloseDropDown(bool cancel) override;

    void chooseItem(int index, bool byUser) override;

    void showOwnText(const QString &text) override;

private:
    TPopupLookup m_popupLookup;
    QPointer<TExColGrid> m_grid;
};

} // namespace controls::multicol

namespace controls {
using multicol::TExMultiColumnDropDown;
}
