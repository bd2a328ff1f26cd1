// The bank compiler on large wired networks, beside a reader built on Qt's
// streaming parser that keeps what it reads. Networks are generated as the
// network editor writes them: every attribute present.
//
// Ours reads ParGen.xml and M_Bus.xml and builds every bank of the converter
// type in memory (nothing is written). The peer reads the same two files to
// their end with QXmlStreamReader and keeps every element it meets with its
// name, its attributes (name and value) and its text, as a reader that hands
// a document on must. After the rounds both results are checked: ours
// compiled, and the peer kept every element and attribute the files hold.
// Beside both, a bare QXmlStreamReader pass over the same files, keeping
// nothing, is the floor.
//
// The largest network is the largest that compiles: a bank holds 200,000
// bytes, and every variable of a wired node takes 44 bytes of bank.bin and
// 45 of bank2.bin (its table entry and its register entry). 250 nodes of 20
// variables would need about 225,000 and 233,000 bytes; 250 nodes of 17 fit
// both (bank2.bin then has 199,052 bytes).
// pair: BM_CompileBanks/1/250/17 vs BM_QXmlStreamReadNetwork/250/17 goal <= 1
// pair: BM_CompileBanks/7/250/17 vs BM_QXmlStreamReadNetwork/250/17 goal <= 1
// pair: BM_CompileBanks/1/100/10 vs BM_QXmlStreamReadNetwork/100/10
// pair: BM_CompileBanks/1/250/17 vs BM_QXmlStreamPassNetwork/250/17
// pair: BM_CompileBanks/7/250/17 vs BM_QXmlStreamPassNetwork/250/17
#include "support/PairCheck.h"
#include "support/Smoke.h"
#include "support/TimesReporter.h"

#include "compiler/ProjectCompiler.h"
#include "platform/AtomicFile.h"
#include "platform/Xml.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

QByteArray parGenXml()
{
    platform::XmlOutDocument doc;
    doc.root.name = "GeneralParameter";
    const std::pair<const char *, const char *> elements[] = {
        {"Sel_Dev", "1"},
        {"Sel_Dev_MBus_Present", "1"},
        {"IP_1", "192"},
        {"IP_2", "168"},
        {"IP_3", "0"},
        {"IP_4", "10"},
        {"SM_1", "255"},
        {"SM_2", "255"},
        {"SM_3", "255"},
        {"SM_4", "0"},
        {"GA_1", "192"},
        {"GA_2", "168"},
        {"GA_3", "0"},
        {"GA_4", "1"},
        {"Gat_Enable", "0"},
        {"TCP_Port", "502"},
        {"TCP_Conn_TimeOut", "2"},
        {"Meter_Baud", "3"},
        {"Meter_Par", "1"},
        {"Meter_Req_Type", "1"},
        {"Meter_Req_Delay", "100"},
        {"Node_State", "0xFF"},
        {"wMBus_Mode", "0"},
        {"wMBus_Radio_Channel", "0"},
    };
    for (const auto &[name, value] : elements)
        doc.root.addTextChild(name, value);
    doc.commentsAfterRoot << "SW_VERSION = 2.306";
    return platform::serializeXml(doc);
}

QByteArray networkXml(int nodes, int variablesEach)
{
    platform::XmlOutDocument doc;
    doc.root.name = "M-Bus_Network";
    int reg = 1;
    for (int n = 0; n < nodes; ++n) {
        platform::XmlElement &node = doc.root.addChild("Nodo");
        const QString nodeAttributes[][2] = {
            {"Node_Enable", "1"},
            {"ID_Primary", QString::number(n % 250)},
            {"ID_Secondary", QString::number(10000000 + n)},
            {"Descrizione", QString("Meter %1").arg(n)},
            {"Send_SND_NKE", "1"},
            {"Reset_App", "0"},
            {"Node_State", "0"},
            {"Ident_Num", "0"},
            {"BCDtoINT_IN", "0"},
            {"Swap_IN", "0"},
            {"Node_ID_Type", QString::number(n % 2)},
            {"Var_List_Type", "0"},
            {"Cut_After", "0"},
            {"Manufacturer_Specific_Data", "0"},
            {"MSD_Length", "0"},
            {"MSD_Offset", "0"},
            {"Access_Number", "0"},
        };
        for (const auto &a : nodeAttributes)
            node.setAttribute(a[0], a[1]);
        for (int v = 0; v < variablesEach; ++v) {
            platform::XmlElement &var = node.addChild("Variabile");
            const QString varAttributes[][2] = {
                {"Enable", "1"},
                {"Desc", QString("Energy %1").arg(v)},
                {"Type", "0"},
                {"Fun_Field", "0"},
                {"Dim", "2"},
                {"Unit", "0"},
                {"ModReg", QString::number(reg)},
                {"ModScale", "0"},
                {"StoNumber", "0"},
                {"Tariff", "0"},
                {"VIFE", "0"},
                {"BCDtoINT", "0"},
                {"VIF_ASCII", ""},
                {"Length", "0"},
                {"Conv_Float", "0"},
                {"Force_Int32", "0"},
                {"TP_Mod_Regs", "0"},
                {"TP_Mod_Year", "0"},
                {"Position", "1"},
                {"Post_Operation", "0"},
            };
            for (const auto &a : varAttributes)
                var.setAttribute(a[0], a[1]);
            reg += 2;
        }
    }
    doc.commentsAfterRoot << "SW_VERSION = 2.306";
    return platform::serializeXml(doc);
}

// One configuration folder per network size, written once.
const QTemporaryDir &configuration(int nodes, int variablesEach)
{
    static std::map<std::pair<int, int>, std::unique_ptr<QTemporaryDir>> folders;
    auto &dir = folders[{nodes, variablesEach}];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        if (!platform::writeFileAtomically(dir->filePath("ParGen.xml"), parGenXml())
            || !platform::writeFileAtomically(dir->filePath("M_Bus.xml"), networkXml(nodes, variablesEach)))
            qFatal("the benchmark's configuration could not be written");
    }
    return *dir;
}

// What the peer keeps of a file: every element, its attributes and text.
struct KeptElement {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    QString text;
};

std::vector<KeptElement> readKeeping(const QString &path)
{
    std::vector<KeptElement> kept;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kept;
    QXmlStreamReader reader(file.readAll());
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            KeptElement element;
            element.name = reader.name().toString();
            const QXmlStreamAttributes attributes = reader.attributes();
            element.attributes.reserve(std::size_t(attributes.size()));
            for (const QXmlStreamAttribute &a : attributes)
                element.attributes.emplace_back(a.name().toString(), a.value().toString());
            kept.push_back(std::move(element));
            break;
        }
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace() && !kept.empty())
                kept.back().text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        kept.clear();
    return kept;
}

// The peer: Qt's streaming parser reading the same files to their end and
// keeping what it reads, as the compile must.
void BM_QXmlStreamReadNetwork(benchmark::State &state)
{
    const int nodes = int(state.range(0)), variablesEach = int(state.range(1));
    const QTemporaryDir &dir = configuration(nodes, variablesEach);
    const QString paths[] = {dir.filePath("ParGen.xml"), dir.filePath("M_Bus.xml")};
    // Every element and attribute of the files kept, each round: the root,
    // the nodes with their 17 attributes, the variables with their 20.
    const auto keptAll = [&](const std::vector<KeptElement> &parGen, const std::vector<KeptElement> &network) {
        std::size_t attributes = 0, variables = 0, texts = 0;
        for (const KeptElement &e : network) {
            attributes += e.attributes.size();
            variables += e.name == QLatin1String("Variabile");
        }
        for (const KeptElement &e : parGen)
            texts += !e.text.isEmpty();
        const std::size_t wanted = std::size_t(nodes) * (17 + std::size_t(variablesEach) * 20);
        return network.size() == 1 + std::size_t(nodes) * (1 + std::size_t(variablesEach)) && attributes == wanted
               && variables == std::size_t(nodes) * std::size_t(variablesEach) && texts == parGen.size() - 1;
    };
    for (auto _ : state) {
        const std::vector<KeptElement> parGen = readKeeping(paths[0]);
        const std::vector<KeptElement> network = readKeeping(paths[1]);
        benchmark::DoNotOptimize(network.data());
        state.PauseTiming();
        const bool kept = keptAll(parGen, network);
        state.ResumeTiming();
        if (!kept) {
            state.SkipWithError("the peer did not keep every element and attribute");
            break;
        }
    }
    state.counters["xml_bytes"] = double(QFileInfo(paths[0]).size() + QFileInfo(paths[1]).size());
}

// The floor: Qt's streaming parser passing over the same files to their end,
// keeping nothing; what no reader of them can go below. The elements it
// meets are counted and checked, so that it read what the compile reads.
void BM_QXmlStreamPassNetwork(benchmark::State &state)
{
    const int nodes = int(state.range(0)), variablesEach = int(state.range(1));
    const QTemporaryDir &dir = configuration(nodes, variablesEach);
    const QString paths[] = {dir.filePath("ParGen.xml"), dir.filePath("M_Bus.xml")};
    for (auto _ : state) {
        std::size_t elements[2] = {};
        bool failed = false;
        for (int i = 0; i < 2; ++i) {
            QFile file(paths[i]);
            failed |= !file.open(QIODevice::ReadOnly);
            QXmlStreamReader reader(file.readAll());
            while (!reader.atEnd())
                elements[i] += reader.readNext() == QXmlStreamReader::StartElement;
            failed |= reader.hasError();
        }
        // A few comparisons beside two files read: checked in place.
        if (failed || elements[0] == 0 || elements[1] != 1 + std::size_t(nodes) * (1 + std::size_t(variablesEach))) {
            state.SkipWithError("the pass did not read every element of the files");
            break;
        }
    }
    state.counters["xml_bytes"] = double(QFileInfo(paths[0]).size() + QFileInfo(paths[1]).size());
}

// The document tree over the same file, for scale.
void BM_QtXmlParseNetwork(benchmark::State &state)
{
    const QTemporaryDir &dir = configuration(int(state.range(0)), int(state.range(1)));
    const QString path = dir.filePath("M_Bus.xml");
    for (auto _ : state) {
        platform::XmlLoadResult loaded = platform::loadXmlFile(path);
        benchmark::DoNotOptimize(loaded.document);
    }
}

void BM_CompileBanks(benchmark::State &state)
{
    const int type = int(state.range(0));
    const QTemporaryDir &dir = configuration(int(state.range(1)), int(state.range(2)));
    const compiler::CompileRequest request{type, 1, dir.filePath("ParGen.xml"), dir.filePath("M_Bus.xml")};
    // Every network measured fits (a failed compile would time less work),
    // and every round writes the same banks.
    bench::EveryRound same(state,
                           "banks " + std::to_string(type) + " " + std::to_string(state.range(1)) + " "
                               + std::to_string(state.range(2)),
                           "ours");
    qint64 bytes = 0;
    for (auto _ : state) {
        compiler::CompileResult result = compiler::compileBanks(request);
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        bool written = result.ok();
        if (!written)
            state.SkipWithError(result.error->message.toStdString().c_str());
        bench::Digest banks;
        bytes = 0;
        for (const auto &bank : result.banks) {
            banks.add(bank.name).add(bank.bytes);
            bytes += bank.bytes.size();
        }
        written = written && same(banks.result());
        if (!written)
            break;
        state.ResumeTiming();
    }
    state.counters["bank_bytes"] = double(bytes);
}

// The largest network and a smaller one: nodes, variables per node.
const int kLargeNodes = bench::sized(250, 20);
const int kLargeVariables = bench::sized(17, 3);
const int kSmallNodes = bench::sized(100, 10);
const int kSmallVariables = bench::sized(10, 2);

// Arguments: nodes, variables per node.
BENCHMARK(BM_QXmlStreamPassNetwork)
    ->Args({kLargeNodes, kLargeVariables})
    ->Args({kSmallNodes, kSmallVariables})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QXmlStreamReadNetwork)
    ->Args({kLargeNodes, kLargeVariables})
    ->Args({kSmallNodes, kSmallVariables})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtXmlParseNetwork)
    ->Args({kLargeNodes, kLargeVariables})
    ->Args({kSmallNodes, kSmallVariables})
    ->Unit(benchmark::kMillisecond);
// Arguments: converter type, nodes, variables per node.
BENCHMARK(BM_CompileBanks)
    ->Args({1, kLargeNodes, kLargeVariables})
    ->Args({7, kLargeNodes, kLargeVariables})
    ->Args({1, kSmallNodes, kSmallVariables})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *run : {"1/250/17", "7/250/17", "1/100/10"}) {
        const std::string network = std::string(run).substr(2);
        reporter.printRatio(("compile of type " + std::string(run, 1) + ", " + network + " / QXmlStreamReader").c_str(),
                            "BM_CompileBanks/" + std::string(run), "BM_QXmlStreamReadNetwork/" + network);
    }
    benchmark::Shutdown();
    return 0;
}
