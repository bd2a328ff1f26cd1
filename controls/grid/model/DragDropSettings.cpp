/*
 * Stores the drag-and-drop flags. Setting RTF dropping passes the value to AllowRTFDragDrop.
 * Setting the drop target passes it to OnDropTargetChange when that is set.
 */
#include "controls/grid/model/DragDropSettings.h"

#include "controls/base/GridDragDrop.h"

namespace controls {

void TDragDropSettings::setOleDropRTF(bool value)
{
    m_dropRTF = value;
    AllowRTFDragDrop(value);
}

void TDragDropSettings::setOleDropTarget(bool value)
{
    m_dropTarget = value;
    if (OnDropTargetChange)
        OnDropTargetChange(value);
}

void TDragDropSettings::Assign(const TDragDropSettings &source)
{
    OleAcceptText = source.OleAcceptText;
    OleEntireRows = source.OleEntireRows;
    OleDropSource = source.OleDropSource;
    OleRemoveRows = source.OleRemoveRows;
    OleAcceptFiles = source.OleAcceptFiles;
    OleAcceptURLs = source.OleAcceptURLs;
    OleInsertRows = source.OleInsertRows;
    OleAppendRows = source.OleAppendRows;
    OleCopyAlways = source.OleCopyAlways;
    OleColumnDragDrop = source.OleColumnDragDrop;
    OleColumnReorder = source.OleColumnReorder;
    OleColumnsOnly = source.OleColumnsOnly;
    ShowCells = source.ShowCells;
    // The two private flags are copied directly, so neither AllowRTFDragDrop nor
    // OnDropTargetChange runs on Assign.
    m_dropRTF = source.m_dropRTF;
    m_dropTarget = source.m_dropTarget;
}

} // namespace controls
