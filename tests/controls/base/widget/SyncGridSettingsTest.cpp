// The settings of a grid kept in step with another: never the grid itself,
// copied with the partner, and watching the partner, so that a partner that
// goes away reads as none at once.
#include "BaseGridProbe.h"
#include "controls/base/widget/SyncGrid.h"

#include <gtest/gtest.h>

using namespace controls;
using gridtest::ProbeBaseGrid;

namespace {

TEST(SyncGridSettings, NeverSynchroniseAGridWithItself)
{
    ProbeBaseGrid ownerGrid;
    auto *otherGrid = new ProbeBaseGrid;
    TSyncGrid sync(&ownerGrid);
    sync.setGrid(&ownerGrid);
    EXPECT_EQ(sync.Grid(), nullptr);
    sync.setGrid(otherGrid);
    EXPECT_EQ(sync.Grid(), otherGrid);

    TSyncGrid mirrored(otherGrid);
    mirrored.Assign(sync);
    EXPECT_EQ(mirrored.Grid(), nullptr);
    sync.MoveRow = true;
    TSyncGrid third(nullptr);
    third.Assign(sync);
    EXPECT_EQ(third.Grid(), otherGrid);
    EXPECT_TRUE(third.MoveRow);

    delete otherGrid;
    EXPECT_EQ(sync.Grid(), nullptr) << "a partner that went away";
    EXPECT_EQ(third.Grid(), nullptr) << "a copy watches it too";

    TFocusHelper helper, copy;
    helper.Enabled = true;
    copy.Assign(helper);
    EXPECT_TRUE(copy.Enabled);
}

} // namespace
