#pragma once
// TExStringGrid: the string grid of the system, a base grid whose rows and
// columns can be hidden, moved, inserted and removed with everything kept
// per row and per column in step, with typed cell access, a selection model
// of rectangles and disjunct rows, columns and cells, check boxes and radio
// buttons, and a graphic object per cell.
//
// Index kinds: a hidden column stays in the store at its own place, a
// hidden row is taken out of it. So a store position is a real column and a
// display row; the All accessors take a real row. RealRowIndex,
// DisplRowIndex, RealColIndex and DisplColIndex convert.
//
// The members are spread over files by concern (ExGridCells.cpp,
// ExGridSelection.cpp, ExGridStructure.cpp...), and so is the interface:
// this header declares the cells, the selection and the parts, and takes in
// the declarations of every other concern from interface/, save printing's,
// a class of its own reached through Printing(). The state of each concern
// lives in a private part of its own.
#include "controls/base/GridTypes.h"
#include "controls/base/IntList.h"
#include "controls/base/MouseActions.h"
#include "controls/base/NavigationSettings.h"
#include "controls/base/Themes.h"
#include "controls/base/paint/CellShapes.h"
#include "controls/base/widget/BaseGrid.h"
#include "controls/base/widget/SyncGrid.h"
#include "controls/grid/model/CellGraphic.h"
#include "controls/grid/model/core/CellFinder.h"
#include "controls/grid/model/core/HiddenRows.h"
#include "platform/NumberedTimers.h"
#include "platform/draw/GraphicsObjects.h"
#include "platform/draw/ImageList.h"

#include <QDateTime>
#include <QEvent>
#include <QFlags>
#include <QIODevice>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QTimer;
class QScrollBar;

namespace controls {

class TExStringGrid;
class TExStringGridCheck;
class TEditLink;
class TScrollControl;
class TFilePicture;
class TInterfacedPersistent;
class TBands;
struct TBackGround;
struct TGridProgressAppearance;
struct TShowModified;
struct TCellNode;
class TCsvText;
struct TGridAppearance;
enum TScrollBarAlways : std::uint8_t;
enum TGridLook : std::uint8_t;
enum TExGridStyle : std::uint8_t;
enum TXPColorScheme : std::uint8_t;
class THeaderAppearance;
class TFooterAppearance;
class THTMLSettings;
class TPictureContainer;
class THTMLPictureCache;
struct TCellObjectState;
struct TGridHover;
struct TGridExchange;
struct TGridMouse;
struct TGridEditorLists;
struct TGridScrolling;
struct TGridFind;
struct TGridHeaderClick;
struct TGridSync;
struct TSpecialEditors;
class TEditSession;
struct TGridEditExtras;
class TGridPrinting;
struct TGridStructure;
struct TGridSelection;
struct TGridGraphics;
struct TGridSortFilter;
// The settings of concerns, kept in their parts and read through accessors.
struct TSortSettings;
struct TColumnSize;
class TFilter;
struct TGrouping;
class TFloatingFooter;
struct TPrintSettings;
struct TGridFileSettings;
struct TDragScrollOptions;
enum TScrollType : std::uint8_t;
enum TScrollHintType : std::uint8_t;
enum TIntelliPan : std::uint8_t;
enum TDragState : std::uint8_t;
enum TDragScrollDirections : unsigned;
using TDragScrollDirection = QFlags<TDragScrollDirections>;

// The cells of a row taken out of the grid (RemoveRowsEx): one entry per real
// column, the properties travelling with their text.
struct THiddenCell {
    QString text;
    std::unique_ptr<TCellProperties> props;
};
// A row's cells and what the grid keeps per row beside them.
struct TRowCells {
    std::vector<THiddenCell> cells;
    bool modified = false;
    bool disabled = false;
    bool selected = false;
};
// A hidden row: the store's row moved out as it is, so that hiding and
// showing neither copy nor rebuild its cells, and what the grid keeps per
// row beside it. A column past the row's entries is empty.
struct THiddenRowCells {
    TCellTable<TGridObject>::Row slot;
    bool modified = false;
    bool disabled = false;
    bool selected = false;
    // The grouped column's cell of a row hidden when the grid was grouped:
    // the column is out of the grid until UnGroup gives the cell back.
    std::optional<THiddenCell> groupCell;

    QString text(int col) const;
    TCellProperties *props(int col) const;
    // The column's entry; the row grows to it, so a write past its entries
    // is no reason to fail.
    QString &grownText(int col);
    std::unique_ptr<TGridObject> &grownProps(int col);
    // The row as one entry per column of cols columns.
    TRowCells toRowCells(int cols) &&;
    // A row taken out by RemoveRowsEx, kept as a hidden row.
    static THiddenRowCells of(TRowCells row);
};

// The popup header and footer of a control look, made on first use. Each
// look has its own: a copy gets strips of its own with the same settings,
// and assigning a look copies its settings into the strips this one has,
// so that a look copied out of a grid never reaches the grid's popups.
class TDropDownStripsSlot {
public:
    TDropDownStripsSlot();
    TDropDownStripsSlot(const TDropDownStripsSlot &other);
    TDropDownStripsSlot &operator=(const TDropDownStripsSlot &other);
    ~TDropDownStripsSlot();
    struct TDropDownStrips &strips() const;

private:
    mutable std::unique_ptr<TDropDownStrips> m_strips;
};

enum TFilterDropDownColumns : std::uint8_t { fdNormal, fdAll };
enum TControlStyle : std::uint8_t { csClassic, csFlat, csWinXP, csBorland, csFenlo, csGlyph, csTheme };

// The look settings the grid's model reads; the painting adds its own.
struct TGridControlLook {
    bool CheckAlwaysActive = false; // check boxes take clicks on read-only cells
    bool RadioAlwaysActive = false;
    bool DropDownAlwaysVisible = false;
    bool SpinButtonsAlwaysVisible = false;
    int CheckSize = 15;
    platform::TColor CommentColor = 0x0000FF;

    // --- what the painting reads (controls/grid/view/) ---
    TControlStyle ControlStyle = csTheme;
    platform::TColor Color = 0x000000;
    int RadioSize = 10;
    QImage CheckedGlyph;
    QImage UnCheckedGlyph;
    QImage RadioOnGlyph;
    QImage RadioOffGlyph;
    bool FlatButton = false;
    int ProgressMarginX = 2;
    int ProgressMarginY = 2;
    bool ProgressXP = false;
    bool NoDisabledCheckRadioLook = false;
    bool NoDisabledButtonLook = false;
    platform::TColor ProgressBorderColor = 0x808080;
    platform::TColor FixedGradientFrom = platform::clNone;
    platform::TColor FixedGradientTo = platform::clNone;
    platform::TColor FixedGradientMirrorFrom = platform::clNone;
    platform::TColor FixedGradientMirrorTo = platform::clNone;
    platform::TColor FixedGradientHoverFrom = 0x808080;
    platform::TColor FixedGradientHoverTo = 0xFFFFFF;
    platform::TColor FixedGradientHoverMirrorFrom = platform::clNone;
    platform::TColor FixedGradientHoverMirrorTo = platform::clNone;
    platform::TColor FixedGradientHoverBorder = 0xC0C0C0;
    platform::TColor FixedGradientDownFrom = 0x808080;
    platform::TColor FixedGradientDownTo = 0xC0C0C0;
    platform::TColor FixedGradientDownMirrorFrom = platform::clNone;
    platform::TColor FixedGradientDownMirrorTo = platform::clNone;
    platform::TColor FixedGradientDownBorder = 0x808080;
    bool FixedDropDownButton = false;
    int DropDownCount = 8;
    int HintMaxWidth = 0;
    // The look of the drop-down editors' popup header and footer; each look
    // has its own pair, made on first use (controls/grid/view/paint/GridLooks.cpp).
    THeaderAppearance &DropDownHeader() const;
    TFooterAppearance &DropDownFooter() const;
    TDropDownStripsSlot m_dropDownStrips;
    // Back to the colours after creation; the sizes, style and glyphs stay.
    void Init();
    // Copies what a look carries over, the grid's own colours untouched.
    void Assign(const TGridControlLook &source);
};
using TControlLook = TGridControlLook;

// A component beside the grid told of every change of its cells; the grid
// does not own it, and one deleted first is told nothing more.
class TGridChangeNotifier : public QObject {
public:
    explicit TGridChangeNotifier(QObject *parent = nullptr) : QObject(parent) {}
    virtual void CellsChanged(const platform::TRect &R) {}
};

// Told each time the current cell moved.
class ITExStringGridSelect {
public:
    virtual ~ITExStringGridSelect() = default;
    virtual void CellSelected(int ACol, int ARow) = 0;
};

// The kinds the grid registers with the platform on first use: its events
// and the MIME type of its own cell format.
QEvent::Type GridEditDoneMessage();
QEvent::Type DTPShiftFocusMessage();
QString GridCellsClipboardFormat();

using TCheckBoxClickEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, bool State)>;
using TRowDisjunctSelectEvent = std::function<void(TExStringGrid *Sender, int ARow, bool State, bool &Allow)>;
using TGetCheckEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, QString &Value)>;
using TGetColumnFilterEvent = std::function<void(TExStringGrid *Sender, int Column, QStringList &Filter)>;
using TCellSaveLoadEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, QString &Value)>;
using TAutoDeleteRowEvent = std::function<void(TExStringGrid *Sender, int ARow)>;
using TCellsChangedEvent = std::function<void(TExStringGrid *Sender, const platform::TRect &R)>;
using TUnitChangedEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, const QString &NewUnit)>;
using TCanEditCellEvent = std::function<void(TExStringGrid *Sender, int ARow, int ACol, bool &CanEdit)>;
using TIsFixedCellEvent = std::function<void(TExStringGrid *Sender, int ARow, int ACol, bool &IsFixed)>;
using TCanAddRowEvent = std::function<void(TExStringGrid *Sender, bool &CanAdd)>;
using TCanInsertRowEvent = std::function<void(TExStringGrid *Sender, int ARow, bool &CanInsert)>;
using TGridMovedEvent = std::function<void(TExStringGrid *Sender, int FromIndex, int ToIndex)>;
using TGridColorEvent = std::function<void(TExStringGrid *Sender, int ARow, int ACol, TGridDrawState AState,
                                           platform::TBrush &ABrush, platform::TFont &AFont)>;
using TGridAlignEvent =
    std::function<void(TExStringGrid *Sender, int ARow, int ACol, TAlignment &HAlign, TVAlignment &VAlign)>;
using TGetEditorTypeEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, TEditorType &AEditor)>;
using THasComboEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, bool &HasComboBox)>;
using THasSpinEditEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, bool &HasSpinEdit)>;
using TGridHintEvent = std::function<void(TExStringGrid *Sender, int ARow, int ACol, QString &hintstr)>;
using TGridWideHintEvent = std::function<void(TExStringGrid *Sender, int ARow, int ACol, QString &hintstr)>;
using TSelectionChanged = std::function<void(TExStringGrid *Sender, int ALeft, int ATop, int ARight, int ABottom)>;
using TFloatFormatEvent =
    std::function<void(TExStringGrid *Sender, int ACol, int ARow, bool &IsFloat, QString &FloatFormat)>;
using TRowChangedEvent = std::function<void(TExStringGrid *Sender, int OldRow, int NewRow)>;
using TRowDisjunctSelectedEvent = std::function<void(TExStringGrid *Sender, int ARow)>;
using TWordWrapEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, bool &WordWrap)>;
// A percentage of a long walk over the rows (loading, saving, filtering).
using TGridProgressEvent = std::function<void(TExStringGrid *Sender, int Progress)>;
enum TInvalidEntryIcon : std::uint8_t { ieNone, ieInfo, ieWarning, ieError };

// The class body takes in one header per concern from interface/, each the
// concern's part of the interface; the check macro keeps them out of any
// other place.
#define CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
class TExStringGrid : public TBaseGrid, public IFenloStyle, public IFenloTones {
    Q_OBJECT
    // The grid's private parts, one per concern, each made with the grid
    // and owned by it alone. A part is declared in its concern's state
    // header and made and freed in that concern's file, so that a change
    // to one part rebuilds that concern only; a const grid reads its parts
    // as const.
    struct TGridEditState;
    struct TPartDeleter {
        void operator()(TCellObjectState *part) const;
        void operator()(TGridEditState *part) const;
        void operator()(TGridHover *part) const;
        void operator()(TGridExchange *part) const;
        void operator()(THTMLSettings *part) const;
        void operator()(TGridAppearance *part) const;
        void operator()(TGridSortFilter *part) const;
        void operator()(TGridMouse *part) const;
        void operator()(TGridEditorLists *part) const;
        void operator()(TGridScrolling *part) const;
        void operator()(TGridFind *part) const;
        void operator()(TGridHeaderClick *part) const;
        void operator()(TGridSync *part) const;
        void operator()(TSpecialEditors *part) const;
        void operator()(TGridEditExtras *part) const;
        void operator()(TGridPrinting *part) const;
        void operator()(TPrintSettings *part) const;
        void operator()(TGridFileSettings *part) const;
    };
    template <class T>
    class TPart {
    public:
        TPart() = default;
        explicit TPart(T *part) : m_part(part) {}
        T *operator->() { return m_part.get(); }
        const T *operator->() const { return m_part.get(); }
        T &operator*() { return *m_part; }
        const T &operator*() const { return *m_part; }
        explicit operator bool() const { return m_part != nullptr; }

    private:
        std::unique_ptr<T, TPartDeleter> m_part;
    };

public:
    explicit TExStringGrid(QWidget *parent = nullptr);
    ~TExStringGrid() override;

#include "controls/grid/model/interface/GridLayoutMembers.h"

public:
    // --- settings read by the cells ---------------------------------------------------------
    // The format of Floats writes and of the texts OnGetFloatFormat formats;
    // a change repaints.
    const QString &FloatFormat() const { return m_floatFormat; }
    void setFloatFormat(const QString &Value);
    const QString &CheckTrue() const { return m_checkTrue; }
    void setCheckTrue(const QString &Value);
    const QString &CheckFalse() const { return m_checkFalse; }
    void setCheckFalse(const QString &Value);
    bool ShowNullDates() const { return m_showNullDates; }
    void setShowNullDates(bool Value);
    // A selected cell of its own colour shows that colour mixed into the
    // selection colour, SelectionColorMixerFactor percent of the latter.
    bool SelectionColorMixer() const { return m_selectionColorMixer; }
    void setSelectionColorMixer(bool value);
    // Percent of Color and the rest of Color2, channel by channel; either
    // colour alone where the other is none or the percent is at an end.
    static platform::TColor MixColors(platform::TColor Color, platform::TColor Color2, int Percent);
    int SelectionColorMixerFactor() const { return m_selectionColorMixerFactor; }
    void setSelectionColorMixerFactor(int value);
    // The look of the cells' controls and of the fixed cells' gradients.
    // Writing copies the given look whole: its fixed-gradient colours reach
    // the grid's as each colour's own write passes them on, and a change the
    // painting reads repaints.
    const TGridControlLook &ControlLook() const { return m_controlLook; }
    void setControlLook(const TGridControlLook &Value);
    platform::TFont &ActiveCellFont() { return m_activeCellFont; }
    // --- cells ----------------------------------------------------------------------------
    // Real column, real row: a hidden row is served from the row kept for it.
    QString AllCells(int ACol, int ARow) const;
    void setAllCells(int ACol, int ARow, const QString &Value);
    QString AllGridCells(int ACol, int ARow) const;
    void setAllGridCells(int ACol, int ARow, const QString &Value);
    // The properties record of a real cell, hidden rows included; none when
    // the cell has none.
    TCellProperties *GetObjectOfRealRow(int ACol, int ARow) const;
    QString GetStrippedCell(int ACol, int ARow) const;
    // The read-only property GetStrippedCell reads: the cell's text with its
    // mini-HTML tags taken out, "<BR>" and "<HR>" as line breaks.
    QString StrippedCells(int ACol, int ARow) const { return GetStrippedCell(ACol, ARow); }
    // Typed cells raise ZOraZaziRarar when the text holds no number.
    int Ints(int ACol, int ARow) const;
    void setInts(int ACol, int ARow, int Value);
    int AllInts(int ACol, int ARow) const;
    void setAllInts(int ACol, int ARow, int Value);
    double Floats(int ACol, int ARow) const;
    void setFloats(int ACol, int ARow, double Value);
    double AllFloats(int ACol, int ARow) const;
    void setAllFloats(int ACol, int ARow, double Value);
    virtual QString GetColumnFloatFormat(int ACol, int ARow) const { return FloatFormat(); }
    // The text of the current cell's base cell: raw, and through the display.
    virtual QString CurrentCell() const;
    virtual void setCurrentCell(const QString &Value);
    virtual QString GetActiveCellText() const;
    // Writes the text an editor holds into the current cell's base cell, as
    // an edit does.
    virtual void SetActiveCellText(const QString &Value);
    // Reading never creates a properties record (WordWraps does).
    platform::TColor Colors(int ACol, int ARow) const;
    void setColors(int ACol, int ARow, platform::TColor Value);
    platform::TColor ColorsTo(int ACol, int ARow) const;
    void setColorsTo(int ACol, int ARow, platform::TColor Value);
    platform::TColor FontColors(int ACol, int ARow) const;
    void setFontColors(int ACol, int ARow, platform::TColor Value);
    int FontSizes(int ACol, int ARow) const;
    void setFontSizes(int ACol, int ARow, int Value);
    QString FontNames(int ACol, int ARow) const;
    void setFontNames(int ACol, int ARow, const QString &Value);
    TAlignment Alignments(int ACol, int ARow) const;
    void setAlignments(int ACol, int ARow, TAlignment Value);
    bool ReadOnly(int ACol, int ARow) const;
    void setReadOnly(int ACol, int ARow, bool Value);
    platform::FontStyle FontStyles(int ACol, int ARow) const;
    void setFontStyles(int ACol, int ARow, platform::FontStyle Value);
    TCellGradientDirection Gradients(int ACol, int ARow) const;
    void setGradients(int ACol, int ARow, TCellGradientDirection Value);
    // Every cell of a display row from the first normal column on; none
    // frees the records that only held that colour.
    void setRowColor(int ARow, platform::TColor Color);
    void setRowColorTo(int ARow, platform::TColor Color);
    void setRowFontColor(int ARow, platform::TColor Color);
    // By the column's number before any column move.
    QString OriginalCells(int ACol, int ARow) const;
    void setOriginalCells(int ACol, int ARow, const QString &Value);
    int LinesInCell(int ACol, int ARow) const;
    // The VALUE of a mini-HTML form control of the cell, by its ID.
    QString ControlValues(int ACol, int ARow, const QString &ID) const;
    void setControlValues(int ACol, int ARow, const QString &ID, const QString &Value);
    // Header texts written into the fixed row and column; "\n" in a text
    // is a line break.
    const QStringList &ColumnHeaders() const { return m_columnHeaders; }
    void setColumnHeaders(const QStringList &headers);
    // Told of every new ColumnHeaders list, before row 0 shows it.
    virtual void ColumnHeadersChanged() {}
    const QStringList &RowHeaders() const { return m_rowHeaders; }
    void setRowHeaders(const QStringList &headers);
    void ShowColumnHeaders();
    void ClearColumnHeaders();
    void ShowRowHeaders();
    void ClearRowHeaders();
    bool WordWraps(int ACol, int ARow);
    void setWordWraps(int ACol, int ARow, bool Value);
    // A widget shown over the cell (real column, display row); it moves
    // with its cell and hides with its row or column. The grid becomes its
    // Qt parent and stays so when the cell lets it go, so the grid's end
    // deletes it: a caller that keeps it holds it by QPointer. One deleted
    // first leaves the cell without a control.
    QWidget *CellControls(int ACol, int ARow) const;
    void setCellControls(int ACol, int ARow, QWidget *AControl);
    int NumCellControls() const { return FNumCellControls; }
    // Places every cell's widget over its cell, or hides it when its cell
    // is hidden or out of view.
    void CellControlsUpdate(bool rebuildlist = false);
    // The text shown, formatted: a number through the format the owner
    // gives in OnGetFloatFormat; any other text as it is.
    virtual QString GetFormattedCell(int ACol, int ARow) const;

    // Cells by other readings (ExGridCellReadings.cpp). Dates and times go
    // through the short date format and raise ZOraZaziRarar on a text that
    // is none.
    double Dates(int ACol, int ARow) const;
    void setDates(int ACol, int ARow, double Value);
    double Times(int ACol, int ARow) const;
    void setTimes(int ACol, int ARow, double Value);
    // By the row's place before the first sort (real column).
    QString UnSortedCells(int ACol, int ARow) const;
    void setUnSortedCells(int ACol, int ARow, const QString &Value);
    int SortedRowIndex(int ARow) const;
    int UnSortedRowIndex(int ARow) const;
    // The user object of a real cell, hidden rows included.
    std::intptr_t AllObjects(int ACol, int ARow) const;
    void setAllObjects(int ACol, int ARow, std::intptr_t Value);
    // A font loaded with the cell's name, size, style and colour; the
    // grid's own font for a cell without properties.
    platform::TFont &Fonts(int ACol, int ARow);
    void setFonts(int ACol, int ARow, const platform::TFont &Value);
    // The sort key of a cell's image; -1 for a cell without one.
    int GetCellImageKey(int ACol, int ARow);
    // The rectangle of the non-empty cells, fixed ones included; (0, 0, 0, 0)
    // for an empty grid.
    virtual TGridRect UsedCells() const;
    // Swaps the two rows when they are out of the sort order, the next
    // column deciding a tie; true when swapped.
    bool SortLine(int Col, int ARow1, int ARow2);

#include "controls/grid/model/interface/GridHookMembers.h"

public:
    // --- selection ----------------------------------------------------------------------
    // Raise ZOraZaziRarar for a row or column outside the grid.
    bool RowSelect(int ARow);
    void setRowSelect(int ARow, bool Value);
    bool ColSelect(int ACol);
    void setColSelect(int ACol, bool Value);
    bool RowModified(int ARow) const;
    void setRowModified(int ARow, bool Value);
    bool RowEnabled(int ARow) const;
    void setRowEnabled(int ARow, bool Value);
    bool SelectedCells(int ACol, int ARow) const;
    void setSelectedCells(int ACol, int ARow, bool Value);
    TGridCoord SelectedCell(int i) const;
    int SelectedRow(int i) const;
    int RowSelectCount() const;
    int SelectedRowCount() const;
    int SelectedColCount() const;
    int SelectedCellsCount();
    void SelectRows(int RowIndex, int RCount);
    void UnSelectRows(int RowIndex, int RCount);
    void SelectCols(int ColIndex, int CCount);
    void SelectRange(int FromCol, int ToCol, int FromRow, int ToRow);
    void SelectCells(int FromCol, int FromRow, int ToCol, int ToRow);
    int ColSelectCount() const;
    // The rectangle copied into the row (column) flags; All clears the
    // flags outside it too.
    void SelectionToRowSelect(bool All);
    void SelectionToColSelect(bool All);
    void ClearModifiedRows();
    int ModifiedRowCount() const;
    // Exchanges the texts and properties of two store cells; no events.
    void SwapCells(TGridCoord FromCell, TGridCoord ToCell);
    void ClearRowSelect();
    void ClearColSelect();
    void ClearSelectedCells();
    bool IsSelected(int ACol, int ARow);
    QString SelectedText() const;
    void GotoCell(int ACol, int ARow);
    // The current column and row; a partner synchronising selection
    // columns, or rows, follows them.
    void setCol(int ACol) override;
    void setRow(int ARow) override;
    // Rows outside the scrollable ones are refused, not clamped.
    void setTopRow(int ARow) override;
    // Parks the selection just outside the grid, and brings it back.
    void HideSelection();
    void UnHideSelection();

private:
    // Whether the parked selection's cell is a normal cell of the grid.
    bool oldSelectionFits() const;
    // The parked selection back, the old one or the first normal cell.
    void bringSelectionBack(bool restoreOld);

public:
    // Selection and moving (ExGridSelection.cpp).
    void MoveCurrentCell(int ACol, int ARow);
    void UnSelectCols(int ColIndex, int CCount);
    void EditCell(int ACol, int ARow);
    void UpdateEditMode() { CanSelectCell(Col(), Row()); }
    void RemoveUnSelectedCols();
    TRowChangedEvent OnRowUpdate;
    TRowDisjunctSelectedEvent OnRowDisjunctSelected;
    TWordWrapEvent OnGetWordWrap;
    virtual void DoGetWordWrap(int ACol, int ARow, bool &WordWrap);

    // The concerns are declared in this order, later ones naming earlier types.
    // clang-format off
#include "controls/grid/model/interface/GridStructureMembers.h"
#include "controls/grid/model/interface/GridCheckBoxMembers.h"
#include "controls/grid/model/interface/GridGraphicMembers.h"
#include "controls/grid/model/interface/GridCellObjectMembers.h"
#include "controls/grid/model/interface/GridSortFilterMembers.h"
#include "controls/grid/model/interface/GridNodeMembers.h"
#include "controls/grid/model/interface/GridEditingMembers.h"
#include "controls/grid/model/interface/GridHintMembers.h"
#include "controls/grid/model/interface/GridLookMembers.h"
#include "controls/grid/model/interface/GridFileMembers.h"
#include "controls/grid/model/interface/GridClipboardMembers.h"
#include "controls/grid/model/interface/GridTextFileMembers.h"
#include "controls/grid/model/interface/GridOfficeMembers.h"
    // clang-format on

protected:
    void CellTextChanged(int ACol, int ARow) override;
    bool CanSelectCell(int ACol, int ARow) override;
    // CanSelectCell with or without validating an open edit first.
    bool selectCellQuery(int ACol, int ARow, bool Validate);
    // The current cell through CanSelectCell once more, its answer unused,
    // an edit that is closing not checked again.
    void reselectCurrentCell();
    // OnRowUpdate with the row it told last, once per row reached.
    void reportRowUpdate(int NewRow);
    void repaintRowIndicators(int oldRow, int newRow);
    void repaintAroundMove(int oldCol, int oldRow, const TGridRect &oldSelection, int ACol, int ARow);
    void GridColumnMoved(int FromIndex, int ToIndex) override;
    // The real columns a column move reported with display indexes takes a
    // column from and to.
    std::pair<TRealCol, TRealCol> movedRealColumns(int FromIndex, int ToIndex) const;
    void GridRowMoved(int FromIndex, int ToIndex) override;
    void resizeEvent(QResizeEvent *event) override;
    virtual void GridLoaded();

    int FUpdateCount = 0;
    bool FIsWinXP = false;
    bool FUseVCLStyles = false;
    bool FIntegralHeight = false;
    int m_fixedFooters = 0;
    int m_fixedRightCols = 0;
    bool FFixedRowAlways = false;
    bool m_fixedColAlways = false;
    int FFixedRowsMin = 1;
    int FFixedColsMin = 1;
    bool m_enhRowColMove = true;
    bool FForceSel = false;
    // The next CanSelectCell does not check an open edit.
    bool m_selectUnchecked = false;
    bool FEditDisable = false;
    // An editor handing a key back moves the focus itself: the grid's
    // focus gain leaves the edit's state alone meanwhile.
    bool FBlockFocus = false;
    // A special editor committing hides its control, and the focus it held
    // moves on: the grid's loss of focus and exit processing wait meanwhile.
    bool FBlockKill = false;
    int m_selectionColorMixerFactor = 50;
    bool m_selectionColorMixer = false;
    int FNumCellControls = 0;

public:
    // Printing and print preview (controls/grid/view/print/GridPrinting.h).
    TGridPrinting &Printing() { return *m_printing; }
    const TGridPrinting &Printing() const { return *m_printing; }

private:
    friend struct TGridStructure;
    friend struct TGridPrintEngine;

    // A new header list: the columns are told, then the fixed row or the
    // fixed column shows it.
    void ColumnHeadersListChanged();
    void RowHeadersListChanged();
    // The cells of a hidden row, by its real index; none for a shown row.
    THiddenRowCells *HiddenRowStrings(TRealRow RealRow);
    const THiddenRowCells *HiddenRowStrings(TRealRow RealRow) const;
    // Store rows in and out, the per-row lists kept in step.
    THiddenRowCells takeStoreRow(TDisplRow ARow);
    void putStoreRow(TDisplRow ARow, THiddenRowCells cells);
    void insertStoreRows(TDisplRow ARow, int RCount);
    void removeStoreRow(TDisplRow ARow);
    // The removal the public removals share: rows taken out with their
    // cells and per-row data, hidden rows after them renumbered; with
    // RemoveControls the removed rows' cell controls are hidden.
    std::vector<TRowCells> RemoveRowsCore(int RowIndex, int RCount, bool RemoveControls);
    void placeRowAfterRemoval(bool Stays, bool KeepIndex, int KeptRow, int KeptTop);
    // DeleteRowRange's steps after the cells are freed: the rows taken
    // out and the current row placed; UnGroup's header and summary rows go
    // this way too, emptied by ClearRect first.
    void removeRowsPlaced(int RowIndex, int RCount, bool RemoveControls);
    // Many store rows in one pass (a filter level): each row's cells and
    // flags handed to `take` in the list's order and the rows removed; or
    // rows put back at their display places (ascending) with their heights,
    // the cells of the i-th asked of `cellsOf`. The cells go straight to and
    // from where the caller keeps them: half a million hidden rows are not
    // copied through a list of their own.
    void takeStoreRowList(const std::vector<int> &ARows, const std::function<void(THiddenRowCells)> &take);
    void putStoreRowList(const std::vector<int> &ARows, const std::vector<int> &heights,
                         const std::function<THiddenRowCells(std::size_t)> &cellsOf);
    // A real column's cells moved from one store column to another, in the
    // store and in the hidden rows; or in one of them only.
    void moveStoreColumn(TRealCol FromCol, TRealCol ToCol);
    void moveStoreCells(TRealCol FromCol, TRealCol ToCol);
    void moveHiddenRowCells(TRealCol FromCol, TRealCol ToCol);
    // What moves with a column besides its cells and display width.
    void moveColumnData(TRealCol RealFrom, TRealCol RealTo);
    // A column moved between real places, hidden columns counted: through
    // the column-moved handler, and on screen when the column is shown and
    // its shown place changes.
    void moveRealColumn(TRealCol RealFrom, TRealCol RealTo);
    void syncColumnCount();
    void repaintCellAt(TRealCol ACol, TDisplRow ARow);
    TCellGraphic *graphicOf(TRealCol ACol, TDisplRow ARow) const;
    TCellGraphic *checkGraphicOfRealRow(TRealCol ACol, TRealRow ARow);
    QString checkText(int ACol, int ARow, bool State);
    // CheckAll and UnCheckAll.
    void setAllCheckBoxes(int ACol, bool State);
    TCellProperties *propsOf(TRealCol ACol, TDisplRow ARow) const
    {
        return CellHasProperties(ACol.v, ARow.v) ? GetGridObject(ACol.v, ARow.v) : nullptr;
    }

    QString m_floatFormat = QStringLiteral("%.2f");
    QString m_checkTrue = QStringLiteral("Y");
    QString m_checkFalse = QStringLiteral("N");
    bool m_showNullDates = true;
    std::unique_ptr<TGridStructure> m_structure;
    std::unique_ptr<TGridSelection> m_selection;
    std::unique_ptr<TCellGraphic> m_rowCheckGraphic;
    TMouseActions m_mouseActions;
    TGridControlLook m_controlLook;
    platform::TFont m_activeCellFont;
    std::vector<QPointer<TGridChangeNotifier>> m_notifiers;
    std::shared_ptr<ITExStringGridSelect> m_selListener;
    TNavigation m_navigation;
    QStringList m_filterList;
    TIntList m_mergedColumns;
    QStringList m_columnHeaders;
    QStringList m_rowHeaders;
    platform::TImageList *m_gridImages = nullptr;
    platform::TChangeLink m_gridImagesLink;
    bool m_borderSingle = true;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_internalMove = false;
    // Set while HideRowsEx takes its rows out through RemoveRowsEx: the
    // rows stay the grid's, so the hidden rows after them and a persistent
    // selection keep their real rows.
    bool m_hidingRowsEx = false;
    // The real places of the column moveRealColumn is moving, -1 for none.
    TRealCol m_realMoveFrom{-1};
    TRealCol m_realMoveTo{-1};

    // The concerns are declared in this order, later ones naming earlier types.
    // clang-format off
#include "controls/grid/model/interface/GridPaintingMembers.h"
#include "controls/grid/model/interface/GridMouseMembers.h"
#include "controls/grid/model/interface/GridWindowMembers.h"
#include "controls/grid/model/interface/GridScrollingMembers.h"
#include "controls/grid/model/interface/GridFindMembers.h"
#include "controls/grid/model/interface/GridControlEventMembers.h"
#include "controls/grid/model/interface/GridHeaderClickMembers.h"
#include "controls/grid/model/interface/GridSpecialEditorMembers.h"
#include "controls/grid/model/interface/GridDropDownEditorMembers.h"
#include "controls/grid/model/interface/GridEditExtrasMembers.h"
#include "controls/grid/model/interface/GridFixedFontMembers.h"
    // clang-format on

private:
    // The parts, made in this order in the constructor; freed before every
    // other member, so that what a part calls on the grid while it goes is whole.
    TPart<TCellObjectState> m_cellObjects;
    static TPart<TCellObjectState> newCellObjects(TExStringGrid &grid);
    TPart<TGridEditState> m_editState;
    static TPart<TGridEditState> newEditState(TExStringGrid &grid);
    TPart<TGridHover> m_hover;
    static TPart<TGridHover> newHover(TExStringGrid &grid);
    TPart<TGridExchange> m_exchange;
    static TPart<TGridExchange> newExchange(TExStringGrid &grid);
    TPart<THTMLSettings> m_htmlSettings;
    static TPart<THTMLSettings> newHTMLSettings(TExStringGrid &grid);
    TPart<TGridAppearance> m_appearance;
    static TPart<TGridAppearance> newAppearance(TExStringGrid &grid);
    TPart<TGridSortFilter> m_sortFilter;
    static TPart<TGridSortFilter> newSortFilter(TExStringGrid &grid);
    TPart<TGridMouse> m_mouse;
    static TPart<TGridMouse> newMouse(TExStringGrid &grid);
    TPart<TGridEditorLists> m_editorLists;
    static TPart<TGridEditorLists> newEditorLists(TExStringGrid &grid);
    TPart<TGridScrolling> m_scrolling;
    static TPart<TGridScrolling> newScrolling(TExStringGrid &grid);
    TPart<TGridFind> m_find;
    static TPart<TGridFind> newFind(TExStringGrid &grid);
    TPart<TGridHeaderClick> m_headerClick;
    static TPart<TGridHeaderClick> newHeaderClick(TExStringGrid &grid);
    TPart<TGridSync> m_sync;
    static TPart<TGridSync> newSync(TExStringGrid &grid);
    TPart<TSpecialEditors> m_specialEditors;
    static TPart<TSpecialEditors> newSpecialEditors(TExStringGrid &grid);
    TPart<TGridEditExtras> m_editExtras;
    static TPart<TGridEditExtras> newEditExtras(TExStringGrid &grid);
    TPart<TGridPrinting> m_printing;
    static TPart<TGridPrinting> newPrinting(TExStringGrid &grid);
    TPart<TPrintSettings> m_printSettings;
    static TPart<TPrintSettings> newPrintSettings(TExStringGrid &grid);
    TPart<TGridFileSettings> m_fileSettings;
    static TPart<TGridFileSettings> newFileSettings(TExStringGrid &grid);
};
#undef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY

} // namespace controls
