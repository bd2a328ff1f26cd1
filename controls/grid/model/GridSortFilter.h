#pragma once
// The private part of the string grid that sorting, filtering and sizing
// share: the sort settings and cross-reference, the filter and its levels.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridGrouping.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/core/FilterMatch.h"

namespace controls {

struct TGridSortFilter {
    TSortSettings settings;
    std::vector<int> sortRowXRef; // per display row, its place before the sorts
    TSortIndexList sortIndexes;
    int swaps = 0;
    int sortRow = -1; // the current row's data while sorting

    TFilter filter;
    bool filterActive = false;
    int filterFixedRows = 0;
    QString lastFilter;

    TColumnSize columnSize;
    bool autoSize = false;
    int minRowHeight = 0;
    int maxRowHeight = 0;
    int fixedRowHeight = 22;

    int numNodes = 0;

    QString SearchInc;
    int SearchTics = 0; // timer ticks since the last look-up key

    int groupColumn = -1;
    int groupWidth = 0;
    QString groupCaption;
    QString groupFooter;
    TGrouping grouping;
    // The grid's options of this concern, read and written through its accessors.
    bool filterNormalCellsOnly = true;
    bool footerRowShown = false;
    int autoNumberStart = 0;
    int autoNumberOffset = 0;
    TSortDirection autoNumberDirection = sdAscending;
    int minColWidth = 0;
    int maxColWidth = 0;
    bool sizeGrowOnly = false;
};

} // namespace controls
