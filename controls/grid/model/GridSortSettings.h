#pragma once
// The settings the string grid sorts and sizes columns by, as the owner
// sets them.
#include "controls/base/GridTypes.h"
#include "controls/base/IntList.h"
#include "controls/grid/model/core/FilterMatch.h"
#include "controls/grid/model/core/SortCompare.h"
#include "platform/Color.h"
#include "platform/draw/Bitmap.h"

#include <QString>

namespace controls {

class TExStringGrid;

struct TSortSettings {
    explicit TSortSettings(TExStringGrid *grid) : m_grid(grid) {}

    bool AutoSortForGrouping = true;
    // The sort indicator is drawn: a change repaints the grid.
    bool Show() const { return m_show; }
    void setShow(bool value);
    bool IndexShow = false;
    bool Full = true;
    bool SingleColumn = false;
    bool IgnoreBlanks = false;
    TSortBlankPosition BlankPos = blFirst;
    bool AutoFormat = true;
    TSortDirection Direction = sdAscending;
    bool IgnoreCase = false;
    TSortDirection InitSortDirection = sdAscending;
    bool NormalCellsOnly = false;
    bool UndoSort = false;
    bool SortOnVirtualCells = true;
    // What the sort indicator draws: the header row that shows it (a
    // fixed row: a row beyond FixedRows raises platform::Error "Sort row
    // should be smaller than number of fixed rows"), the colour of the index
    // numbers, and pictures in place of the drawn triangles (used when both
    // of a pair are set; each setter copies the picture).
    int Row() const { return m_row; }
    void setRow(int value);
    platform::TColor IndexColor = 0x00FFFF;
    const platform::TBitmap &UpGlyph() const { return m_upGlyph; }
    void setUpGlyph(const platform::TBitmap &value) { m_upGlyph = value; }
    const platform::TBitmap &DownGlyph() const { return m_downGlyph; }
    void setDownGlyph(const platform::TBitmap &value) { m_downGlyph = value; }
    const platform::TBitmap &IndexUpGlyph() const { return m_indexUpGlyph; }
    void setIndexUpGlyph(const platform::TBitmap &value) { m_indexUpGlyph = value; }
    const platform::TBitmap &IndexDownGlyph() const { return m_indexDownGlyph; }
    void setIndexDownGlyph(const platform::TBitmap &value) { m_indexDownGlyph = value; }
    // The sort column (real); the grid's own, which follows its column when
    // columns move.
    int Column() const;
    void setColumn(int value);

    // What a header click does: the key that adds a column to the index
    // list, merged columns split around the sort, fixed columns sortable
    // too; and the sorted column's header gradient (none: the look's own),
    // whose change repaints the last fixed row.
    enum TIndexSortKey : std::uint8_t { ikShift, ikCtrl };
    TIndexSortKey IndexSortKey = ikShift;
    bool AutoColumnMerge = false;
    bool FixedCols = false;
    platform::TColor HeaderColor() const { return m_headerColor; }
    void setHeaderColor(platform::TColor value) { setHeaderLook(m_headerColor, value); }
    platform::TColor HeaderColorTo() const { return m_headerColorTo; }
    void setHeaderColorTo(platform::TColor value) { setHeaderLook(m_headerColorTo, value); }
    platform::TColor HeaderMirrorColor() const { return m_headerMirrorColor; }
    void setHeaderMirrorColor(platform::TColor value) { setHeaderLook(m_headerMirrorColor, value); }
    platform::TColor HeaderMirrorColorTo() const { return m_headerMirrorColorTo; }
    void setHeaderMirrorColorTo(platform::TColor value) { setHeaderLook(m_headerMirrorColorTo, value); }
    // "u3", "d2" or "i;u1;d4".
    QString SaveToString() const;
    // Sorts as the text says; raises platform::Error "Invalid sort settings
    // specifier" for a one-character text and ZOraZaziRarar when an index
    // sort names no index.
    void LoadFromString(const QString &Value);
    void Remove();
    void ToggleDirection() { Direction = Direction == sdAscending ? sdDescending : sdAscending; }

private:
    void setHeaderLook(platform::TColor &field, platform::TColor value);

    TExStringGrid *m_grid;
    bool m_show = false;
    int m_row = 0;
    platform::TBitmap m_upGlyph;
    platform::TBitmap m_downGlyph;
    platform::TBitmap m_indexUpGlyph;
    platform::TBitmap m_indexDownGlyph;
    platform::TColor m_headerColor = platform::clNone;
    platform::TColor m_headerColorTo = platform::clNone;
    platform::TColor m_headerMirrorColor = platform::clNone;
    platform::TColor m_headerMirrorColorTo = platform::clNone;
};

enum TColumnSizeLocation : std::uint8_t { clRegistry, clIniFile };

// The rows whose cells column auto-sizing measures.
enum TAutoSizeRows : std::uint8_t { arAll, arNormal, arFixed };

struct TColumnSizeSettings {
    explicit TColumnSizeSettings(TExStringGrid *grid) : m_grid(grid) {}
    TColumnSizeSettings(const TColumnSizeSettings &other) = default;
    // Takes the other's settings; stays with its own grid and stretches
    // nothing.
    TColumnSizeSettings &operator=(const TColumnSizeSettings &other);

    // Where SaveColSizes and its kin keep the layout: the INI file or the
    // registry key named Key, in its section (sub-key) Section; nothing is
    // kept while either is empty. With Save the widths load when the
    // window is made and save when the grid goes.
    bool Save = false;
    QString Key;
    QString Section;
    TColumnSizeLocation Location = clRegistry;
    // One column takes the room the others leave. Switched on or off
    // while the grid is placed in a window, the stretch applies at once
    // to StretchColumn.
    bool Stretch() const { return m_stretch; }
    void setStretch(bool value);
    int StretchColumn = -1; // display column; -1 the last
    // A resize scales the widths InitOrigColSizes recorded (only the
    // scrolling columns with SynchNormalCellsOnly).
    bool SynchWithGrid = false;
    bool SynchNormalCellsOnly = false;
    TAutoSizeRows Rows = arAll;

private:
    // The grid's own layout reading switches the stretch off around its
    // width changes without applying it.
    friend class TExStringGrid;
    TExStringGrid *m_grid;
    bool m_stretch = false;
};
using TColumnSize = TColumnSizeSettings;

} // namespace controls
