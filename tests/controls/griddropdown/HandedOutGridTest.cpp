// The popup grid is handed out: a caller may delete it, open or closed, and
// the drop-down makes a new one at the next opening, chooses from it and
// goes without touching the deleted one.
#include "GridDropDownFixture.h"

#include <gtest/gtest.h>

using namespace griddroptest;

namespace {

TEST(HandedOutGrid, APopupGridDeletedByTheCallerIsMadeAgain)
{
    for (const bool whileOpen : {true, false}) {
        SCOPED_TRACE(whileOpen ? "deleted while open" : "deleted while closed");
        GridDropDownWindow w;
        w.openPopup();
        QPointer<TExColGrid> grid = w.dropDown->GetExColGrid();
        ASSERT_NE(grid, nullptr);
        if (!whileOpen)
            w.type(Qt::Key_Escape);
        delete grid.data();
        settle();
        w.dropDown->HideDropDown(true);
        settle();
        w.openPopup();
        ASSERT_TRUE(w.open());
        ASSERT_NE(w.dropDown->GetExColGrid(), nullptr);
        EXPECT_TRUE(w.grid().isVisible());
        w.type(Qt::Key_Down);
        w.type(Qt::Key_Return);
        EXPECT_FALSE(w.open());
        w.openPopup();
    }
}

} // namespace
