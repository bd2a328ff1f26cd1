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

// The items an opened list holds, read once after its first opening: a
// digest of them for shownList.
inline QByteArray listItems(const QStringList &items)
{
    Digest digest;
    digest.addNumber(items.size());
    for (const QString &item : items)
        digest.add(item);
    return digest.result();
}

// What an opening of a list showed: its items (listItems), the first of
// them in view, and whether the opening painted.
inline QByteArray shownList(const QByteArray &items, int top, bool painted)
{
    return Digest().add(items).addNumber(painted).addNumber(top).result();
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

// The combo box's popup opened to its first frame each round; what each
// opening showed is held to the pair's under the work's name.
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
    const QByteArray held = listItems(rowsOf(view));
    EveryRound same(state, work, "QComboBox");
    for (auto _ : state) {
        const int before = counter.paints;
        combo->showPopup();
        const bool painted = untilPainted(counter, before);
        const int top = view.indexAt(QPoint(1, 1)).row();
        combo->hidePopup();
        state.PauseTiming();
        const bool shown = same(shownList(held, top, painted));
        if (!shown)
            break;
        state.ResumeTiming();
    }
    delete combo;
}

} // namespace bench
