/*
 * Builds a window whose scroll area holds one tall panel with a plain Qt header view above the
 * string grid, so the grid scrolls with the panel instead of on its own. WheelPanel, the panel's
 * content, answers the wheel events the grid passes up to it: with Shift held it scrolls the area
 * and accepts, otherwise it leaves the wheel to the grid. showPanel reparents the caller's grid
 * into the panel, fills and sorts it, and prints each change into or out of row-select mode.
 */
#include "PanelDemo.h"

#include "controls/base/widget/ParentWheel.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSortSettings.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cstdio>

namespace {

using namespace controls;

void print(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

// The panel's content: takes the grid's wheel while Shift is held and
// scrolls the panel by it.
class WheelPanel : public QWidget {
public:
    explicit WheelPanel(QScrollArea &area) : m_area(area) {}

protected:
    // Every other event goes to QWidget; this one is always reported as handled, and its accepted
    // flag alone tells the grid whether the panel took the wheel.
    bool event(QEvent *event) override
    {
        if (event->type() != TParentWheelEvent::Kind())
            return QWidget::event(event);
        const auto *offer = static_cast<TParentWheelEvent *>(event);
        const bool take = offer->modifiers().testFlag(Qt::ShiftModifier);
        if (take) {
            QScrollBar *bar = m_area.verticalScrollBar();
            // A positive y delta (wheel turned away) lowers the bar's value and scrolls up; one
            // notch of 120 moves it by 60.
            bar->setValue(bar->value() - offer->angleDelta().y() / 2);
        }
        event->setAccepted(take);
        print(take ? "wheel: the panel took it" : "wheel: left to the grid");
        return true;
    }

private:
    QScrollArea &m_area;
};

} // namespace

void showPanel(QWidget &window, TExStringGrid &grid)
{
    const QStringList headers{QStringLiteral("Meter"), QStringLiteral("Address"), QStringLiteral("Medium"),
                              QStringLiteral("Read")};
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea(&window);
    layout->addWidget(area);
    auto *panel = new WheelPanel(*area);
    auto *column = new QVBoxLayout(panel);

    // Qt's own header, sorted ascending on the address as the grid is.
    auto *model = new QStandardItemModel(0, int(headers.size()), panel);
    model->setHorizontalHeaderLabels(headers);
    auto *header = new QHeaderView(Qt::Horizontal, panel);
    header->setObjectName(QStringLiteral("qtHeader"));
    header->setModel(model);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(1, Qt::AscendingOrder);
    header->setFixedHeight(24);
    column->addWidget(header);

    // The grid becomes a child of the panel while the caller still owns it, so the caller must set
    // its parent back to null before the window is destroyed, or Qt would delete it with the
    // panel.
    grid.setParent(panel);
    grid.setObjectName(QStringLiteral("panelGrid"));
    grid.setColCount(int(headers.size()));
    grid.setRowCount(40);
    grid.setColumnHeaders(headers);
    grid.ShowColumnHeaders();
    const QStringList media{QStringLiteral("Water"), QStringLiteral("Heat"), QStringLiteral("Gas")};
    // Row 0 holds the column headers; row 3, for example, gets address 31, medium Water (3 % 3 =
    // 0) and "39 kWh".
    for (int row = 1; row < grid.RowCount(); ++row) {
        grid.setCells(0, row, QStringLiteral("Meter %1").arg(row));
        grid.setCells(1, row, QString::number(10 + row * 7));
        grid.setCells(2, row, media[row % media.size()]);
        grid.setCells(3, row, QStringLiteral("%1 kWh").arg(row * 13));
    }
    grid.AddNode(1, 5);
    grid.AddNode(8, 4);
    // The node column's captions are indented by their level and end its
    // tree lines beside them, as the main demo's do.
    grid.CellNode().setShowTreeFull(false);
    grid.setColWidths(0, 96);
    // The address's caption whole beside its sort triangle.
    grid.setColWidths(1, 84);
    grid.changeSortSettings([](TSortSettings &s) {
        s.Show = true;
        s.Column = 1;
        s.Direction = sdAscending;
    });
    grid.changeMouseActions([](TMouseActions &m) { m.RowSelect = true; });
    grid.setFixedHeight(300);
    column->addWidget(&grid);
    // The spacing makes the panel taller than the area (24 + 300 + 600 against a 420-pixel
    // window), so there is something to scroll.
    column->addSpacing(600);
    area->setWidget(panel);
    area->setWidgetResizable(true);

    // previous starts at msNormal and is updated on every move, so a line is printed only when the
    // mode enters or leaves msRow.
    grid.OnMouseMove = [previous = TExStringGrid::msNormal](TExStringGrid *g, platform::TShiftState, int, int) mutable {
        const TExStringGrid::TMouseSelectMode mode = g->MouseSelectMode();
        if ((mode == TExStringGrid::msRow) != (previous == TExStringGrid::msRow))
            print(mode == TExStringGrid::msRow ? "row-select cursor" : "row-select cursor off");
        previous = mode;
    };
    window.setWindowTitle(QStringLiteral("String grid on a scrolling panel"));
    window.resize(560, 420);
}
