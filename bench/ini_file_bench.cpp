// The INI reader at sizes far beyond a real settings file, beside Qt's own
// INI reader (QSettings) on the same bytes: one section of many keys, and
// many sections of one key each, each at two or three sizes so that the
// growth shows. Both sides find every name by an index: ours enters the
// names of a file into its indexes in the order of their slots, so that
// its time per entry stays flat as the file grows; the last two pairs
// hold ours at the largest size against ours at the smallest, by the
// entries read a second (entries/s): at least 1 / 1.3 of the rate, or the
// time per entry within 1.3 times. The counter heap_x_file is what the
// heap holds for the file read, in multiples of the file's size (glibc's
// count; zero under the sanitizers).
// pair: Ours_ReadIni/0/20000 vs Qt_ReadIni/0/20000
// pair: Ours_ReadIni/0/40000 vs Qt_ReadIni/0/40000
// pair: Ours_ReadIni/0/200000 vs Qt_ReadIni/0/200000
// pair: Ours_ReadIni/1/100000 vs Qt_ReadIni/1/100000
// pair: Ours_ReadIni/1/400000 vs Qt_ReadIni/1/400000
// pair: Ours_ReadIni/0/200000 vs Ours_ReadIni/0/20000 goal >= 0.77 higher-is-better
// pair: Ours_ReadIni/1/400000 vs Ours_ReadIni/1/100000 goal >= 0.77 higher-is-better
#include "support/BenchMain.h"
#include "support/ManualTimes.h"
#include "support/Smoke.h"

#include "platform/IniFile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <string>

namespace {

enum Shape { Keys, Sections };

QByteArray iniBytes(int shape, int entries)
{
    QByteArray bytes;
    if (shape == Keys)
        bytes += "[Layout]\n";
    // Many sections as a file of small sections holds them: about 17 bytes each.
    for (int i = 0; i < entries; ++i) {
        if (shape == Sections)
            bytes += "[s" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + "\n";
        else
            bytes += "Key" + QByteArray::number(i) + "=value " + QByteArray::number(i) + "\n";
    }
    return bytes;
}

// What the heap holds: the blocks in use and those mapped on their own.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

std::string name(const char *side, int shape, int entries)
{
    return std::string(side) + (shape == Keys ? "_keys_" : "_sections_") + std::to_string(entries);
}

void Ours_ReadIni(benchmark::State &state)
{
    const int shape = int(state.range(0));
    const int entries = bench::sized(int(state.range(1)), 200);
    const QByteArray bytes = iniBytes(shape, entries);
    double held = 0;
    double seconds = 0;
    for (auto _ : state) {
        const double before = heapBytes();
        const bench::Stopwatch watch;
        const platform::TMemIniFile ini = platform::TMemIniFile::fromBytes(bytes);
        const QString last = shape == Keys ? ini.ReadString("layout", QStringLiteral("key%1").arg(entries - 1), {})
                                           : ini.ReadString(QStringLiteral("S%1").arg(entries - 1), "K", {});
        const double took = watch.seconds();
        bench::record(state, name("ours", shape, entries), took, watch.cpuSeconds());
        seconds += took;
        held = std::max(held, heapBytes() - before);
        if (last.isEmpty())
            state.SkipWithError("last entry not found");
    }
    state.counters["entries"] = double(entries);
    state.counters["heap_x_file"] = held / double(bytes.size());
    if (seconds > 0)
        state.counters["entries/s"] = double(entries) * double(state.iterations()) / seconds;
}

void Qt_ReadIni(benchmark::State &state)
{
    const int shape = int(state.range(0));
    const int entries = bench::sized(int(state.range(1)), 200);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    const QByteArray bytes = iniBytes(shape, entries);
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write");
        f.write(bytes);
    }
    double held = 0;
    for (auto _ : state) {
        const double before = heapBytes();
        const bench::Stopwatch watch;
        QSettings settings(file, QSettings::IniFormat);
        const QString key =
            shape == Keys ? QStringLiteral("Layout/Key%1").arg(entries - 1) : QStringLiteral("s%1/k").arg(entries - 1);
        const QString last = settings.value(key).toString();
        bench::record(state, name("qt", shape, entries), watch);
        held = std::max(held, heapBytes() - before);
        if (last.isEmpty())
            state.SkipWithError("last entry not found");
    }
    state.counters["heap_x_file"] = held / double(bytes.size());
}

void sizes(benchmark::internal::Benchmark *b)
{
    for (const int n : {20000, 40000, 200000})
        b->Args({Keys, n});
    for (const int n : {100000, 400000})
        b->Args({Sections, n});
}

BENCHMARK(Ours_ReadIni)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(3));
BENCHMARK(Qt_ReadIni)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(3));

} // namespace

int main(int argc, char **argv)
{
    const int result = bench::runBenchmarks<QCoreApplication>(argc, argv);
    for (const int shape : {Keys, Sections})
        for (const int n : {200, 20000, 40000, 100000, 200000, 400000}) {
            const std::string what = std::string(shape == Keys ? "one section of " : "sections: ") + std::to_string(n);
            bench::printMeanRatio(what.c_str(), name("ours", shape, n).c_str(), name("qt", shape, n).c_str(),
                                  "QSettings");
        }
    return result;
}
