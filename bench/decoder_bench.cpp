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
// both decode. bench/compare-decoder.sh gives the ratio over several rounds.
// pair: DecodeRealFrames vs LibmbusDecodeRealFrames goal >= 2 higher-is-better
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

#include <cstdio>
#include <cstdlib>
#include <vector>

// Heap allocations are counted where they all end: Qt's strings call malloc
// directly, operator new calls it too. The count is a plain per-thread one:
// an atomic add on every allocation would weigh on the side that allocates
// more, and the count is no part of either side's work. The sanitizers
// bring their own allocator, so their builds count nothing.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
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
// libmbus's whole reading of one frame; the number of records, or -1 when
// it refuses the frame.
int libmbusDecode(const QByteArray &bytes)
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
        benchmark::DoNotOptimize(normalized);
        mbus_record_free(normalized);
        ++records;
    }
    mbus_data_record_free(data.data_var.record);
    return records;
}
#endif

// The good frames of the shared data that our decoder takes (and, where it
// is built, libmbus too), so that both sides do the whole work on each.
std::vector<QByteArray> realFrames()
{
    static const std::vector<QByteArray> frames = [] {
        std::vector<QByteArray> taken;
        const QDir dir(QStringLiteral(SHARED_DATA_DIR "/mbus-frames/good"));
        for (const QString &name : dir.entryList({QStringLiteral("*.hex")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray frame = QByteArray::fromHex(file.readAll());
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

void DecodeRealFrames(benchmark::State &state)
{
    const std::vector<QByteArray> frames = realFrames();
    if (frames.empty()) {
        state.SkipWithError("no frames under " SHARED_DATA_DIR "/mbus-frames/good");
        return;
    }
    const QDateTime decodedAt = QDateTime::currentDateTime();
    std::int64_t decoded = 0;
    std::int64_t records = 0;
    const std::int64_t allocationsBefore = allocationsSoFar();
    for (auto _ : state) {
        for (const QByteArray &frame : frames) {
            const scan::RspUdRecords result = scan::decodeRspUdRecords(scan::bytesOf(frame), decodedAt);
            records += static_cast<std::int64_t>(result.records.size());
            benchmark::DoNotOptimize(result.records.data());
            ++decoded;
        }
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
    const std::vector<QByteArray> frames = realFrames();
    if (frames.empty()) {
        state.SkipWithError("no frames under " SHARED_DATA_DIR "/mbus-frames/good");
        return;
    }
    std::int64_t decoded = 0;
    std::int64_t records = 0;
    const std::int64_t allocationsBefore = allocationsSoFar();
    for (auto _ : state) {
        for (const QByteArray &frame : frames) {
            records += libmbusDecode(frame);
            ++decoded;
        }
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(decoded), benchmark::Counter::kIsRate);
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] =
        static_cast<double>(allocationsSoFar() - allocationsBefore) / static_cast<double>(decoded);
    state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK(LibmbusDecodeRealFrames);
#endif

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
    bench::TimesReporter reporter(bench::TimesReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both decode the same frames, so the rates' ratio is the times' inverse.
    const double ours = reporter.time("DecodeRealFrames");
    const double peer = reporter.time("LibmbusDecodeRealFrames");
    if (ours > 0 && peer > 0)
        std::printf("decoder frames/s, ours / libmbus: %.2f\n", peer / ours);
    benchmark::Shutdown();
    return 0;
}
