// A sheet put into a workbook that carries pictures, beside libzip copying
// the same workbook's parts as they are stored, at two sizes: two and eight
// media parts of 512 KiB each that do not pack smaller, as photographs do.
//
// Ours is putXlsxSheet of a sheet of 10 rows by 4 columns into the
// workbook: its structure and styles read, the parts the sheet changes
// written and packed, every other part copied packed. The peer opens the
// same bytes with libzip and copies every part packed into a new archive:
// the least a save can cost, short of the reading, writing and packing of
// the sheet that ours does, so the pair shows ours beside that floor and
// holds no goal; ours with eight parts beside ours with two shows how a
// save grows with the bytes it copies.
//
// Each side does its work once untimed before its rounds: the first of a
// run pays for loading libzip and for pages the later ones find ready. After
// the rounds, ours' workbook must read back to the sheet with every other
// part there at its size, and the peer's copy must hold the workbook's
// parts at theirs.
// pair: Grid_PutSheet/2/iterations:3/manual_time vs Libzip_CopyParts/2/iterations:3/manual_time
// pair: Grid_PutSheet/8/iterations:3/manual_time vs Libzip_CopyParts/8/iterations:3/manual_time
// pair: Grid_PutSheet/8/iterations:3/manual_time vs Grid_PutSheet/2/iterations:3/manual_time
#include "support/BenchMain.h"
#include "support/ManualTimes.h"
#include "support/Smoke.h"

#include "controls/grid/model/core/office/XlsxReader.h"
#include "controls/grid/model/core/office/XlsxWorkbook.h"
#include "controls/grid/model/core/office/ZipLibrary.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <optional>

namespace {

using namespace controls;

const qsizetype kPartSize = bench::sized(qsizetype(512) << 10, qsizetype(16) << 10);

// A workbook of one small sheet and `parts` media parts, written once.
const QByteArray &workbook(int parts)
{
    static std::map<int, QByteArray> books;
    QByteArray &book = books[parts];
    if (!book.isEmpty())
        return book;
    QString error;
    const std::optional<QByteArray> base = buildXlsxWorkbook({TXlsxSheet{QStringLiteral("Data"), {{"a"}}}});
    const auto zip = base ? TZipReader::open(*base, error) : nullptr;
    std::optional<TZipParts> all = zip ? readAllParts(*zip, error) : std::nullopt;
    if (!all)
        return book;
    // Bytes of no pattern, which packing cannot make smaller.
    std::uint32_t x = 7;
    for (int i = 0; i < parts; ++i) {
        QByteArray media(kPartSize, Qt::Uninitialized);
        for (char &c : media) {
            x = x * 1664525u + 1013904223u;
            c = char(x >> 24);
        }
        all->emplace_back(QStringLiteral("xl/media/image%1.bin").arg(i), media);
    }
    book = writeZipPackage(*all, error).value_or(QByteArray());
    return book;
}

const TXlsxSheet &sheet()
{
    static const TXlsxSheet rows = [] {
        TXlsxSheet s{QStringLiteral("Data"), {}};
        for (int r = 0; r < 10; ++r)
            s.rows.push_back(
                {QStringLiteral("m%1").arg(r), QString::number(r * 0.5), QStringLiteral("x"), QString::number(r)});
        return s;
    }();
    return rows;
}

// Each part's name with the size its package gives it, the parts not
// unpacked.
std::map<QString, qint64> partSizes(const QByteArray &package)
{
    std::map<QString, qint64> sizes;
    QString error;
    const auto zip = TZipReader::open(package, error);
    if (!zip)
        return sizes;
    for (const QString &name : zip->names()) {
        const auto part = zip->partDevice(name, error);
        sizes[name] = part ? part->claimedSize() : -1;
    }
    return sizes;
}

// The workbook's sheet reads back as the sheet put in.
bool sheetPut(const QByteArray &package)
{
    QString error;
    const auto book = openXlsxWorkbook(package, error);
    const auto cells = book ? book->readSheet(0, error) : std::nullopt;
    if (!cells)
        return false;
    std::size_t i = 0;
    const std::vector<QStringList> &rows = sheet().rows;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c, ++i) {
            if (i >= cells->cells.size())
                return false;
            const TSheetCell &cell = cells->cells[i];
            const QString &text = rows[r][c];
            bool number = false;
            const double value = text.toDouble(&number);
            if (cell.row != int(r) + 1 || cell.column != int(c) + 1
                || (number ? cell.value.kind != TSheetValue::Number || cell.value.number != value
                           : cell.value.kind != TSheetValue::Text || cell.value.text != text))
                return false;
        }
    return i == cells->cells.size();
}

// The package holds the workbook's parts at their sizes, but for those the
// sheet changes.
bool partsKept(const QByteArray &package, const QByteArray &book, bool sheetChanged)
{
    std::map<QString, qint64> before = partSizes(book);
    std::map<QString, qint64> after = partSizes(package);
    if (sheetChanged)
        for (auto *sizes : {&before, &after})
            for (auto it = sizes->begin(); it != sizes->end();)
                it = it->first.startsWith(QStringLiteral("xl/media/")) ? std::next(it) : sizes->erase(it);
    return !before.empty() && before == after;
}

void Grid_PutSheet(benchmark::State &state)
{
    const QByteArray &book = workbook(int(state.range(0)));
    QString error;
    std::optional<QByteArray> put = putXlsxSheet(book, sheet(), error);
    for (auto _ : state) {
        const bench::Stopwatch watch;
        put = putXlsxSheet(book, sheet(), error);
        bench::record(state, "put_" + std::to_string(state.range(0)), watch);
        if (!put) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        benchmark::DoNotOptimize(put->size());
        if (!sheetPut(*put) || !partsKept(*put, book, true)) {
            state.SkipWithError("the workbook put together lost the sheet or a part");
            return;
        }
    }
}
BENCHMARK(Grid_PutSheet)->Arg(2)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(3));

// Every part of the workbook copied packed into a new archive in memory.
std::optional<QByteArray> copyParts(const TZipLibrary &z, const QByteArray &book)
{
    zip_error_t zerr;
    z.error_init(&zerr);
    zip_source_t *from = z.source_buffer_create(book.constData(), zip_uint64_t(book.size()), 0, &zerr);
    zip_t *source = from ? z.open_from_source(from, ZIP_RDONLY, &zerr) : nullptr;
    zip_source_t *to = z.source_buffer_create(nullptr, 0, 0, &zerr);
    if (to)
        z.source_keep(to);
    zip_t *target = to ? z.open_from_source(to, ZIP_TRUNCATE, &zerr) : nullptr;
    z.error_fini(&zerr);
    std::optional<QByteArray> out;
    if (source && target) {
        const zip_int64_t count = z.get_num_entries(source, 0);
        bool ok = true;
        for (zip_int64_t i = 0; ok && i < count; ++i) {
            zip_source_t *part = z.source_zip(target, source, zip_uint64_t(i), ZIP_FL_COMPRESSED, 0, -1);
            ok = part && z.file_add(target, z.get_name(source, zip_uint64_t(i), 0), part, 0) >= 0;
        }
        if (ok && z.close(target) == 0) {
            target = nullptr;
            z.source_open(to);
            z.source_seek(to, 0, SEEK_END);
            QByteArray bytes(qsizetype(z.source_tell(to)), Qt::Uninitialized);
            z.source_seek(to, 0, SEEK_SET);
            if (z.source_read(to, bytes.data(), zip_uint64_t(bytes.size())) == bytes.size())
                out = bytes;
            z.source_close(to);
        }
    }
    if (target)
        z.discard(target);
    if (source)
        z.discard(source);
    else if (from)
        z.source_free(from);
    if (to)
        z.source_free(to);
    return out;
}

void Libzip_CopyParts(benchmark::State &state)
{
    const QByteArray &book = workbook(int(state.range(0)));
    QString error;
    const TZipLibrary *z = zipLibrary(error);
    if (!z) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    std::optional<QByteArray> copy = copyParts(*z, book);
    for (auto _ : state) {
        const bench::Stopwatch watch;
        copy = copyParts(*z, book);
        bench::record(state, "copy_" + std::to_string(state.range(0)), watch);
        if (!copy) {
            state.SkipWithError("libzip did not copy the parts");
            return;
        }
        benchmark::DoNotOptimize(copy->size());
        if (!partsKept(*copy, book, false)) {
            state.SkipWithError("libzip's copy lost a part");
            return;
        }
    }
}
BENCHMARK(Libzip_CopyParts)
    ->Arg(2)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::rounds(3));

} // namespace

int main(int argc, char **argv)
{
    const int result = bench::runBenchmarks<QCoreApplication>(argc, argv);
    bench::printMeanRatio("a sheet into a workbook with 2 big parts", "put_2", "copy_2", "libzip's copy");
    bench::printMeanRatio("a sheet into a workbook with 8 big parts", "put_8", "copy_8", "libzip's copy");
    return result;
}
