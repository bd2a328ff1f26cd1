#pragma once
// What the header click, the mouse sizing of columns, the filter
// drop-downs and the node clicks keep between events. Only their files
// include this.
#include "controls/base/OptionEvent.h"
#include "controls/grid/model/ExGrid.h"
#include "platform/draw/Bitmap.h"
#include "platform/draw/GraphicsObjects.h"

#include <QPointer>

#include <functional>

class QListWidget;

namespace controls {

// The look of a column's filter list: its size (fitted to the entries
// with AutoSize, the column's width with ColumnWidth), colours and the
// button glyphs (empty: our own filter picture). The glyphs show on the
// headers, so a new one tells the grid (OnChange).
struct TFilterDropDown {
    bool AutoSize = false;
    int Height = 150;
    int Width = 150;
    platform::TColor Color = platform::clWindow;
    platform::TFont Font;
    bool ColumnWidth = false;
    TOwnerEvent<void()> OnChange;

    TFilterDropDown() = default;
    TFilterDropDown(const TFilterDropDown &other) = default;
    // Takes the other's look; keeps its own OnChange, and fires it.
    TFilterDropDown &operator=(const TFilterDropDown &other);
    const platform::TBitmap &Glyph() const { return m_glyph; }
    void setGlyph(const platform::TBitmap &glyph);
    // The glyph while the column is filtered.
    const platform::TBitmap &GlyphActive() const { return m_glyphActive; }
    void setGlyphActive(const platform::TBitmap &glyph);

private:
    void changed() const;
    platform::TBitmap m_glyph;
    platform::TBitmap m_glyphActive;
};

struct TGridHeaderClick {
    TIntList ignoreColumns;
    bool dblClk = false; // a border double click: its release does not sort
    int sortTime = 0;
    bool colChanged = true; // a width change keeps the stretch column stretched
    bool isColChanging = false;
    int filterRow = 0;
    int filterCol = -1;
    TFilterDropDown dropDown;
    QPointer<QListWidget> dropList;
    QPointer<QListWidget> dropCheckList;
    // The grid's options of this concern, read and written through its accessors.
    QString filterDropDownClear = QStringLiteral("(All)");
    bool filterDropDownAuto = false;
    bool filterIncremental = false;
    TFilterDropDownColumns filterDropDownColumns = fdNormal;
    bool filterDropDownCheck = false;
    bool autoFilterUpdate = true;
};

} // namespace controls
