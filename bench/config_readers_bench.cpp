// Reading the configuration and language files a user can hand the program,
// at sizes far beyond a real one: a 10 MB ParGen.xml (the type's elements
// and a long tail of elements the program does not know) and a language
// file of a million lines. Each reader makes one pass over the file, beside
// Qt's document tree on the same bytes and Qt's line reader on the same text.
//
// The language file: ours decodes the bytes (UTF-8 checked, a piece at a
// time) and sets the table from every "STR n = text" line; the peer is
// QTextStream decoding the same bytes into lines and storing each line's
// text at its number (the two tables compared). Ours must stay linear: a million lines within five times
// the time of a quarter million.
// pair: BM_ReadLanguageFile/1000000 vs BM_ReadLanguageFile/250000 goal <= 5
// pair: BM_ReadLanguageFile/250000 vs BM_ReadLanguageFile_QTextStreamLines/250000
// pair: BM_ReadLanguageFile/1000000 vs BM_ReadLanguageFile_QTextStreamLines/1000000
#include "support/PairCheck.h"
#include "support/Smoke.h"
#include "support/TimesReporter.h"

#include "app/Language.h"
#include "project/ParGenFile.h"

#include <QDomDocument>
#include <QTextStream>
#include <benchmark/benchmark.h>

namespace {

const qsizetype ParGenBytes = bench::sized<qsizetype>(10 * 1000 * 1000, 100 * 1000);
const int LanguageLines = bench::sized(1000 * 1000, 8000);
const int QuarterLanguageLines = LanguageLines / 4;
constexpr int Type = 1;

// The shapes of a large file: many elements, or one element of long text.
enum Shape { ManyElements, LongText };

QByteArray largeParGen(int shape)
{
    QByteArray bytes = platform::serializeXml(project::parGenDocument(project::ParGenValues(Type)));
    bytes.truncate(bytes.indexOf("</GeneralParameter>"));
    if (shape == ManyElements) {
        for (int i = 0; bytes.size() < ParGenBytes; ++i)
            bytes += "  <Note_" + QByteArray::number(i % 1000) + ">a note of the installer, number "
                     + QByteArray::number(i) + "</Note_" + QByteArray::number(i % 1000) + ">\n";
    } else {
        bytes += "  <Note>" + QByteArray(ParGenBytes - bytes.size(), 'x') + "</Note>\n";
    }
    bytes += "</GeneralParameter>\n";
    return bytes;
}

// Windows line ends, as the language files come.
QByteArray largeLanguageFile(int lines)
{
    QByteArray bytes;
    for (int i = 0; i < lines; ++i)
        bytes += "STR " + QByteArray::number(i % app::Lang_Text_Count) + " = Text number " + QByteArray::number(i)
                 + " /#/ a translator's note\r\n";
    return bytes;
}

void setBytes(benchmark::State &state, qsizetype bytes)
{
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_bytes"] = double(bytes);
}

void BM_ReadParGen(benchmark::State &state)
{
    const QByteArray bytes = largeParGen(int(state.range(0)));
    for (auto _ : state) {
        const project::ParGenDocument read = project::parseParGenDocument(bytes, QStringLiteral("ParGen.xml"));
        if (!read.ok())
            state.SkipWithError("not read");
        const project::ParGenValues values = project::parGenValuesFrom(read.texts, Type);
        benchmark::DoNotOptimize(values);
    }
    setBytes(state, bytes.size());
}
BENCHMARK(BM_ReadParGen)->DenseRange(ManyElements, LongText)->Unit(benchmark::kMillisecond);

// Qt's document tree over the same bytes, and the type's elements looked up in it.
void BM_ReadParGen_QDomDocument(benchmark::State &state)
{
    const QByteArray bytes = largeParGen(int(state.range(0)));
    const project::ParGenValues names(Type);
    for (auto _ : state) {
        QDomDocument document;
        if (!document.setContent(bytes))
            state.SkipWithError("not read");
        const QDomElement root = document.documentElement();
        for (const project::ParGenElement &element : names.elements())
            benchmark::DoNotOptimize(root.firstChildElement(element.name).text());
    }
    setBytes(state, bytes.size());
}
BENCHMARK(BM_ReadParGen_QDomDocument)->DenseRange(ManyElements, LongText)->Unit(benchmark::kMillisecond);

// The texts a reader keeps, in order.
QByteArray languageDigest(const QStringList &texts)
{
    bench::Digest digest;
    for (const QString &text : texts)
        digest.add(text);
    return digest.result();
}

void BM_ReadLanguageFile(benchmark::State &state)
{
    const QByteArray bytes = largeLanguageFile(int(state.range(0)));
    bench::EveryRound same(state, "language " + std::to_string(state.range(0)), "ours");
    for (auto _ : state) {
        app::LanguageTable table;
        table.applyLngBytes(bytes);
        benchmark::DoNotOptimize(table.text(app::TextId::MainStep5));
        state.PauseTiming();
        const bool kept = same(languageDigest(table.texts()));
        if (!kept)
            break;
        state.ResumeTiming();
    }
    setBytes(state, bytes.size());
}
// A quarter of the lines takes a quarter of the time: linear.
BENCHMARK(BM_ReadLanguageFile)->Arg(QuarterLanguageLines)->Arg(LanguageLines)->Unit(benchmark::kMillisecond);

// Qt's line reader over the same bytes, storing what each line sets: the
// text after " = " up to its note, at the line's number.
QStringList peerLanguageTexts(const QByteArray &bytes)
{
    QStringList texts(app::Lang_Text_Count);
    QTextStream in(bytes);
    QString line;
    while (in.readLineInto(&line)) {
        if (!line.startsWith(QStringLiteral("STR ")))
            continue;
        const qsizetype equals = line.indexOf(QStringLiteral(" = "));
        bool ok = false;
        const int index = QStringView(line).sliced(4, std::max<qsizetype>(equals - 4, 0)).toInt(&ok);
        if (equals < 0 || !ok || index < 0 || index >= texts.size())
            continue;
        QStringView value = QStringView(line).sliced(equals + 3);
        if (const qsizetype note = value.indexOf(QStringLiteral(" /#/")); note >= 0)
            value.truncate(note);
        texts[index] = value.trimmed().toString();
    }
    return texts;
}

void BM_ReadLanguageFile_QTextStreamLines(benchmark::State &state)
{
    const QByteArray bytes = largeLanguageFile(int(state.range(0)));
    bench::EveryRound same(state, "language " + std::to_string(state.range(0)), "QTextStream lines");
    for (auto _ : state) {
        const QStringList texts = peerLanguageTexts(bytes);
        benchmark::DoNotOptimize(texts.size());
        state.PauseTiming();
        const bool kept = same(languageDigest(texts));
        if (!kept)
            break;
        state.ResumeTiming();
    }
    setBytes(state, bytes.size());
}
BENCHMARK(BM_ReadLanguageFile_QTextStreamLines)
    ->Arg(QuarterLanguageLines)
    ->Arg(LanguageLines)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::TimesReporter reporter(bench::TimesReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("language file, 1M lines / 250k lines (goal <= 5)", "BM_ReadLanguageFile/1000000",
                        "BM_ReadLanguageFile/250000");
    reporter.printRatio("language file 250k lines, ours / QTextStream lines", "BM_ReadLanguageFile/250000",
                        "BM_ReadLanguageFile_QTextStreamLines/250000");
    reporter.printRatio("language file 1M lines, ours / QTextStream lines", "BM_ReadLanguageFile/1000000",
                        "BM_ReadLanguageFile_QTextStreamLines/1000000");
    benchmark::Shutdown();
    return 0;
}
