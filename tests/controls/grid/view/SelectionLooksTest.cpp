// The looks that paint the selection as one shape draw it again whole when
// the selection changes; the others leave that to the cells that changed.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "support/PaintCounter.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace controls;

namespace {

TEST(SelectionLooks, ASelectionChangeRepaintsTheSelectionInTheLooksThatShapeIt)
{
    struct Case {
        TGridLook look;
        bool repaints;
    };
    for (const Case c : {Case{glXP, false}, Case{glVista, true}, Case{glWin7, true}, Case{glOffice2007, true}}) {
        TExStringGrid grid;
        grid.resize(300, 200);
        grid.Appearance().Look = c.look;
        grid.show();
        testsupport::PaintCounter counter;
        grid.installEventFilter(&counter);
        QCoreApplication::processEvents();
        counter.paints = 0;
        grid.DoSelectionChanged(1, 1, 2, 2);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.paints > 0, c.repaints) << int(c.look);
    }
}

} // namespace
