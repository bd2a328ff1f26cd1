/*
 * Works out which rows of the network dialog a node offers, from the converter type's traits, the
 * board variant and the node's M-Bus type, and returns them as plain flags for the dialog and the
 * node validation to share.
 */
#include "project/NetworkDialogRows.h"

#include "app/ConverterType.h"
#include "project/NetworkDialogFields.h"
#include "project/ParGenElements.h"

namespace project {

bool showsExtendedNodeRows(int converterType, int boardVariant)
{
    // An unknown type gets no extended rows from its traits, but an Ethernet board still turns
    // them on.
    return (app::isValidConverterType(converterType) && app::traitsOf(converterType).extendedNodeRows)
           || isEthernetBoard(boardVariant);
}

NodeRows nodeRowsShown(int converterType, int boardVariant, int mbusType)
{
    NodeRows rows;
    const bool extended = showsExtendedNodeRows(converterType, boardVariant);
    rows.manufacturerSpecific = extended;
    // Types without a wireless receiver have no M-Bus Type list, so every node is wired and cut
    // after and access number follow the extended rule alone.
    if (!app::Is_Wireless_Type(converterType)) {
        rows.wiredRows = true;
        rows.cutAfter = extended;
        rows.accessNumber = extended;
        return rows;
    }
    rows.mbusType = true;
    // Wireless nodes swap the wired rows for the wireless panel and lose cut after and the access
    // number, while manufacturer specific still follows the extended rule.
    const bool wireless = mbusType == WirelessNodeType;
    rows.wirelessPanel = wireless;
    rows.wiredRows = !wireless;
    rows.cutAfter = extended && !wireless;
    rows.accessNumber = extended && !wireless;
    return rows;
}

bool offersPostOperation(int converterType, int boardVariant, int varListType)
{
    // An unknown type is rejected before its traits are read.
    if (!app::isValidConverterType(converterType))
        return false;
    switch (app::traitsOf(converterType).postOperation) {
    case app::PostOperation::Always:
        return true;
    case app::PostOperation::OnEthernetBoard:
        return isEthernetBoard(boardVariant);
    case app::PostOperation::UnlessByPosition:
        return varListType != ByPositionVarList;
    case app::PostOperation::Never:
        return false;
    }
    // Reached only for a traits value outside the four enumerators.
    return false;
}

} // namespace project
