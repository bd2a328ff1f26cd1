#pragma once
// What a repaint of a grid beside a QTableView showed: the texts of the body
// cells each side painted (the fixed row and column of ours, the headers of
// the view, left out), recorded while a round asks for it. A grid records
// them as its cell painter renders each cell, the view as its delegate
// paints each index.
#include "PairCheck.h"

#include "controls/base/widget/CellGrid.h"
#include "platform/draw/Canvas.h"
#include "platform/draw/Geometry.h"

#include <QModelIndex>
#include <QPainter>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

namespace bench {

// The texts painted, in any order: their digest in sorted order.
inline QByteArray paintedDigest(QStringList texts)
{
    texts.sort();
    Digest digest;
    digest.addNumber(texts.size());
    for (const QString &text : texts)
        digest.add(text);
    return digest.result();
}

template <class Grid>
class RecordingGrid : public Grid {
public:
    bool recording = false;
    QStringList painted;

protected:
    void RenderCell(platform::TCanvas &canvas, int col, int row, platform::TRect rect,
                    controls::TGridDrawState state) override
    {
        Grid::RenderCell(canvas, col, row, rect, state);
        if (recording && !state.testFlag(controls::gdFixed))
            painted << this->Cells(col, row);
    }
};

class RecordingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool recording = false;
    mutable QStringList painted;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (recording)
            painted << index.data().toString();
    }
};

} // namespace bench
