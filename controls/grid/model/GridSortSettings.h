#pragma once
// The settings the string grid sorts and sizes columns by.
#include "controls/base/GridTypes.h"
#include "controls/base/IntList.h"
#include "controls/grid/model/core/FilterMatch.h"
#include "controls/grid/model/core/SortCompare.h"
#include "platform/Color.h"
#include "platform/draw/Bitmap.h"

#include <QString>

namespace controls {

// What the string grid sorts by and how its header shows it: a plain
// record the grid reads when it sorts or paints. A grid takes a record
// whole through its setSortSettings, which checks the sort row and repaints
// what the indicator and the sorted header show.
struct TSortSettings {
    enum TIndexSortKey : std::uint8_t { ikShift, ikCtrl };

    bool AutoSortForGrouping = true;
    // Merged columns are split around a header click's sort.
    bool AutoColumnMerge = false;
    // The sort column (real): the grid keeps it on its column when columns
    // move; -1 none.
    int Column = -1;
    // The sort indicator is drawn.
    bool Show = false;
    bool IndexShow = false;
    // The colour of the index numbers in the header.
    platform::TColor IndexColor = 0x00FFFF;
    // The key that adds a column to the index list on a header click.
    TIndexSortKey IndexSortKey = ikShift;
    bool Full = true;
    bool SingleColumn = false;
    bool IgnoreBlanks = false;
    TSortBlankPosition BlankPos = blFirst;
    bool AutoFormat = true;
    TSortDirection Direction = sdAscending;
    // Pictures in place of the drawn triangles, used when both of a pair
    // are set.
    platform::TBitmap UpGlyph;
    platform::TBitmap DownGlyph;
    bool IgnoreCase = false;
    platform::TBitmap IndexUpGlyph;
    platform::TBitmap IndexDownGlyph;
    // The direction of a first header click; fixed columns sort by a
    // header click too.
    TSortDirection InitSortDirection = sdAscending;
    bool FixedCols = false;
    bool NormalCellsOnly = false;
    // The header row that shows the indicator: one of the fixed rows.
    int Row = 0;
    bool UndoSort = false;
    bool SortOnVirtualCells = true;
    // The sorted column's header gradient; none: the look's own.
    platform::TColor HeaderColor = platform::clNone;
    platform::TColor HeaderColorTo = platform::clNone;
    platform::TColor HeaderMirrorColor = platform::clNone;
    platform::TColor HeaderMirrorColorTo = platform::clNone;

    void ToggleDirection() { Direction = Direction == sdAscending ? sdDescending : sdAscending; }
    // Takes every setting of the source, the pictures by value, except
    // IgnoreCase and SortOnVirtualCells, which stay.
    void Assign(const TSortSettings &source);
};

enum TColumnSizeLocation : std::uint8_t { clRegistry, clIniFile };

// The rows whose cells column auto-sizing measures.
enum TAutoSizeRows : std::uint8_t { arAll, arNormal, arFixed };

// Where the column layout is kept and how columns size: a plain record. A
// grid takes it whole through its setColumnSize, which applies the stretch
// when it is switched on while the grid is placed in a window.
struct TColumnSize {
    // Where SaveColSizes and its kin keep the layout: the INI file or the
    // registry key named Key, in its section (sub-key) Section; nothing is
    // kept while either is empty. With Save the widths load when the
    // window is made and save when the grid goes.
    bool Save = false;
    QString Key;
    QString Section;
    TColumnSizeLocation Location = clRegistry;
    // One column takes the room the others leave.
    bool Stretch = false;
    int StretchColumn = -1; // display column; -1 the last
    // A resize scales the widths InitOrigColSizes recorded (only the
    // scrolling columns with SynchNormalCellsOnly).
    bool SynchWithGrid = false;
    bool SynchNormalCellsOnly = false;
    TAutoSizeRows Rows = arAll;
};

} // namespace controls
