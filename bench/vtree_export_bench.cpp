// The lazy string tree's exports and pastes beside Qt doing the same: a tree
// of 1,000 meters with 99 records each (100,000 nodes, two columns) rendered
// as HTML, RTF and tab-separated text, and its node data pasted into another
// tree and into itself.
//
// Ours renders through ContentToHTML / ContentToRTF / ContentToText, asking
// OnGetText for every cell. The HTML peer is QTextDocument's toHtml of a
// table with the same rows. The text peer walks a QStandardItemModel of the
// same meters and records depth first and builds the same text: the deepest
// level found by a walk of the model, as the tree finds it, then a header
// line, each row's cells read from the model, the first column padded by
// tabs to its level, fields holding a tab, quote or line break quoted,
// CR LF line ends; then both are encoded to UTF-8. The rows' texts are made
// once for both sides: the model's items hold them, the tree's text
// handler reads them. (QTextDocument's
// toPlainText of the table is kept beside them for reference.) The paste
// peers are QStandardItemModel's mimeData and dropMimeData of the same rows.
// Each side leaves what its last round made: the text's bytes; the texts of
// the HTML table's cells; the meters pasted with the records of each.
// pair: Tree_Export/Text vs Model_TextExport goal <= 1.0
// pair: Tree_Export/Html vs TextDocument_Export/Html
// pair: Tree_Paste/BetweenTrees vs Model_Drop/BetweenModels
// pair: Tree_Paste/WithinTree vs Model_Drop/WithinModel
#include "support/BenchMain.h"
#include "support/PairCheck.h"
#include "support/Smoke.h"
#include "support/TimesReporter.h"

#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/TreeDataTransfer.h"
#include "controls/vtree/widget/LazyStringTreeWidget.h"

#include <QApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace vtree;

const int meters = bench::sized(1000, 20);
constexpr int records = 99;

// The texts of the rows, made once: a meter's or a record's name and value
// by its place among its siblings. The tree's handler reads them as the
// model's items hold them.
struct RowTexts {
    QStringList meterNames, recordNames, values;
};

const RowTexts &rowTexts()
{
    static const RowTexts texts = [] {
        RowTexts t;
        for (int i = 0; i < std::max(meters, records); ++i) {
            t.meterNames << QStringLiteral("Meter %1").arg(i);
            t.recordNames << QStringLiteral("Record %1").arg(i);
            t.values << QString::number(i * 7 + 3);
        }
        return t;
    }();
    return texts;
}

const QString &cellText(PLazyNode node, TColumnIndex column, unsigned level)
{
    const RowTexts &texts = rowTexts();
    if (column == 1)
        return texts.values[qsizetype(node->Index)];
    return level == 0 ? texts.meterNames[qsizetype(node->Index)] : texts.recordNames[qsizetype(node->Index)];
}

std::unique_ptr<TLazyStringTreeWidget> meterTree()
{
    auto tree = std::make_unique<TLazyStringTreeWidget>();
    tree->setAttribute(Qt::WA_DontShowOnScreen);
    tree->resize(800, 600);
    TLazyTreeColumn &name = tree->Header()->Columns().Add();
    name.SetText(QStringLiteral("Meter / record"));
    name.SetWidth(200);
    tree->Header()->Columns().Add().SetText(QStringLiteral("Value"));
    TLazyStringTreeWidget *t = tree.get();
    tree->OnGetText = [t](TreeSender, PLazyNode Node, TColumnIndex Column, TLSTTextType Type, QString &Text) {
        if (Type == TLSTTextType::ttNormal)
            Text = cellText(Node, Column, t->GetNodeLevel(Node));
    };
    tree->OnInitNode = [](TreeSender Sender, PLazyNode Parent, PLazyNode, TLazyNodeInitStates &States) {
        if (!Parent)
            States += TLazyNodeInitState::ivsHasChildren;
    };
    tree->OnInitChildren = [](TreeSender, PLazyNode, std::uint32_t &Count) { Count = records; };
    tree->SetRootNodeCount(meters);
    tree->InitRecursive(nullptr, ~0u, false);
    return tree;
}

std::unique_ptr<QTextDocument> meterDocument()
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextTable *table = cursor.insertTable(meters * (records + 1) + 1, 2);
    int row = 0;
    auto put = [&](const QString &a, const QString &b) {
        table->cellAt(row, 0).firstCursorPosition().insertText(a);
        table->cellAt(row, 1).firstCursorPosition().insertText(b);
        ++row;
    };
    put(QStringLiteral("Meter / record"), QStringLiteral("Value"));
    for (int m = 0; m < meters; ++m) {
        put(QStringLiteral("Meter %1").arg(m), QString::number(m * 7 + 3));
        for (int r = 0; r < records; ++r)
            put(QStringLiteral("\tRecord %1").arg(r), QString::number(r * 7 + 3));
    }
    return document;
}

// The texts of an HTML table's cells in their order, each as it reads
// (tags left out, entities read, runs of blanks one blank, none at its
// ends), the empty ones left out (the tree's export indents a row by cells
// of a blank, the document by a tab): what both HTML exports must show
// alike, however each marks it up.
QByteArray htmlCellTexts(const QString &html)
{
    static const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    bench::Digest digest;
    qint64 cells = 0;
    for (QRegularExpressionMatchIterator it = cell.globalMatch(html); it.hasNext();) {
        QString text = it.next().captured(1);
        text.remove(tag);
        text.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        text = text.simplified();
        if (text.isEmpty())
            continue;
        digest.add(text);
        ++cells;
    }
    return digest.addNumber(cells).result();
}

void reportBytes(benchmark::State &state, qsizetype bytes) { state.SetBytesProcessed(state.iterations() * bytes); }

// One rendering of the whole tree as UTF-8.
using Render = QByteArray (*)(TLazyStringTreeWidget &);
// What of a rendering both sides must show alike.
using Shown = QByteArray (*)(const QByteArray &);

QByteArray bytesDigest(const QByteArray &bytes) { return bench::Digest().add(bytes).result(); }
QByteArray htmlShown(const QByteArray &bytes) { return htmlCellTexts(QString::fromUtf8(bytes)); }

void Tree_Export(benchmark::State &state, Render render, const char *work, Shown shown)
{
    auto tree = meterTree();
    QByteArray last;
    // Each round's export held to the pair's, with the timer paused; an
    // export without a pair is held to its own first.
    bench::EveryRoundAsFirst<QByteArray> same(state, work ? work : "export by the tree alone", "the tree",
                                              shown ? Shown(shown) : Shown(bytesDigest));
    for (auto _ : state) {
        last = render(*tree);
        state.PauseTiming();
        const bool exported = same(last);
        if (!exported)
            break;
        state.ResumeTiming();
    }
    reportBytes(state, last.size());
}
BENCHMARK_CAPTURE(
    Tree_Export, Html, [](TLazyStringTreeWidget &t) { return t.ContentToHTML(TLSTTextSourceType::tstAll).toUtf8(); },
    "html", htmlShown)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    Tree_Export, Rtf, [](TLazyStringTreeWidget &t) { return t.ContentToRTF(TLSTTextSourceType::tstAll); }, nullptr,
    nullptr)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    Tree_Export, Text,
    [](TLazyStringTreeWidget &t) { return t.ContentToText(TLSTTextSourceType::tstAll, QStringLiteral("\t")).toUtf8(); },
    "text", bytesDigest)
    ->Unit(benchmark::kMillisecond);

using DocumentRender = QByteArray (*)(QTextDocument &);

void TextDocument_Export(benchmark::State &state, DocumentRender render, const char *work, Shown shown)
{
    auto document = meterDocument();
    QByteArray last;
    bench::EveryRoundAsFirst<QByteArray> same(state, work ? work : "export by QTextDocument alone", "QTextDocument",
                                              shown ? Shown(shown) : Shown(bytesDigest));
    for (auto _ : state) {
        last = render(*document);
        state.PauseTiming();
        const bool exported = same(last);
        if (!exported)
            break;
        state.ResumeTiming();
    }
    reportBytes(state, last.size());
}
BENCHMARK_CAPTURE(
    TextDocument_Export, Html, [](QTextDocument &d) { return d.toHtml().toUtf8(); }, "html", htmlShown)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    TextDocument_Export, PlainText, [](QTextDocument &d) { return d.toPlainText().toUtf8(); }, nullptr, nullptr)
    ->Unit(benchmark::kMillisecond);

std::unique_ptr<QStandardItemModel> meterModel();

QString quotedField(const QString &text, const QString &separator)
{
    const bool quote = text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\r'))
                       || text.contains(QLatin1Char('\n')) || text.contains(separator);
    if (!quote)
        return text;
    QString inner = text;
    inner.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// The rows under parent, depth first, as the tree's text export lays them out.
void appendModelRows(const QStandardItemModel &model, const QModelIndex &parent, int level, int maxLevel,
                     const QString &separator, QString &out)
{
    const int rows = model.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex first = model.index(row, 0, parent);
        out += separator.repeated(level);
        out += quotedField(first.data().toString(), separator);
        out += separator.repeated(maxLevel - level);
        for (int column = 1; column < model.columnCount(parent); ++column) {
            out += separator;
            out += quotedField(model.index(row, column, parent).data().toString(), separator);
        }
        out += QLatin1String("\r\n");
        if (model.hasChildren(first))
            appendModelRows(model, first, level + 1, maxLevel, separator, out);
    }
}

int deepestLevel(const QStandardItemModel &model, const QModelIndex &parent, int level)
{
    int deepest = level;
    const int rows = model.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        if (model.hasChildren(child))
            deepest = std::max(deepest, deepestLevel(model, child, level + 1));
    }
    return deepest;
}

void Model_TextExport(benchmark::State &state)
{
    auto model = meterModel();
    model->setHorizontalHeaderLabels({QStringLiteral("Meter / record"), QStringLiteral("Value")});
    const QString separator = QStringLiteral("\t");
    QByteArray bytes;
    bench::EveryRoundAsFirst<QByteArray> same(state, "text", "the model's walk", bytesDigest);
    for (auto _ : state) {
        // The deepest level, which the first column is padded to: the tree
        // finds it by a walk of its own.
        const int maxLevel = deepestLevel(*model, QModelIndex(), 0);
        QString out;
        out += quotedField(model->headerData(0, Qt::Horizontal).toString(), separator);
        out += separator.repeated(maxLevel) + separator;
        out += quotedField(model->headerData(1, Qt::Horizontal).toString(), separator);
        out += QLatin1String("\r\n");
        appendModelRows(*model, QModelIndex(), 0, maxLevel, separator, out);
        bytes = out.toUtf8();
        state.PauseTiming();
        const bool exported = same(bytes);
        if (!exported)
            break;
        state.ResumeTiming();
    }
    reportBytes(state, bytes.size());
}
BENCHMARK(Model_TextExport)->Unit(benchmark::kMillisecond);

// The meters' node data as the clipboard carries it.
std::unique_ptr<QMimeData> meterData(TLazyStringTreeWidget &tree)
{
    TNodeArray tops;
    for (PLazyNode node = tree.GetFirstChildNoInit(nullptr); node; node = node->NextSibling)
        tops.push_back(node);
    auto data = std::make_unique<QMimeData>();
    data->setData(treeDataMimeType(), treeDataBlock(tree.RenderTreeRecords(tops)));
    return data;
}

// Pastes the meters into another tree or after themselves in their own.
void Tree_Paste(benchmark::State &state, bool withinTree)
{
    auto source = meterTree();
    const auto data = meterData(*source);
    TLazyStringTreeWidget other;
    other.setAttribute(Qt::WA_DontShowOnScreen);
    TLazyStringTreeWidget &target = withinTree ? *source : other;
    const std::uint32_t kept = target.RootNodeCount();
    bench::EveryRound same(state, withinTree ? "paste within" : "paste between", "the tree");
    for (auto _ : state) {
        target.ProcessOLEData(source.get(), data.get(), nullptr, TLTNodeAttachMode::amAddChildLast, false);
        state.PauseTiming();
        // The rows pasted: each meter's records.
        QByteArray pasted = QByteArray::number(target.RootNodeCount() - kept);
        for (PLazyNode node = target.GetFirstChildNoInit(nullptr); node; node = node->NextSibling)
            if (node->Index >= kept)
                pasted += ' ' + QByteArray::number(node->ChildCount);
        while (target.RootNodeCount() > kept)
            target.DeleteNode(target.GetLastChildNoInit(nullptr));
        const bool whole = same(pasted);
        if (!whole)
            break;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * meters * (records + 1));
}
BENCHMARK_CAPTURE(Tree_Paste, BetweenTrees, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tree_Paste, WithinTree, true)->Unit(benchmark::kMillisecond);

std::unique_ptr<QStandardItemModel> meterModel()
{
    const RowTexts &texts = rowTexts();
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    for (int m = 0; m < meters; ++m) {
        QList<QStandardItem *> row{new QStandardItem(texts.meterNames[m]), new QStandardItem(texts.values[m])};
        for (int r = 0; r < records; ++r)
            row[0]->appendRow({new QStandardItem(texts.recordNames[r]), new QStandardItem(texts.values[r])});
        model->appendRow(row);
    }
    return model;
}

std::unique_ptr<QMimeData> modelData(QStandardItemModel &model)
{
    QModelIndexList indexes;
    for (int m = 0; m < meters; ++m)
        indexes << model.index(m, 0) << model.index(m, 1);
    return std::unique_ptr<QMimeData>(model.mimeData(indexes));
}

// Drops the meters into another model or after themselves in their own.
void Model_Drop(benchmark::State &state, bool withinModel)
{
    auto source = meterModel();
    const auto data = modelData(*source);
    QStandardItemModel other(0, 2);
    QStandardItemModel &target = withinModel ? *source : other;
    const int kept = target.rowCount();
    bench::EveryRound same(state, withinModel ? "paste within" : "paste between", "QStandardItemModel");
    for (auto _ : state) {
        target.dropMimeData(data.get(), Qt::CopyAction, -1, -1, QModelIndex());
        state.PauseTiming();
        QByteArray pasted = QByteArray::number(target.rowCount() - kept);
        for (int row = kept; row < target.rowCount(); ++row)
            pasted += ' ' + QByteArray::number(target.rowCount(target.index(row, 0)));
        target.removeRows(kept, target.rowCount() - kept);
        const bool whole = same(pasted);
        if (!whole)
            break;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * meters * (records + 1));
}
BENCHMARK_CAPTURE(Model_Drop, BetweenModels, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Model_Drop, WithinModel, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::TimesReporter reporter(bench::TimesReporter::Clock::Real);
    return bench::runBenchmarks<QApplication>(argc, argv, &reporter, [&reporter] {
        reporter.printRatio("text export, tree / model walk building the same text", "Tree_Export/Text",
                            "Model_TextExport");
        reporter.printRatio("HTML export, tree / QTextDocument::toHtml", "Tree_Export/Html",
                            "TextDocument_Export/Html");
        reporter.printRatio("paste between, tree / QStandardItemModel drop", "Tree_Paste/BetweenTrees",
                            "Model_Drop/BetweenModels");
        reporter.printRatio("paste within, tree / QStandardItemModel drop", "Tree_Paste/WithinTree",
                            "Model_Drop/WithinModel");
    });
}
