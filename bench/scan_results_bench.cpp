// The Scan & Decode window's results views beside Qt's item views: the wired
// tree of 250 slaves with 50 records each (twelve detail lines per record),
// the wireless grid of 1,000 meters, and the record tree of one meter; each
// filled and then repainted. Qt's counterparts hold the same shape in a
// QStandardItemModel (checkable items, coloured cells) under QTreeView and
// QTableView. The wireless grid is filled as the scan fills it, a meter's
// row at a time, its cells coloured and a picture put in the row; its
// columns keep the widths the window gave them, and no cell is measured,
// neither as a row comes nor once the scan ends. The peer is the plain fill
// a Qt program would write for that window: the same rows appended to a
// QStandardItemModel its QTableView shows, the view's columns given the
// window's widths beforehand and never fitted to their contents (which
// would measure every cell, work the grid does not do); it must end with
// the same texts. Both tables are painted with those widths.
// pair: Scan_FillWiredTree vs Qt_FillWiredTree
// pair: Scan_PaintWiredTree vs Qt_PaintWiredTree
// pair: Scan_FillWirelessGrid vs Qt_FillWirelessTable goal <= 1.5
// pair: Scan_PaintWirelessGrid vs Qt_PaintWirelessTable goal <= 1.2
#include "support/BenchMain.h"
#include "support/PairCheck.h"
#include "support/Smoke.h"

#include "controls/grid/model/ExCGrid.h"
#include "controls/vtree/widget/LazyStringTreeWidget.h"
#include "scan/dialogs/ScanDecodeDialog.h"
#include "scan/dialogs/ScanNodeTexts.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace scan;

const int kSlaves = bench::sized(250, 10);
const int kRecords = bench::sized(50, 5);
const int kMeters = bench::sized(1000, 20);
// The grid as the window shows it beside the options.
constexpr QSize kGridSize{456, 200};

std::unique_ptr<TVariable_MBus> record(int i)
{
    auto r = std::make_unique<TVariable_MBus>();
    r->ValueStr = QString::number(i * 1.25, 'f', 2);
    r->Desc_Type_Data = QStringLiteral("Energy");
    r->DataFieldStr = QStringLiteral("32 Bit Integer");
    r->FunctionFieldStr = QStringLiteral("Instantaneous value");
    r->DIF = QStringLiteral("04");
    r->VIF = 0x06;
    r->totdati = QStringLiteral("78563412");
    r->storage_number = i % 4;
    r->Real_Wireless_Var = true;
    return r;
}

void fillSlaves(TSlaveMBusList &list)
{
    auto access = list.lock();
    access.clear();
    for (int s = 0; s < kSlaves; ++s) {
        auto slave = std::make_unique<TSlave_MBus>();
        slave->Primary_Addresss = quint16(s);
        slave->Secondary_Addresss = QString::number(10000000 + s);
        slave->descManufacture = QStringLiteral("KAM");
        slave->Manufacture = 0x2C2D;
        for (int r = 0; r < kRecords; ++r)
            slave->List_Var.push_back(record(r));
        access.append(std::move(slave));
    }
}

void fillMeters(TSlaveWMBusList &list)
{
    auto access = list.lock();
    access.clear();
    for (int m = 0; m < kMeters; ++m) {
        auto meter = std::make_unique<TSlave_wMBus>();
        meter->ALA_Manu_str = meter->LLA_Manu_str = QStringLiteral("KAM");
        meter->ALA_Manufacturer = meter->LLA_Manufacturer = 0x2C2D;
        meter->ALA_Address = meter->LLA_Address = 0x10000000 + m;
        meter->Cripted = m % 3 == 0;
        meter->DateTime = QDateTime(QDate(2024, 3, 14), QTime(15, 9, 26));
        for (int r = 0; r < kRecords; ++r)
            meter->List_Var.push_back(record(r));
        access.append(std::move(meter));
    }
}

struct Window {
    std::shared_ptr<TSlaveMBusList> slaves = std::make_shared<TSlaveMBusList>();
    std::shared_ptr<TSlaveWMBusList> meters = std::make_shared<TSlaveWMBusList>();
    std::unique_ptr<TFScanDecode> dialog;

    Window()
    {
        ScanEngineSetup setup;
        setup.slaves = slaves;
        setup.meters = meters;
        dialog = std::make_unique<TFScanDecode>(nullptr, setup);
        dialog->setAttribute(Qt::WA_DontShowOnScreen);
        dialog->Form_Type = 1;
        dialog->show();
    }
    ~Window() { dialog.reset(); }

    vtree::TLazyStringTreeWidget &tree(const char *name)
    {
        return *dynamic_cast<vtree::TLazyStringTreeWidget *>(
            dialog->findChild<QAbstractScrollArea *>(QString::fromLatin1(name)));
    }
    controls::TExColumnGrid &grid()
    {
        return *dialog->findChild<controls::TExColumnGrid *>(QStringLiteral("ESG_Wireless"));
    }

    void showAllMeters()
    {
        for (int m = 0; m < kMeters; ++m) {
            WirelessReport report;
            report.index = m;
            report.identity = applicationIdentity(meters->lock().at(m));
            dialog->Show_Wireless_Row(report);
        }
    }
};

// ---- Wired tree ---------------------------------------------------------------

// The nodes below the top a filled model holds: each slave, each record
// and each record's detail lines, as the tree holds them below its root.
qint64 modelNodes(const QStandardItemModel &model, const QModelIndex &parent = {})
{
    qint64 nodes = 0;
    for (int row = 0; row < model.rowCount(parent); ++row)
        nodes += 1 + modelNodes(model, model.index(row, 0, parent));
    return nodes;
}

// A round's picture of a side: not blank, and the same every round. The
// two sides draw in looks of their own, so that only a side's rounds are
// compared with each other.
QByteArray pictureOf(const QImage &image)
{
    return bench::Digest().add(QByteArrayView(image.constBits(), image.sizeInBytes())).result();
}

// With the timer paused: `picture` gives the round's picture.
template <class Picture>
bool samePicture(benchmark::State &state, bench::EveryRoundAsFirst<QImage> &same, Picture picture)
{
    return bench::whilePaused(state, [&] {
        const QImage rgb = picture().convertToFormat(QImage::Format_RGB32);
        const auto *first = reinterpret_cast<const QRgb *>(rgb.constBits());
        const bool inked =
            std::any_of(first, first + qsizetype(rgb.width()) * rgb.height(), [&](QRgb p) { return p != first[0]; });
        if (!inked)
            state.SkipWithError("a round painted nothing");
        return inked && same(rgb);
    });
}

void Scan_FillWiredTree(benchmark::State &state)
{
    Window w;
    fillSlaves(*w.slaves);
    bench::EveryRound same(state, "wired tree nodes", "ours");
    for (auto _ : state) {
        w.dialog->T_InScanTimer(); // no scan runs: the wired results are shown
        const unsigned total = w.tree("LST").TotalCount();
        benchmark::DoNotOptimize(total);
        // The tree's count, compared with the timer paused.
        state.PauseTiming();
        const bool filled = same(qint64(total));
        if (!filled)
            break;
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(w.tree("LST").TotalCount());
}
BENCHMARK(Scan_FillWiredTree)->Unit(benchmark::kMillisecond);

QStandardItem *checkable(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setCheckable(true);
    item->setCheckState(Qt::Checked);
    return item;
}

// The wired tree's shape in Qt's model: checkable slaves and records.
void fillWiredModel(QStandardItemModel &model, TSlaveMBusList &slaves)
{
    auto list = slaves.lock();
    for (const auto &slave : list) {
        QStandardItem *top = checkable(slaveNodeText(*slave));
        for (const auto &r : slave->List_Var) {
            QStandardItem *rec = checkable(recordNodeText(*r));
            for (int line = 0; line < RecordDetailLines; ++line)
                rec->appendRow(new QStandardItem(recordDetailText(*r, line)));
            top->appendRow(rec);
        }
        model.appendRow(top);
    }
}

void Qt_FillWiredTree(benchmark::State &state)
{
    TSlaveMBusList slaves;
    fillSlaves(slaves);
    QTreeView view;
    bench::EveryRound same(state, "wired tree nodes", "QStandardItemModel");
    for (auto _ : state) {
        auto model = std::make_unique<QStandardItemModel>();
        fillWiredModel(*model, slaves);
        view.setModel(model.get());
        benchmark::DoNotOptimize(model->rowCount());
        state.PauseTiming();
        const bool filled = same(modelNodes(*model));
        if (!filled) {
            view.setModel(nullptr);
            break;
        }
        state.ResumeTiming();
        view.setModel(nullptr);
    }
}
BENCHMARK(Qt_FillWiredTree)->Unit(benchmark::kMillisecond);

void Scan_PaintWiredTree(benchmark::State &state)
{
    Window w;
    fillSlaves(*w.slaves);
    w.dialog->T_InScanTimer();
    vtree::TLazyStringTreeWidget &tree = w.tree("LST");
    tree.FullExpand(tree.GetFirst());
    bench::EveryRoundAsFirst<QImage> same(state, "wired tree picture of ours", "ours", pictureOf);
    for (auto _ : state) {
        const QImage image = tree.paintToImage();
        benchmark::DoNotOptimize(image);
        if (!samePicture(state, same, [&] { return image; }))
            break;
    }
}
BENCHMARK(Scan_PaintWiredTree)->Unit(benchmark::kMillisecond);

void Qt_PaintWiredTree(benchmark::State &state)
{
    TSlaveMBusList slaves;
    fillSlaves(slaves);
    QStandardItemModel model;
    fillWiredModel(model, slaves);
    QTreeView view;
    view.setHeaderHidden(true);
    view.setModel(&model);
    view.resize(464, 400);
    view.expandRecursively(model.index(0, 0));
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    bench::EveryRoundAsFirst<QImage> same(state, "wired tree picture of QTreeView", "QTreeView", pictureOf);
    for (auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.bits());
        if (!samePicture(state, same, [&] { return image; }))
            break;
    }
}
BENCHMARK(Qt_PaintWiredTree)->Unit(benchmark::kMillisecond);

// ---- Wireless grid and record tree ---------------------------------------------

// Whether the rows below the header hold the meters' texts.
template <class Text>
bool wirelessTextsShown(TSlaveWMBusList &meters, Text text)
{
    auto list = meters.lock();
    int row = 0;
    for (const auto &meter : list) {
        const QStringList texts = wirelessRowTexts(*meter, ++row);
        for (int c = 0; c < WirelessGridColumns; ++c)
            if (text(row, c) != texts[c])
                return false;
    }
    return row == kMeters;
}

void Scan_FillWirelessGrid(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Window>();
        fillMeters(*w->meters);
        state.ResumeTiming();
        w->showAllMeters();
        benchmark::DoNotOptimize(w->grid().RowCount());
        state.PauseTiming();
        controls::TExColumnGrid &grid = w->grid();
        const bool shown = grid.RowCount() == kMeters + 1
                           && wirelessTextsShown(*w->meters, [&](int row, int c) { return grid.Cells(c, row); });
        w.reset();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the grid shows other texts than the meters'");
            break;
        }
    }
}
BENCHMARK(Scan_FillWirelessGrid)->Unit(benchmark::kMillisecond);

// The widths the window gives the wireless grid's columns, taken from a
// window made once, for the peers' views.
const std::vector<int> &windowColumnWidths()
{
    static const std::vector<int> widths = [] {
        Window w;
        std::vector<int> found;
        for (int c = 0; c < WirelessGridColumns; ++c)
            found.push_back(w.grid().Columns().Items(c)->Width());
        return found;
    }();
    return widths;
}

void giveWindowWidths(QTableView &view)
{
    const std::vector<int> &widths = windowColumnWidths();
    for (int c = 0; c < int(widths.size()); ++c)
        view.setColumnWidth(c, widths[std::size_t(c)]);
}

// The wireless grid's rows in Qt's model, coloured as the grid colours them.
void fillWirelessModel(QStandardItemModel &model, TSlaveWMBusList &meters)
{
    auto list = meters.lock();
    int row = 0;
    for (const auto &meter : list) {
        const QStringList texts = wirelessRowTexts(*meter, ++row);
        QList<QStandardItem *> items;
        const QColor colour = meter->Cripted ? QColor(255, 187, 185) : QColor(168, 255, 168);
        for (int c = 0; c < WirelessGridColumns; ++c) {
            auto *item = new QStandardItem(texts[c]);
            if (c > 0)
                item->setBackground(colour);
            items << item;
        }
        model.appendRow(items);
    }
}

// The same fill as the grid's, into a model its view shows with the
// window's column widths: a meter's row at a time, its data cells coloured,
// the picture of its encryption in its column.
void Qt_FillWirelessTable(benchmark::State &state)
{
    TSlaveWMBusList meters;
    fillMeters(meters);
    QPixmap picture(16, 16);
    picture.fill(Qt::darkGreen);
    const QIcon icon(picture);
    for (auto _ : state) {
        state.PauseTiming();
        QTableView view;
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(kGridSize);
        view.show();
        QStandardItemModel model(0, WirelessGridColumns);
        view.setModel(&model);
        giveWindowWidths(view);
        state.ResumeTiming();
        int row = 0;
        for (const auto &meter : meters.lock()) {
            const QStringList texts = wirelessRowTexts(*meter, ++row);
            const QColor colour = meter->Cripted ? QColor(255, 187, 185) : QColor(168, 255, 168);
            QList<QStandardItem *> items;
            for (int c = 0; c < WirelessGridColumns; ++c) {
                auto *item = new QStandardItem(texts[c]);
                if (c > 0)
                    item->setBackground(colour);
                if (c == WirelessCriptedColumn)
                    item->setIcon(icon);
                items << item;
            }
            model.appendRow(items);
        }
        benchmark::DoNotOptimize(model.rowCount());
        state.PauseTiming();
        const bool shown = wirelessTextsShown(meters, [&](int r, int c) { return model.item(r - 1, c)->text(); });
        view.setModel(nullptr);
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the table shows other texts than the meters'");
            break;
        }
    }
}
BENCHMARK(Qt_FillWirelessTable)->Unit(benchmark::kMillisecond);

void Scan_PaintWirelessGrid(benchmark::State &state)
{
    Window w;
    fillMeters(*w.meters);
    w.showAllMeters();
    controls::TExColumnGrid &grid = w.grid();
    grid.resize(kGridSize);
    bench::EveryRoundAsFirst<QImage> same(state, "wireless grid picture of ours", "ours", pictureOf);
    for (auto _ : state) {
        const QPixmap grabbed = grid.grab();
        benchmark::DoNotOptimize(grabbed);
        if (!samePicture(state, same, [&] { return grabbed.toImage(); }))
            break;
    }
}
BENCHMARK(Scan_PaintWirelessGrid)->Unit(benchmark::kMillisecond);

void Qt_PaintWirelessTable(benchmark::State &state)
{
    TSlaveWMBusList meters;
    fillMeters(meters);
    QStandardItemModel model(0, WirelessGridColumns);
    fillWirelessModel(model, meters);
    QTableView view;
    view.setModel(&model);
    giveWindowWidths(view);
    view.resize(kGridSize);
    bench::EveryRoundAsFirst<QImage> same(state, "wireless grid picture of QTableView", "QTableView", pictureOf);
    for (auto _ : state) {
        const QPixmap grabbed = view.grab();
        benchmark::DoNotOptimize(grabbed);
        if (!samePicture(state, same, [&] { return grabbed.toImage(); }))
            break;
    }
}
BENCHMARK(Qt_PaintWirelessTable)->Unit(benchmark::kMillisecond);

void Scan_FillAndPaintMeterTree(benchmark::State &state)
{
    Window w;
    fillMeters(*w.meters);
    w.showAllMeters();
    vtree::TLazyStringTreeWidget &tree = w.tree("LST_Wireless");
    int row = 0;
    for (auto _ : state) {
        w.dialog->ESG_WirelessClickCell(nullptr, 1 + row++ % kMeters, 0);
        tree.FullExpand(tree.GetFirst());
        benchmark::DoNotOptimize(tree.paintToImage());
    }
}
BENCHMARK(Scan_FillAndPaintMeterTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks<QApplication>(argc, argv); }
