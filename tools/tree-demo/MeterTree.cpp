#include "MeterTree.h"

vtree::TLazyTreeColumnClass MeterTree::TreeColumnClass() const
{
    return [](vtree::TLazyTreeColumns &Owner) { return std::make_unique<MeterColumn>(Owner); };
}

MeterColumn &MeterTree::Column(vtree::TColumnIndex Index)
{
    return dynamic_cast<MeterColumn &>(Header()->Columns()[Index]);
}

const MeterColumn &MeterTree::Column(vtree::TColumnIndex Index) const
{
    return dynamic_cast<const MeterColumn &>(Header()->Columns()[Index]);
}
