// The widest content of a column over the visible nodes, which fitting a
// column to its content asks for.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "platform/ScopeGuard.h"

#include <algorithm>

namespace vtree {

// Measures one node at a time and keeps the largest width: indent and margin, check box, images,
// text, static text and the cell's horizontal content margin. With smart width only the rows from
// the top node to the bottom node are measured; otherwise every visible node is. The operation is
// ended by the Finally guard on every return path after it begins.
int TBaseLazyTreeWidget::GetMaxColumnWidth(TColumnIndex Column, bool UseSmartColumnWidth)
{
    const bool valid = IsValidColumn(Column);
    // When the operation is cancelled, nothing is measured: the column's current width is
    // returned, or 0 for an invalid column.
    if (OperationCanceled())
        return valid ? FHeader.Columns()[Column].Width() : 0;
    BeginOperation(TLTOperationKind::okGetMaxColumnWidth);
    platform::Finally end([this] { EndOperation(TLTOperationKind::okGetMaxColumnWidth); });
    if (OnBeforeGetMaxColumnWidth)
        OnBeforeGetMaxColumnWidth(&FHeader, Column, UseSmartColumnWidth);
    const int stateWidth = StateImages() ? StateImages()->Width() + 2 : 0;
    const int checkWidth = checkImageWidth() > 0 ? checkImageWidth() + 2 : 0;
    const bool isMain = !ColumnsUsed() || Column == MainColumn();
    PLazyNode node = UseSmartColumnWidth ? TopNode() : GetFirstVisible();
    PLazyNode stop = nullptr;
    if (UseSmartColumnWidth) {
        PLazyNode bottom = BottomNode();
        stop = bottom ? GetNextVisible(bottom) : nullptr;
    }
    int offset = 0;
    unsigned level = node ? GetNodeLevel(node) : 0;
    // Only the main column is indented. A fixed indent is one Indent whatever the level; otherwise
    // it is the level times Indent, one level more with toShowRoot, so Indent 18 at level 2 gives
    // 54.
    if (isMain && node) {
        if (toOption(TLTPaintOption::toFixedIndent))
            offset = int(Indent());
        else
            offset = int((toOption(TLTPaintOption::toShowRoot) ? level + 1 : level) * Indent());
    }
    offset += Margin();
    int result = 0;
    bool reserveImage = false;
    platform::TCanvas *canvas = TreeCanvas();
    for (; node && node != stop; node = GetNextVisible(node)) {
        initNode(node);
        // From one node to the next, the offset moves by the change in level, so it follows each
        // node's indent without being worked out again.
        if (isMain && !toOption(TLTPaintOption::toFixedIndent)) {
            const unsigned nodeLevel = GetNodeLevel(node);
            offset += (int(nodeLevel) - int(level)) * int(Indent());
            level = nodeLevel;
        }
        int width = offset;
        if (isMain && checkWidth > 0 && node->CheckType != TCheckType::ctNone)
            width += checkWidth;
        // Once a node showed an image, every later node reserves its room.
        const int image = imageWidthIf(Images(), node, TLTImageKind::ikNormal, Column);
        // The flag never turns off again, so nodes after the first one with an image are measured
        // as if they had one.
        reserveImage = reserveImage || image > 0;
        if (Images() && reserveImage)
            width += Images()->Width() + 2;
        if (StateImages() && imageWidthIf(StateImages(), node, TLTImageKind::ikState, Column) > 0)
            width += stateWidth;
        width += MeasureNodeWidth(canvas, node, Column) + MeasureStaticTextWidth(canvas, node, Column);
        width += QueryCellContentMargin(node, Column, TLTCellContentMarginType::ccmtAllSides, canvas).x();
        result = std::max(result, width);
    }
    // One pixel more makes room for the vertical grid line.
    if (toOption(TLTPaintOption::toShowVertGridLines))
        ++result;
    if (OnAfterGetMaxColumnWidth)
        OnAfterGetMaxColumnWidth(&FHeader, Column, result);
    return result;
}

} // namespace vtree
