// Shows a column grid of meters as the configurator's dialogs fill theirs:
// a fixed first column, an editable name, a numeric address, a read-only
// medium. Every validated edit and every finished edit is printed, so that
// a session driven by real keys can be checked from its output. With
// --lines the cells hold several lines and edit in the editor of lines;
// with --wrap the grid wraps words, so a long name edits in the editor of
// lines too; with --dark the window takes a dark palette (Ctrl+D switches
// it while the window shows); with --fixed the medium is a Fixed column and the columns
// move; with --glow the cell being edited glows.
#include "controls/grid/model/ExCGrid.h"
#include "tests/support/DarkPalette.h"

#include <QApplication>
#include <QShortcut>
#include <QStyle>
#include <cstdio>

int main(int argc, char **argv)
{
    using namespace controls;
    QApplication app(argc, argv);
    static bool dark = app.arguments().contains(QStringLiteral("--dark"));
    if (dark) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(testsupport::darkPalette());
    }
    TExColumnGrid grid;
    grid.setWindowTitle(QStringLiteral("Column grid"));
    grid.resize(520, 300);
    grid.setColCount(4);
    grid.setRowCount(9);
    grid.SyncColumnItems();
    // A desktop's change of colours while the window shows.
    QShortcut palettes(QKeySequence(Qt::CTRL | Qt::Key_D), &grid);
    QObject::connect(&palettes, &QShortcut::activated, [] {
        dark = !dark;
        QApplication::setPalette(dark ? testsupport::darkPalette() : QApplication::style()->standardPalette());
    });
    const QStringList headers{QStringLiteral("#"), QStringLiteral("Meter"), QStringLiteral("Address"),
                              QStringLiteral("Medium")};
    for (int c = 0; c < 4; ++c)
        grid.Columns()[c]->setHeader(headers[c]);
    grid.Columns()[2]->setEditor(edNumeric);
    grid.Columns()[2]->EditLength = 3;
    grid.Columns()[3]->ReadOnly = true;
    grid.setColWidths(0, 30);
    grid.setColWidths(1, 200);
    grid.setColWidths(2, 100);
    grid.setColWidths(3, 150);
    const QStringList media{QStringLiteral("Water"), QStringLiteral("Heat"), QStringLiteral("Gas"),
                            QStringLiteral("Electricity")};
    for (int r = 1; r < 9; ++r) {
        grid.setCells(0, r, QString::number(r));
        grid.setCells(1, r, QStringLiteral("Meter %1").arg(r));
        grid.setCells(2, r, QString::number(r * 10));
        grid.setCells(3, r, media[r % 4]);
    }
    grid.setCells(1, 1, QStringLiteral("<B>Main</B> meter"));
    if (app.arguments().contains(QStringLiteral("--lines"))) {
        grid.setMultilinecells(true);
        grid.setRowHeights(4, 40);
        grid.setCells(1, 4, QStringLiteral("Boiler room\r\nnorth wall"));
    }
    if (app.arguments().contains(QStringLiteral("--wrap"))) {
        grid.setWordWrap(true);
        grid.setRowHeights(3, 40);
        grid.setCells(1, 3, QStringLiteral("Heat meter in the boiler room behind the north wall"));
    }
    if (app.arguments().contains(QStringLiteral("--fixed"))) {
        // --fixed: the medium is a Fixed column and the columns move by
        // their headers; where the current cell stands after each click and
        // each move is printed.
        grid.Columns()[3]->setFixed(true);
        grid.setOptions(grid.Options() | goColMoving);
        const auto current = [&grid](const char *after) {
            std::printf("%s: current %d,%d \"%s\"\n", after, grid.Col(), grid.Row(),
                        qPrintable(grid.Cells(grid.RealColIndex(grid.Col()), grid.Row())));
            std::fflush(stdout);
        };
        grid.OnClickCell = [current](TExStringGrid *, int, int) { current("click"); };
        grid.OnColumnMoved = [current](TCellGrid *, int, int) { current("column moved"); };
    }
    if (app.arguments().contains(QStringLiteral("--glow")))
        grid.FocusHelper().Enabled = true;
    grid.OnCellValidate = [](TExStringGrid *, int ACol, int ARow, QString &Value, bool &) {
        std::printf("validate %d,%d \"%s\"\n", ACol, ARow, qPrintable(Value));
        std::fflush(stdout);
    };
    grid.OnEditCellDone = [&grid](TExStringGrid *, int ACol, int ARow) {
        std::printf("done %d,%d \"%s\"\n", ACol, ARow, qPrintable(grid.Cells(ACol, ARow)));
        std::fflush(stdout);
    };
    grid.show();
    return app.exec();
}
