#pragma once
// The editors a cell opens in place of the one-line edit: spin, combo,
// date, edit-button editors and the kinds other files add. The grid keeps
// one editor of each kind, made on first use as its child; the grid's edit
// opens it over a cell with a value and reads, stores, shows a refusal in
// and closes it as the surface it edits with. A kind is added by one maker
// and one line in the table of SpecialEditorTable.cpp.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/state/EditSession.h"

#include <QRect>
#include <memory>
#include <optional>

class QEvent;
class QKeyEvent;

namespace controls {

struct TButtonColors;

// What an editor opens with.
struct TEditorOpening {
    TEditorType type = edNormal;
    TDisplCol col{0}; // the base cell
    TRealCol realCol{0};
    TDisplRow row{0};
    QRect cell;   // where it goes: over the cell, grid lines excluded
    QString text; // the cell's text as the editor should show it
    platform::TColor color = platform::clWindow;
    platform::TFont font; // the cell's font, as it is painted
};

class TGridSpecialEditor : public TEditSurface {
public:
    explicit TGridSpecialEditor(TExStringGrid &grid) : m_grid(grid) {}
    virtual ~TGridSpecialEditor() = default;
    TGridSpecialEditor(const TGridSpecialEditor &) = delete;
    TGridSpecialEditor &operator=(const TGridSpecialEditor &) = delete;

    // The control, a child of the grid; the grid frees it before itself.
    virtual QWidget *widget() const = 0;
    QWidget *surfaceWidget() const override { return widget(); }
    // Fills, places, shows and enables the control over the cell; the grid
    // focuses it afterwards and then calls opened().
    void openAt(const TEditorOpening &at);
    // The cell and value the editor opened with.
    const TEditorOpening &opening() const { return m_at; }
    // After the focus: a list dropped down, a step of a pressed spin button.
    virtual void opened(const TEditorOpening &at) {}
    // A refused value: the text the check left, shown as the control can
    // show it; the control reopens on it unless it shows it already.
    void showRefused(const QString &text, const TEditExit &how) override;
    void takeChecked(const QString &text) override;
    // Hidden and disabled.
    void close() override;
    void typeStartChar(QChar c, bool replace) override { typeChar(c); }
    // Types the character into the control as a key press would.
    virtual void typeChar(QChar c);
    // The grid's colour tones (SetColorTones) for the control's buttons.
    virtual void setColorTones(const TColorTones &tones) {}
    // The grid's component style, for the drop-down editors.
    virtual void setComponentStyle(TFenloStyle style) {}
    // The end of a special edit is told unless the cell's editor was asked
    // again and is the plain one now (an edit link's commit asks again).
    bool tellsItsEnd() const override;

    TExStringGrid &grid() const { return m_grid; }
    // A press on an always-visible spin button of the cell opened the
    // editor: true once for that button, and the mark is gone.
    bool takeSpinClick(bool Up) const { return m_grid.takeSpinClick(Up); }

    // The grid's side of the editing protocol, for the controls.
    // Whether this editor is the one open now.
    bool isOpen() const;
    // The text typed so far, which the cell follows while the edit is shown
    // as it goes.
    void edited(const QString &text) { m_grid.showEditText(text); }
    // The cell's text when editing began.
    QString cellCache() const;
    // The edit mask of a cell, the grid's and its
    // OnGetEditMask's over a column's.
    QString cellEditMask(TDisplCol col, TDisplRow row) const;
    // The length limit of the cell's text as the grid gives it (0: none).
    int cellEditLimit() const;
    // The editor type the grid has in use.
    TEditorType editControl() const;
    void setEditControl(TEditorType type);
    // Ends the edit the way given (the editor's one way out); false when
    // the value was refused and the editor stays open with it.
    bool end(const TEditExit &exit);
    // A key handed back to the grid: the edit ends, then the grid acts on
    // the key as then says.
    bool endByKey(std::uint16_t key, platform::TShiftState shift, TAfterEdit then)
    {
        return end({TEndReason::Key, key, shift, then});
    }
    // The focus left the control for another widget.
    void focusLeft(Qt::FocusReason reason);
    // A Tab or Backtab press the grid wants (goTabs, a validation handler),
    // to be sent to the control's key handling before the dialog's focus
    // chain moves on; nullptr for any other event.
    QKeyEvent *tabForGrid(QEvent *event) const;
    // The grid's handlers of the editors' own notifications.
    void unitChanged(QObject *sender, const QString &unit) { m_grid.UnitChanged(sender, unit); }
    void datePickerCloseUp() { m_grid.DatePickerCloseUp(); }
    void datePickerDropDown() { m_grid.DatePickerDropDown(); }
    void datePickerChange(const QString &value) { m_grid.DatePickerChange(value); }
    void dateAndTimePickerChange(double value) { m_grid.DateAndTimePickerChange(value); }

protected:
    // Value in, placed over at.cell, shown and enabled.
    virtual void open(const TEditorOpening &at) = 0;
    // Shows a text the cell's check left in place of the value; the
    // default opens the control anew on it.
    virtual void showChecked(const QString &text);
    // The text a key that was refused shows: by default the check's.
    virtual QString refusedText(const QString &checked, const TEditExit &how) const { return checked; }
    // What is selected of a refused text: the caret at the end after Tab,
    // all of it after another key; the default selects nothing.
    virtual void selectRefused(const TEditExit &how) {}

private:
    TExStringGrid &m_grid;
    TEditorOpening m_at;
};

// The grid's colour tones on an editor's button.
void setButtonTones(TButtonColors &button, const TColorTones &tones);

using TSpecialEditorMaker = std::unique_ptr<TGridSpecialEditor> (*)(TExStringGrid &grid);

// --- the kinds; each maker lives in its kind's own file ---------------------------------------
std::unique_ptr<TGridSpecialEditor> makeGridSpin(TExStringGrid &grid);                 // 1, 20, 21, 22
std::unique_ptr<TGridSpecialEditor> makeGridCombo(TExStringGrid &grid);                // 2, 3
std::unique_ptr<TGridSpecialEditor> makeGridEditBtn(TExStringGrid &grid);              // 4, 23, 24, 42
std::unique_ptr<TGridSpecialEditor> makeGridCheckBox(TExStringGrid &grid);             // 5
std::unique_ptr<TGridSpecialEditor> makeGridDatePicker(TExStringGrid &grid);           // 6, 7, 8
std::unique_ptr<TGridSpecialEditor> makeGridButton(TExStringGrid &grid);               // 9
std::unique_ptr<TGridSpecialEditor> makeGridUnitEditBtn(TExStringGrid &grid);          // 17, 40, 41
std::unique_ptr<TGridSpecialEditor> makeGridDateTimePicker(TExStringGrid &grid);       // 28
std::unique_ptr<TGridSpecialEditor> makeGridRichEdit(TExStringGrid &grid);             // 26
std::unique_ptr<TGridSpecialEditor> makeGridEditLink(TExStringGrid &grid);             // 25
std::unique_ptr<TGridSpecialEditor> makeGridTrackbarDropDown(TExStringGrid &grid);     // 30
std::unique_ptr<TGridSpecialEditor> makeGridMemoDropDown(TExStringGrid &grid);         // 31
std::unique_ptr<TGridSpecialEditor> makeGridCalculatorDropDown(TExStringGrid &grid);   // 32
std::unique_ptr<TGridSpecialEditor> makeGridTimepickerDropDown(TExStringGrid &grid);   // 33
std::unique_ptr<TGridSpecialEditor> makeGridDetailPickerDropDown(TExStringGrid &grid); // 34
std::unique_ptr<TGridSpecialEditor> makeGridGridDropDown(TExStringGrid &grid);         // 35
std::unique_ptr<TGridSpecialEditor> makeGridColorDropDown(TExStringGrid &grid);        // 36
std::unique_ptr<TGridSpecialEditor> makeGridImageDropDown(TExStringGrid &grid);        // 37

// The control of the grid's editor of a type, for the public accessors
// (made on first use like the editor).
template <class Control>
Control *specialEditorControl(TExStringGrid &grid, TEditorType type)
{
    return static_cast<Control *>(grid.SpecialEditor(type)->widget());
}

// The maker of a type's editor; nullptr for types that open none here.
TSpecialEditorMaker specialEditorMaker(TEditorType type);

// An editor kind of a library above the grid (the grid drop-down, type 38):
// the grid makes it through the maker registered here, so that it never
// links that library. A later registration of the same type replaces one.
void registerSpecialEditor(TEditorType type, TSpecialEditorMaker make);

} // namespace controls
