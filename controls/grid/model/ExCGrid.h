#pragma once
// TExColumnGrid: the string grid with one column item per real column
// (hidden columns included) that carries the column's header, width,
// fonts, colours, editor, check texts, float format, print settings and
// size limits. Items follow their columns when columns come, go or move,
// and the grid's cell queries are answered from them.
#include "controls/grid/model/ExGrid.h"

#include <QMenu>
#include <QPointer>

#include <bitset>
#include <memory>
#include <vector>

namespace controls {

class TExColumnGrid;
class TGridColumnCollection;

enum TColumnPopupType : std::uint8_t {
    cpFixedCellsRClick,
    cpFixedCellsLClick,
    cpNormalCellsRClick,
    cpNormalCellsLClick,
    cpAllCellsRClick,
    cpAllCellsLClick
};

class TGridColumnItem {
public:
    // With a collection the item takes the grid's font and colour, and a
    // change of its fonts or border pen reaches the grid.
    explicit TGridColumnItem(TGridColumnCollection *collection = nullptr);
    // A collection of a descendant may hold items of its own class. An
    // item deleted by whoever holds it leaves its collection as Delete
    // takes it out.
    virtual ~TGridColumnItem();
    TGridColumnItem(const TGridColumnItem &) = delete;
    TGridColumnItem &operator=(const TGridColumnItem &) = delete;

    TGridColumnCollection *Collection() const { return m_collection; }
    int Index() const;
    QString DisplayName() const;

    // The grid's width of the real column; 0 without a grid.
    int Width() const;
    void setWidth(int value);
    const QString &Header() const { return FColumnHeader; }
    void setHeader(const QString &value);
    TEditorType Editor() const { return FEditorType; }
    void setEditor(TEditorType value);
    platform::TColor Color() const { return FColor; }
    void setColor(platform::TColor value);
    const QString &FloatFormat() const { return FFloatFormat; }
    void setFloatFormat(const QString &value);
    // What a cell of the column shows: the alignments and the float format
    // repaint the column when they change; the colour, Fixed, Password,
    // Borders, ShowBands and the fonts and pen tell the collection on every
    // write, whose update syncs the headers and repaints the column.
    TAlignment Alignment() const { return FAlignment; }
    void setAlignment(TAlignment value);
    TAlignment HeaderAlignment() const { return FHeaderAlignment; }
    void setHeaderAlignment(TAlignment value);
    platform::TFont &Font() { return FFont; }
    const platform::TFont &Font() const { return FFont; }
    void setFont(const platform::TFont &value) { FFont.Assign(value); }
    platform::TFont &HeaderFont() { return FHeaderFont; }
    const platform::TFont &HeaderFont() const { return FHeaderFont; }
    void setHeaderFont(const platform::TFont &value) { FHeaderFont.Assign(value); }
    platform::TPen &BorderPen() { return FBorderPen; }
    const platform::TPen &BorderPen() const { return FBorderPen; }
    void setBorderPen(const platform::TPen &value) { FBorderPen.Assign(value); }
    bool Fixed() const { return FFixed; }
    void setFixed(bool value);
    bool Password() const { return FPassword; }
    void setPassword(bool value);
    const TCellBorders &Borders() const { return FBorders; }
    void setBorders(const TCellBorders &value);
    bool ShowBands() const { return FShowBands; }
    void setShowBands(bool value);
    // The filter drop-down's entries ("Small=<10").
    const QStringList &Filter() const { return FFilter; }
    void setFilter(const QStringList &value);

    // Every setting, straight into the fields.
    void Assign(const TGridColumnItem &source);
    // The look of a column without its identity: the header, name, tag,
    // combo items, header font and popup type stay; colour and font are
    // the grid's.
    void AssignVisuals(const TGridColumnItem &source);

    TSortStyle SortStyle = ssAutomatic;
    QString SortPrefix;
    QString SortSuffix;
    QString EditMask;
    int EditLength = 0;
    bool ReadOnly = false;
    QStringList ComboItems;
    int DropDownCount = 8;
    int SpinMin = 0;
    int SpinMax = 0;
    int SpinStep = 1;
    platform::TFont PrintFont;
    platform::TColor PrintColor = 0xFFFFFF;
    TCellBorders PrintBorders{0xF}; // every side
    platform::TPen PrintBorderPen;
    int Tag = 0;
    int DefIdx = 0;
    QString Name;
    QString CheckFalse = QStringLiteral("N");
    QString CheckTrue = QStringLiteral("Y");
    int MaxSize = 0;
    int MinSize = 0;
    int AutoMinSize = 0;
    int AutoMaxSize = 0;
    TColumnPopupType ColumnPopupType = cpFixedCellsRClick;
    QPointer<QMenu> ColumnPopup; // not owned: clears itself when the menu goes
    bool FilterCaseSensitive = false;
    bool PrintBorderCustom = true;
    bool PrintFontCustom = true;
    // The editor of the column's cells; clears itself when the editor goes.
    QPointer<TEditLink> EditLink;

    // The column's cell of a display row, through the grid's readings.
    QString Rows(int idx) const;
    void setRows(int idx, const QString &Value);
    int Ints(int idx) const;
    void setInts(int idx, int Value);
    double Floats(int idx) const;
    void setFloats(int idx, double Value);
    double Dates(int idx) const;
    void setDates(int idx, double Value);
    double Times(int idx) const;
    void setTimes(int idx, double Value);

private:
    friend class TGridColumnCollection;
    friend class TExColumnGrid;
    TExColumnGrid *grid() const;
    // The fonts and the border pen tell the collection of their changes.
    void wireChanges();
    // Tells the collection of a change (which syncs the headers and
    // repaints the column); an item without one has nothing to tell.
    void changed();
    // Repaints the column's cells, while it shows.
    void repaintColumn();

    TGridColumnCollection *m_collection = nullptr;
    int FWidth = 50; // a shadow; Width reads the grid
    QString FColumnHeader;
    TEditorType FEditorType = edNormal;
    platform::TColor FColor = 0;
    QString FFloatFormat;
    TAlignment FAlignment = taLeftJustify;
    TAlignment FHeaderAlignment = taLeftJustify;
    platform::TFont FFont;
    platform::TFont FHeaderFont;
    platform::TPen FBorderPen;
    bool FFixed = false;
    bool FPassword = false;
    TCellBorders FBorders;
    bool FShowBands = false;
    QStringList FFilter;
};

class TGridColumnCollection {
public:
    explicit TGridColumnCollection(TExColumnGrid *owner) : m_owner(owner) {}
    virtual ~TGridColumnCollection();
    TGridColumnCollection(const TGridColumnCollection &) = delete;
    TGridColumnCollection &operator=(const TGridColumnCollection &) = delete;
    TExColumnGrid *Owner() const { return m_owner; }
    int Count() const { return int(m_items.size()); }
    // The item at index; an index outside the items raises the list index error.
    TGridColumnItem *Items(int index) const;
    TGridColumnItem *operator[](int index) const { return Items(index); }
    int IndexOf(const TGridColumnItem *item) const;
    // Appends an item that takes the visuals of the one before it.
    TGridColumnItem *Add();
    // An item with the constructor's values at the position.
    TGridColumnItem *Insert(int index);
    void Delete(int index);
    void Move(int from, int to);
    // A copy of every item of source, in its order: the items here are
    // replaced, each new one taking Assign from its source item; one update
    // at the end.
    void Assign(const TGridColumnCollection &source);
    // After a change of the items: the grid's column count follows the
    // items (never down to its fixed columns), headers are synced.
    void Update(TGridColumnItem *item);
    bool FNoRecursiveUpdate = false;

protected:
    // The item class of the collection: every Add and Insert makes its
    // item here, so a descendant's collection may hold items of its own.
    virtual std::unique_ptr<TGridColumnItem> CreateItem();

private:
    friend class TGridColumnItem;
    TGridColumnItem *append();
    // The item's destructor runs: it leaves the collection.
    void remove(TGridColumnItem &item);
    TExColumnGrid *m_owner;
    std::vector<std::unique_ptr<TGridColumnItem>> m_items;
};

class TExColumnGrid : public TExStringGrid {
    Q_OBJECT
public:
    explicit TExColumnGrid(QWidget *parent = nullptr);
    ~TExColumnGrid() override;

    static constexpr int kColumnGridVersionNr = 0x01030002;
    int GetVersionNr() const override { return kColumnGridVersionNr; }
    QString GetVersionString() const override;

    // Made through CreateColumnCollection on first use, once the grid is
    // whole: a descendant's collection class is then the one made.
    TGridColumnCollection &Columns() { return columns(); }
    const TGridColumnCollection &Columns() const { return columns(); }
    // Copies the given items (Columns().Assign).
    void setColumns(const TGridColumnCollection &Value) { columns().Assign(Value); }
    // The first item of that exact name, or none.
    TGridColumnItem *ColumnByName(const QString &AValue) const;
    void setColCount(int count);
    void InsertCols(int ColIndex, int CCount) override;
    void RemoveCols(int ColIndex, int CCount) override;

    bool AutoFilterDisplay = false;
    using TAfterColumnMoved = std::function<void(TExColumnGrid *Sender, int FromIndex, int ToIndex)>;
    TAfterColumnMoved OnAfterColumnMoved;

    // Cell queries answered from the column items.
    TCellType GetCellType(int ACol, int ARow) override;
    TCellGraphic *GetCellGraphic(int ACol, int ARow) override;
    QString GetColumnFloatFormat(int ACol, int ARow) const override;
    QString GetFormattedCell(int ACol, int ARow) const override;
    void DoGetCheckTrue(int ACol, int ARow, QString &Value) override;
    void DoGetCheckFalse(int ACol, int ARow, QString &Value) override;
    void DoIsFixedCell(int ACol, int ARow, bool &IsFixed) override;
    void CheckCellEditable(int ACol, int ARow, bool &CanEdit) override;
    bool DoIsPasswordCell(int ACol, int ARow) override;
    void DoGetCellPrintColor(int ACol, int ARow, TGridDrawState AState, platform::TBrush &ABrush,
                             platform::TFont &AFont) override;
    void DoGetCellBorder(int ACol, int ARow, platform::TPen &APen, TCellBorders &Borders) override;
    // The column's colour and fonts (its header font in the fixed rows),
    // under the cell's own colours, before the string grid's rules.
    void DoGetCellColor(int ACol, int ARow, TGridDrawState AState, platform::TBrush &ABrush,
                        platform::TFont &AFont) override;
    // A new cell record starts from its column's font, colour and alignment.
    void GetCellVisuals(int ACol, int ARow, platform::TFont &AFont, platform::TBrush &ABrush,
                        platform::TColor &AColorTo, platform::TColor &AMirrorColor, platform::TColor &AMirrorColorTo,
                        TAlignment &HA, TVAlignment &VA, bool &WW, TCellGradientDirection &GD) override;
    void DoGetAlignment(int ACol, int ARow, TAlignment &HAlign, TVAlignment &VAlign) override;
    void DoGetFormat(int ACol, TSortStyle &AStyle, QString &APrefix, QString &ASuffix) override;
    bool DoHasComboBox(int ACol, int ARow) override;
    // After the footer, the items follow a column count a load changed.
    void RecalcFooter() override;
    // Grouping takes the column's item away; ungrouping gives its settings back.
    void Group(int Colindex) override;
    void UnGroup() override;
    // With an INI file the items' form positions; else the string grid's.
    void SaveColPositions() override;
    void LoadColPositions() override;
    void DoGetCellPrintBorder(int ACol, int ARow, platform::TPen &APen, TCellBorders &Borders) override;
    // Each item's Font and HeaderFont scale with the form (its PrintFont
    // does not), after the string grid's fonts (ExColumnScale.cpp).
    void GridChangeScale(int M, int D) override;
    void DoUpdateColumnSize(int ACol, int &AWidth) override;
    // A column whose item lists filters ("Small=<10") offers them; one
    // without passes the string grid's list on (ExColumnFilter.cpp).
    bool DoGetColumnFilter(int ACol) override;
    void DoFilterSelect(int ItemIndex) override;
    void DoUpdateAutoSizeColumn(int ACol, int &AWidth) override;

    void SyncColumnItems();
    void SyncColumnHeaders();
    // The items take the list's texts as their headers, no setter running.
    void ColumnHeadersChanged() override;

    // --- column streams (ExColumnGridStream.cpp) ---------------------------------------------
    // Every item's published settings as one component stream; loading
    // reads the whole stream first: one that does not read raises
    // EReadError and changes nothing.
    QByteArray SaveColumnsToStream() const;
    void LoadColumnsFromStream(QByteArrayView st);
    // --- end of column streams ----------------------------------------------------------------

    // --- column positions in an INI file (ExColumnPositions.cpp) --------------------------------
    // The items brought in step with the columns, then every item's
    // DefIdx := its position, the form's order.
    void SetOrganization();
    // "CP"i := the DefIdx of item i, in section Section of the INI file Key.
    void SaveColumnPositions(const QString &Key, const QString &Section);
    // Puts the columns in the stored order; a key missing changes nothing,
    // and stored positions that are no permutation raise and change nothing.
    void LoadColumnPositions(const QString &Key, const QString &Section);
    // Moves every item to the position its DefIdx names.
    void ResetOrganization();
    // --- end of column positions --------------------------------------------------------------

    // --- editing and column popups (controls/grid/view/edit/ColumnGridEditing.cpp) ---------------
    void DoGetEditorType(int ACol, int ARow, TEditorType &AEditor) override;
    using TColumnPopupEvent = std::function<void(TExColumnGrid *Sender, int ACol, int ARow, QMenu *PopupMenu)>;
    TColumnPopupEvent OnColumnPopup;

protected:
    int GridGetEditLimit() override;
    QString GridGetEditMask(int ACol, int ARow) override;
    void GridMouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;

public:
    // --- end of editing and column popups ------------------------------------------------------

protected:
    // The collection the grid keeps its items in; a descendant may give
    // one of its own class.
    virtual std::unique_ptr<TGridColumnCollection> CreateColumnCollection();
    void GridColumnMoved(int FromIndex, int ToIndex) override;
    void GridLoaded() override;
    void GridColWidthsChanged() override;

private:
    friend class TGridColumnItem;
    TGridColumnCollection &columns() const;
    TGridColumnItem *itemOf(TRealCol realCol) const;
    bool inNormalArea(int ACol, int ARow) const;
    void moveItem(TRealCol realFrom, TRealCol realTo);
    // A stream names an item's edit link; the name binds to the link of
    // that name in the grid's window (none for an empty name).
    QString editLinkName(const TGridColumnItem &item) const;
    void bindEditLink(TGridColumnItem &item, const QString &name);
    void columnPrintColor(const TGridColumnItem &item, int ACol, int ARow, platform::TBrush &ABrush,
                          platform::TFont &AFont);

    mutable std::unique_ptr<TGridColumnCollection> m_columns;
    std::unique_ptr<TCellGraphic> m_sharedCheck;
    // The settings of the column Group took away.
    std::unique_ptr<TGridColumnItem> FSaveCol;
    bool FColMoving = false;
};

} // namespace controls
