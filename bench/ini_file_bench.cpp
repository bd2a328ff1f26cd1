// The INI reader beside Qt's own INI reader (QSettings) on the same bytes.
// The goals hold at the sizes of settings files: sections of ten keys, of
// 2 KB and 20 KB. Files far beyond them (one section of many keys, many
// sections of one key each, at two or three sizes) are scaling checks: the
// last two pairs hold ours at the largest size against ours at the smallest,
// by the entries read a CPU second (entries/s), at least 1 / 1.3 of the
// rate, so that the time per entry stays flat as the file grows.
//
// Each read runs in a fresh child process of this program, as a program
// reads its settings once: whether a read in a long-lived process finds
// its pages in the heap or takes them from the system again depends on
// what read before it. The child reports the read's real and CPU time, the
// pages it touched for the first time (fresh_pages) and what the heap holds
// for the file read, in multiples of the file's size (heap_x_file, glibc's
// count; zero under the sanitizers), and a digest of every entry the read
// holds (section, name and value, in sorted order): a side whose entries
// differ from its partner's stops with an error.
// pair: Ours_ReadIni/2/100 vs Qt_ReadIni/2/100 goal <= 1.0
// pair: Ours_ReadIni/2/1000 vs Qt_ReadIni/2/1000 goal <= 1.0
// pair: Ours_ReadIni/0/20000 vs Qt_ReadIni/0/20000
// pair: Ours_ReadIni/0/200000 vs Qt_ReadIni/0/200000
// pair: Ours_ReadIni/1/100000 vs Qt_ReadIni/1/100000
// pair: Ours_ReadIni/1/400000 vs Qt_ReadIni/1/400000
// pair: Ours_ReadIni/0/200000 vs Ours_ReadIni/0/20000 goal >= 0.77 higher-is-better
// pair: Ours_ReadIni/1/400000 vs Ours_ReadIni/1/100000 goal >= 0.77 higher-is-better
#include "support/BenchMain.h"
#include "support/ChildProcess.h"
#include "support/ManualTimes.h"
#include "support/PairCheck.h"
#include "support/Smoke.h"

#include "platform/IniFile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

enum Shape { Keys, Sections, Settings };

QByteArray iniBytes(int shape, int entries)
{
    QByteArray bytes;
    if (shape == Keys)
        bytes += "[Layout]\n";
    for (int i = 0; i < entries; ++i) {
        if (shape == Sections) // many sections as a file of small sections holds them: about 17 bytes each
            bytes += "[s" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + "\n";
        else if (shape == Settings && i % 10 == 0) // a section of ten settings, each about 20 bytes
            bytes += "[Section" + QByteArray::number(i / 10) + "]\nKey" + QByteArray::number(i) + "=Value "
                     + QByteArray::number(i) + "\n";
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
    return std::string(side)
           + (shape == Keys       ? "_keys_"
              : shape == Sections ? "_sections_"
                                  : "_settings_")
           + std::to_string(entries);
}

// Where the last entry of the file of that shape and size is.
QString lastSection(int shape, int entries)
{
    return shape == Keys       ? QStringLiteral("Layout")
           : shape == Sections ? QStringLiteral("s%1").arg(entries - 1)
                               : QStringLiteral("Section%1").arg((entries - 1) / 10);
}

QString lastKey(int shape, int entries)
{
    return shape == Sections ? QStringLiteral("k") : QStringLiteral("Key%1").arg(entries - 1);
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The file of that shape and size, written once.
QString iniFile(int shape, int entries)
{
    static std::map<std::pair<int, int>, QString> files;
    QString &path = files[{shape, entries}];
    if (path.isEmpty()) {
        path = folder().filePath(QStringLiteral("%1-%2.ini").arg(shape).arg(entries));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(iniBytes(shape, entries));
    }
    return path;
}

// Every entry as "section, name, value", sorted.
QByteArray entriesDigest(QStringList entries)
{
    entries.sort();
    bench::Digest digest;
    digest.addNumber(entries.size());
    for (const QString &entry : entries)
        digest.add(entry);
    return digest.result();
}

QString entryText(const QString &section, const QString &name, const QString &value)
{
    return section + u'\x1f' + name + u'\x1f' + value;
}

// The child: one read of the file by one side, timed, then the last entry
// looked up. Prints seconds, CPU seconds, fresh pages, the heap held over
// the file's size and the digest of the entries read; ends with 1 when the
// last entry was not found.
int child(bool ours, int shape, int entries, const QString &path)
{
    QFile f(path);
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const double heapBefore = heapBytes();
    const double pagesBefore = double(bench::minorFaults());
    QString last;
    QStringList read;
    double seconds = 0, cpu = 0, pages = 0, held = 0;
    const auto measure = [&](const bench::Stopwatch &watch) {
        seconds = watch.seconds();
        cpu = watch.cpuSeconds();
        pages = double(bench::minorFaults()) - pagesBefore;
        held = heapBytes() - heapBefore;
    };
    if (ours) {
        // The reader is given the bytes, as a caller that read the file does.
        const bench::Stopwatch watch;
        const platform::TMemIniFile ini = platform::TMemIniFile::fromBytes(bytes);
        // Names are found in any case.
        last = ini.ReadString(lastSection(shape, entries).toUpper(), lastKey(shape, entries).toLower(), {});
        measure(watch);
        for (const QString &section : ini.ReadSections())
            for (const QString &name : ini.ReadSection(section))
                read << entryText(section, name, ini.ReadString(section, name, {}));
    } else {
        const bench::Stopwatch watch;
        QSettings settings(path, QSettings::IniFormat);
        last = settings.value(lastSection(shape, entries) + u'/' + lastKey(shape, entries)).toString();
        measure(watch);
        for (const QString &section : settings.childGroups()) {
            settings.beginGroup(section);
            for (const QString &name : settings.childKeys())
                read << entryText(section, name, settings.value(name).toString());
            settings.endGroup();
        }
    }
    std::printf("%.6f %.6f %.0f %.3f %s\n", seconds, cpu, pages, held / double(std::max<qsizetype>(1, bytes.size())),
                entriesDigest(read).constData());
    std::fflush(stdout);
    std::_Exit(last.isEmpty() ? 1 : 0);
}

void readIni(benchmark::State &state, bool ours)
{
    const int shape = int(state.range(0));
    const int entries = bench::sized(int(state.range(1)), std::min(int(state.range(1)), 200));
    const QString path = iniFile(shape, entries);
    double cpuSeconds = 0, pages = 0, heldRatio = 0;
    for (auto _ : state) {
        const auto figures =
            bench::childFigures({QStringLiteral("--ini-child"), QString::fromLatin1(ours ? "ours" : "qt"),
                                 QString::number(shape), QString::number(entries), path});
        if (!figures || figures->size() != 5) {
            state.SkipWithError("the read failed or did not find the last entry");
            return;
        }
        if (!bench::sameResult(state, std::to_string(shape) + "_" + std::to_string(entries),
                               ours ? "ours" : "QSettings", figures->at(4)))
            return;
        const double cpu = figures->at(1).toDouble();
        bench::record(state, name(ours ? "ours" : "qt", shape, entries), figures->at(0).toDouble(), cpu);
        cpuSeconds += cpu;
        pages += figures->at(2).toDouble();
        heldRatio = figures->at(3).toDouble();
    }
    state.counters["entries"] = double(entries);
    state.counters["heap_x_file"] = heldRatio;
    state.counters["fresh_pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
    // By CPU time, which other work on the machine stretches less.
    if (ours && cpuSeconds > 0)
        state.counters["entries/s"] = double(entries) * double(state.iterations()) / cpuSeconds;
}

void Ours_ReadIni(benchmark::State &state) { readIni(state, true); }
void Qt_ReadIni(benchmark::State &state) { readIni(state, false); }

void sizes(benchmark::internal::Benchmark *b)
{
    for (const int n : {100, 1000})
        b->Args({Settings, n});
    for (const int n : {20000, 200000})
        b->Args({Keys, n});
    for (const int n : {100000, 400000})
        b->Args({Sections, n});
}

BENCHMARK(Ours_ReadIni)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(3));
BENCHMARK(Qt_ReadIni)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(3));

} // namespace

int main(int argc, char **argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--ini-child") == 0) {
        QCoreApplication app(argc, argv);
        return child(std::strcmp(argv[2], "ours") == 0, std::atoi(argv[3]), std::atoi(argv[4]),
                     QString::fromLocal8Bit(argv[5]));
    }
    const int result = bench::runBenchmarks<QCoreApplication>(argc, argv);
    for (const int shape : {Settings, Keys, Sections})
        for (const int n : {100, 200, 1000, 20000, 100000, 200000, 400000}) {
            const std::string what = std::string(shape == Keys       ? "one section of "
                                                 : shape == Sections ? "sections: "
                                                                     : "settings: ")
                                     + std::to_string(n);
            bench::printMeanRatio(what.c_str(), name("ours", shape, n).c_str(), name("qt", shape, n).c_str(),
                                  "QSettings");
        }
    return result;
}
