// Decoding speed of the wired telegram decoder on real meter answers, and
// of the AES decryption that wireless telegrams go through.
//
// Ours checks each RSP_UD frame and decodes its data records into the scan's
// records: storage, tariff, sub-unit, function, unit and the value scaled
// and written as text. The peer, libmbus (built from its sources, see
// scripts/fetch-libmbus.sh), does the same for the same frames: mbus_parse
// checks the frame, mbus_frame_data_parse splits its records, and
// mbus_parse_variable_record gives each its storage, tariff, sub-unit,
// function, unit, quantity and scaled value. Both take only the frames that
// both decode, and must read the same records from them (ours' values put
// in libmbus's units first): the peer's benchmark stops with an error when
// a record differs, and when libmbus is not built in. bench/compare-decoder.sh
// gives the ratio over several rounds.
// pair: DecodeRealFrames vs LibmbusDecodeRealFrames goal >= 2 higher-is-better
#include "support/Inputs.h"
#include "support/TimesReporter.h"

#include "scan/Aes128.h"
#include "scan/RspUdDecoder.h"

#if DECODER_BENCH_LIBMBUS
#include <mbus/mbus-protocol-aux.h>
#include <mbus/mbus-protocol.h>
#endif

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

// Heap allocations are counted where they all end: Qt's strings call malloc
// directly, operator new calls it too. The count is a plain per-thread one:
// an atomic add on every allocation would weigh on the side that allocates
// more, and the count is no part of either side's work. The sanitizers
// bring their own allocator, so their builds count nothing.
#if defined(CONFIGURATOR_ADDRESS_SANITIZER) || defined(CONFIGURATOR_THREAD_SANITIZER)
#define DECODER_BENCH_COUNTS_ALLOCATIONS 0
#else
#define DECODER_BENCH_COUNTS_ALLOCATIONS 1
namespace {
thread_local std::int64_t t_allocations = 0;
}
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *pointer, std::size_t size);

void *malloc(std::size_t size)
{
    ++t_allocations;
    return __libc_malloc(size);
}
void *calloc(std::size_t count, std::size_t size)
{
    ++t_allocations;
    return __libc_calloc(count, size);
}
void *realloc(void *pointer, std::size_t size)
{
    ++t_allocations;
    return __libc_realloc(pointer, size);
}
}
#endif

namespace {

std::int64_t allocationsSoFar()
{
#if DECODER_BENCH_COUNTS_ALLOCATIONS
    return t_allocations;
#else
    return 0;
#endif
}

#if DECODER_BENCH_LIBMBUS
// libmbus's whole reading of one frame, each record normalised and shown
// to `each`; the number of records, or -1 when it refuses the frame.
template <class Each>
int libmbusRecords(const QByteArray &bytes, Each each)
{
    mbus_frame frame{};
    if (mbus_parse(&frame, reinterpret_cast<unsigned char *>(const_cast<char *>(bytes.constData())),
                   static_cast<size_t>(bytes.size()))
        != 0)
        return -1;
    mbus_frame_data data{};
    if (mbus_frame_data_parse(&frame, &data) != 0 || data.type != MBUS_DATA_TYPE_VARIABLE) {
        mbus_data_record_free(data.data_var.record);
        return -1;
    }
    int records = 0;
    for (auto *record = data.data_var.record; record; record = static_cast<mbus_data_record *>(record->next)) {
        mbus_record *normalized = mbus_parse_variable_record(record);
        each(*record, normalized);
        mbus_record_free(normalized);
        ++records;
    }
    mbus_data_record_free(data.data_var.record);
    return records;
}

int libmbusDecode(const QByteArray &bytes)
{
    return libmbusRecords(
        bytes, [](const mbus_data_record &, mbus_record *normalized) { benchmark::DoNotOptimize(normalized); });
}
#endif

// The good frames of the shared data, by file name.
std::vector<std::pair<QString, QByteArray>> framesOnDisk()
{
    std::vector<std::pair<QString, QByteArray>> frames;
    const QDir dir(QStringLiteral(SHARED_DATA_DIR "/mbus-frames/good"));
    for (const QString &name : dir.entryList({QStringLiteral("*.hex")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            frames.emplace_back(name, QByteArray::fromHex(file.readAll()));
    }
    return frames;
}

// The good frames that our decoder takes (and, where it is built, libmbus
// too), so that both sides do the whole work on each.
std::vector<QByteArray> realFrames()
{
    static const std::vector<QByteArray> frames = [] {
        std::vector<QByteArray> taken;
        for (const auto &[name, frame] : framesOnDisk()) {
            if (!scan::decodeRspUdRecords(scan::bytesOf(frame)).ok())
                continue;
#if DECODER_BENCH_LIBMBUS
            if (libmbusDecode(frame) < 0)
                continue;
#endif
            taken.push_back(frame);
        }
        return taken;
    }();
    return frames;
}

#if DECODER_BENCH_LIBMBUS
// A record as both sides give it: where it is stored and its value, when
// it is a number.
struct ReadRecord {
    long storage = 0;
    long tariff = 0;
    int subUnit = 0;
    std::optional<double> value;
    QString description; // ours' only
};

// What ours' value is multiplied by to be in the unit libmbus gives it:
// libmbus turns a duration into seconds and a multiple of a unit (MWh,
// MW, GJ) into the unit, where ours keeps the unit the VIF names, as the
// scan shows it. The unit is the description's last word.
double toLibmbusUnit(const QString &description)
{
    static const std::pair<const char *, double> factors[] = {
        {"Second", 1},     {"Seconds", 1},    {"Second(s)", 1},  {"Minute", 60},    {"Minutes", 60},
        {"Minute(s)", 60}, {"Hour", 3600},    {"Hours", 3600},   {"Hour(s)", 3600}, {"Day", 86400},
        {"Days", 86400},   {"(Days)", 86400}, {"Day(s)", 86400}, {"MWh", 1e6},      {"MW", 1e6},
    };
    const QString unit = description.section(u' ', -1);
    for (const auto &[word, factor] : factors)
        if (unit == QLatin1String(word))
            return factor;
    return 1;
}

std::vector<ReadRecord> oursRead(const QByteArray &frame)
{
    std::vector<ReadRecord> out;
    for (const auto &record : scan::decodeRspUdRecords(scan::bytesOf(frame)).records) {
        bool number = false;
        const double value = record->ValueStr.toDouble(&number) * toLibmbusUnit(record->Desc_Type_Data);
        out.push_back({long(record->storage_number), long(record->tarif), int(record->device),
                       number ? std::optional<double>(value) : std::nullopt, record->Desc_Type_Data});
    }
    return out;
}

// A record libmbus cannot normalise stands as one without a place or
// value. Its "no tariff" and "no sub-unit" are -1 where ours are 0. The manufacturer's data
// after a DIF 0F or 1F, which libmbus hands on as one more record and ours
// keeps out of the records, is counted apart.
std::vector<ReadRecord> libmbusRead(const QByteArray &frame, int &manufacturerData)
{
    std::vector<ReadRecord> out;
    libmbusRecords(frame, [&](const mbus_data_record &record, const mbus_record *normalized) {
        if ((record.drh.dib.dif & 0xEF) == 0x0F) {
            ++manufacturerData;
            return;
        }
        if (!normalized) {
            out.push_back({-1, -1, -1, std::nullopt, {}});
            return;
        }
        out.push_back({normalized->storage_number,
                       std::max(normalized->tariff, 0L),
                       std::max(normalized->device, 0),
                       normalized->is_numeric ? std::optional<double>(normalized->value.real_val) : std::nullopt,
                       {}});
    });
    return out;
}

// What differs between our record and libmbus's; empty when they agree.
QString difference(const ReadRecord &a, const ReadRecord &b)
{
    const auto field = [](const char *name, auto ours, auto theirs) {
        return QStringLiteral("%1 %2/%3").arg(QLatin1String(name)).arg(ours).arg(theirs);
    };
    if (a.storage != b.storage)
        return field("storage", a.storage, b.storage);
    if (a.tariff != b.tariff)
        return field("tariff", a.tariff, b.tariff);
    if (a.subUnit != b.subUnit)
        return field("sub-unit", a.subUnit, b.subUnit);
    // A text on either side: its place is all both give alike.
    if (a.value && b.value && std::abs(*a.value - *b.value) > 1e-9 * std::max(1.0, std::abs(*b.value)))
        return field("value", *a.value, *b.value) + QStringLiteral(" [%1]").arg(a.description);
    return {};
}

// The records both decoders read from each frame they both take, compared
// in order: the frames whose record counts differ, and in the others the
// records that differ in storage, tariff, sub-unit or numeric value, ours
// in libmbus's units.
struct Comparison {
    int frames = 0, ourRecords = 0, theirRecords = 0, manufacturerData = 0, compared = 0;
    QStringList otherCounts, otherRecords;
    bool agree() const { return otherCounts.isEmpty() && otherRecords.isEmpty(); }
};

const Comparison &compareWithLibmbus()
{
    static const Comparison result = [] {
        Comparison c;
        for (const auto &[name, frame] : framesOnDisk()) {
            if (!scan::decodeRspUdRecords(scan::bytesOf(frame)).ok() || libmbusDecode(frame) < 0)
                continue;
            ++c.frames;
            const std::vector<ReadRecord> ours = oursRead(frame);
            const std::vector<ReadRecord> theirs = libmbusRead(frame, c.manufacturerData);
            c.ourRecords += int(ours.size());
            c.theirRecords += int(theirs.size());
            if (ours.size() != theirs.size()) {
                c.otherCounts << QStringLiteral("%1 (%2/%3)").arg(name).arg(ours.size()).arg(theirs.size());
                continue;
            }
            for (std::size_t i = 0; i < ours.size(); ++i) {
                ++c.compared;
                if (const QString what = difference(ours[i], theirs[i]); !what.isEmpty())
                    c.otherRecords << QStringLiteral("%1#%2 (%3)").arg(name).arg(i).arg(what);
            }
        }
        return c;
    }();
    return result;
}

void printComparison()
{
    const Comparison &c = compareWithLibmbus();
    std::printf("decoder records: %d frames both take, %d records ours, %d libmbus and %d blocks of manufacturer's "
                "data it counts as records; %d compared in frames of equal count, %lld differ\n",
                c.frames, c.ourRecords, c.theirRecords, c.manufacturerData, c.compared,
                static_cast<long long>(c.otherRecords.size()));
    if (!c.otherCounts.isEmpty())
        std::printf("  frames of other record counts (ours/libmbus): %s\n", qPrintable(c.otherCounts.join(", ")));
    if (!c.otherRecords.isEmpty())
        std::printf("  records that differ: %s\n", qPrintable(c.otherRecords.join(", ")));
}
#endif

// The records a round read, held to the count every round of the side must
// read: the records the comparison with libmbus counted, where it is built,
// or else the first round's. A plain count, compared in place, so that the
// check allocates nothing and costs both sides alike.
class RoundRecords {
public:
    RoundRecords(benchmark::State &state, std::int64_t expected) : m_state(state), m_expected(expected) {}
    bool operator()(std::int64_t read)
    {
        if (m_expected < 0)
            m_expected = read;
        if (read == m_expected)
            return true;
        m_state.SkipWithError(qPrintable(QStringLiteral("a round read %1 records, not %2").arg(read).arg(m_expected)));
        return false;
    }

private:
    benchmark::State &m_state;
    std::int64_t m_expected;
};

void DecodeRealFrames(benchmark::State &state)
{
    const std::vector<QByteArray> frames = realFrames();
    const QDateTime decodedAt = QDateTime::currentDateTime();
    std::int64_t decoded = 0;
    std::int64_t records = 0;
#if DECODER_BENCH_LIBMBUS
    RoundRecords same(state, compareWithLibmbus().ourRecords);
#else
    RoundRecords same(state, -1);
#endif
    const std::int64_t allocationsBefore = allocationsSoFar();
    for (auto _ : state) {
        std::int64_t read = 0;
        for (const QByteArray &frame : frames) {
            const scan::RspUdRecords result = scan::decodeRspUdRecords(scan::bytesOf(frame), decodedAt);
            read += static_cast<std::int64_t>(result.records.size());
            benchmark::DoNotOptimize(result.records.data());
            ++decoded;
        }
        records += read;
        if (!same(read))
            break;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(decoded), benchmark::Counter::kIsRate);
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] =
        static_cast<double>(allocationsSoFar() - allocationsBefore) / static_cast<double>(decoded);
    state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK(DecodeRealFrames);

#if DECODER_BENCH_LIBMBUS
void LibmbusDecodeRealFrames(benchmark::State &state)
{
    // The two read the same records, or they did different work.
    const Comparison &c = compareWithLibmbus();
    if (!c.agree()) {
        const QStringList first = (c.otherCounts + c.otherRecords).mid(0, 3);
        state.SkipWithError(qPrintable(QStringLiteral("libmbus read other records: ") + first.join(u',')));
        return;
    }
    const std::vector<QByteArray> frames = realFrames();
    std::int64_t decoded = 0;
    std::int64_t records = 0;
    RoundRecords same(state, std::int64_t(c.theirRecords) + c.manufacturerData);
    const std::int64_t allocationsBefore = allocationsSoFar();
    for (auto _ : state) {
        std::int64_t read = 0;
        for (const QByteArray &frame : frames) {
            read += libmbusDecode(frame);
            ++decoded;
        }
        records += read;
        if (!same(read))
            break;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(decoded), benchmark::Counter::kIsRate);
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] =
        static_cast<double>(allocationsSoFar() - allocationsBefore) / static_cast<double>(decoded);
    state.counters["frames"] = static_cast<double>(frames.size());
}
#else
// Without libmbus the pair has no peer: its goal fails rather than pass
// unmeasured.
void LibmbusDecodeRealFrames(benchmark::State &state)
{
    state.SkipWithError("libmbus was not built in (scripts/fetch-libmbus.sh, then configure again)");
}
#endif
BENCHMARK(LibmbusDecodeRealFrames);

// The scan engine's path: decode, then lock the slave list and append.
void AddSlavesFromRealFrames(benchmark::State &state)
{
    const std::vector<QByteArray> frames = realFrames();
    std::int64_t decoded = 0;
    const std::int64_t allocationsBefore = allocationsSoFar();
    for (auto _ : state) {
        scan::TSlaveMBusList list;
        for (const QByteArray &frame : frames) {
            benchmark::DoNotOptimize(scan::Add_Slave_From_RSP_UD(list, -1, scan::bytesOf(frame)).index);
            ++decoded;
        }
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(decoded), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] =
        static_cast<double>(allocationsSoFar() - allocationsBefore) / static_cast<double>(decoded);
}
BENCHMARK(AddSlavesFromRealFrames);

// A mode-5 wireless payload of five blocks, decrypted in place.
void DecryptWirelessPayload(benchmark::State &state)
{
    scan::AesKey key{};
    scan::AesBlock iv{};
    for (int i = 0; i < 16; ++i) {
        key[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + 1);
        iv[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    std::vector<std::uint8_t> payload(80, 0x2F);
    for (auto _ : state) {
        scan::Decrypt_AES_CBC(payload, key, iv, payload);
        benchmark::DoNotOptimize(payload.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 80);
}
BENCHMARK(DecryptWirelessPayload);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::requireInput(!realFrames().empty(), "frames both decoders take, under " SHARED_DATA_DIR "/mbus-frames/good");
    bench::TimesReporter reporter(bench::TimesReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both decode the same frames, so the rates' ratio is the times' inverse.
    const double ours = reporter.time("DecodeRealFrames");
    const double peer = reporter.time("LibmbusDecodeRealFrames");
    if (ours > 0 && peer > 0)
        std::printf("decoder frames/s, ours / libmbus: %.2f\n", peer / ours);
#if DECODER_BENCH_LIBMBUS
    printComparison();
#endif
    benchmark::Shutdown();
    return 0;
}
