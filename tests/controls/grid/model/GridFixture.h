#pragma once
// A string grid with numbered texts: cell (c, r) holds "c:r".
#include "controls/grid/model/ExGrid.h"
#include "platform/FileRead.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace stringgridtest {

inline QString label(int col, int row) { return QStringLiteral("%1:%2").arg(col).arg(row); }

inline void fillLabels(controls::TExStringGrid &grid)
{
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.TotalColCount(); ++c)
            grid.setCells(c, r, label(c, r));
}

// The texts of a column, the fixed rows left out.
inline std::vector<QString> column(controls::TExStringGrid &grid, int col)
{
    std::vector<QString> out;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        out.push_back(grid.Cells(col, r));
    return out;
}

inline std::vector<QString> texts(std::initializer_list<const char *> list)
{
    std::vector<QString> v;
    for (const char *t : list)
        v.push_back(QString::fromUtf8(t));
    return v;
}

// A grid on a form, as the program's grids are: the moves of its current
// cell are checked and told, where a grid in no window takes every move.
struct GridOnForm {
    QWidget form;
    controls::TExStringGrid grid{&form};
};

// A grid and a folder of its own for the files it writes and reads.
class GridFileTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    static QByteArray bytesOf(const QString &file) { return platform::readWholeFile(file).bytes; }
    void write(const QString &file, const QByteArray &bytes) const
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
    controls::TExStringGrid grid;
};

} // namespace stringgridtest
