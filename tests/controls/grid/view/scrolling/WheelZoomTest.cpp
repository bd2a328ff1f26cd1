// Ctrl with the wheel zooms the grid and sizes its cells to what they show,
// after every step: zooming back to no zoom leaves the cells fitted to their
// content at that zoom.
#include "../KeyFixture.h"

#include <QWheelEvent>

using namespace controls;

namespace {

struct WheelZoom : viewtest::KeyGrid {
    void notch(bool towardsUser)
    {
        const QPointF p(40, 40);
        QWheelEvent e(p, grid->mapToGlobal(p), QPoint(), QPoint(0, towardsUser ? -120 : 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid, &e);
    }
    QList<int> sizes() const
    {
        QList<int> all;
        for (int c = 0; c < grid->ColCount(); ++c)
            all << grid->ColWidths(c);
        for (int r = 0; r < grid->RowCount(); ++r)
            all << grid->RowHeights(r);
        return all;
    }
};

TEST_F(WheelZoom, EveryStepFitsTheCellsToTheirContent)
{
    grid->setColumnHeaders({QStringLiteral("Meter"), QStringLiteral("Battery"), QStringLiteral("Read"),
                            QStringLiteral("Action"), QStringLiteral("Note")});
    grid->ShowColumnHeaders();
    for (int r = 1; r < grid->RowCount(); ++r)
        grid->setCells(0, r, QStringLiteral("Meter %1").arg(r));
    grid->setColWidths(4, 200);
    const QList<int> before = sizes();
    for (const bool towardsUser : {true, false}) {
        notch(!towardsUser);
        EXPECT_NE(grid->ZoomFactor(), 0);
        EXPECT_NE(sizes(), before);
        notch(towardsUser);
        EXPECT_EQ(grid->ZoomFactor(), 0);
        const QList<int> after = sizes();
        EXPECT_NE(after[4], 200) << "the width set by hand gives way to the fitted one";
        grid->AutoSizeCells(true, 4, 4);
        EXPECT_EQ(sizes(), after) << "fitted at no zoom";
    }
}

} // namespace
