#pragma once
// The Qt peer the drop-down benchmarks measure their popups against: a
// combo box showing its popup until the list's first frame is painted.
#include "HostWindow.h"
#include "PairCheck.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace bench {

// What an opened list showed: the items it holds and the first of them in
// view, or nothing when an opening did not paint.
inline QByteArray shownList(const QStringList &items, int top, bool everyOpeningPainted)
{
    Digest digest;
    digest.addNumber(everyOpeningPainted).addNumber(top).addNumber(items.size());
    for (const QString &item : items)
        digest.add(item);
    return digest.result();
}

// The captions of a view's rows.
inline QStringList rowsOf(const QAbstractItemView &view)
{
    QStringList items;
    const QAbstractItemModel &model = *view.model();
    for (int row = 0; row < model.rowCount(); ++row)
        items << model.index(row, 0).data().toString();
    return items;
}

// The combo box's popup opened to its first frame each round; leaves what
// the list showed under the work's name.
inline void comboShowPopupToFirstFrame(benchmark::State &state, const QStringList &items, const std::string &work)
{
    auto *combo = new QComboBox(&window());
    combo->addItems(items);
    combo->setGeometry(20, 20, 200, 21);
    combo->show();
    // The popup is built on its first showing.
    combo->showPopup();
    combo->hidePopup();
    PaintCounter counter;
    QAbstractItemView &view = *combo->view();
    view.viewport()->installEventFilter(&counter);
    bool painted = true;
    int top = -1;
    for (auto _ : state) {
        const int before = counter.paints;
        combo->showPopup();
        painted = untilPainted(counter, before) && painted;
        top = view.indexAt(QPoint(1, 1)).row();
        combo->hidePopup();
    }
    sameResult(state, work, "QComboBox", shownList(rowsOf(view), top, painted));
    delete combo;
}

} // namespace bench
