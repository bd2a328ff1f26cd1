#pragma once
// The two sides of a pair do the same work: each leaves what its timed step
// produced (the result itself, or a digest of it) under the name of the
// work, and every side after the first must leave the same. A side whose
// result differs stops its benchmark with an error, which the table shows
// as a failed check of the pair, whichever side ran first. Repetitions of
// a side are held to the same result as well.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QImage>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace bench {

// A digest of a sequence of texts and numbers; each piece is framed by its
// length, so that "ab" + "c" and "a" + "bc" differ.
class Digest {
public:
    Digest &add(QByteArrayView bytes)
    {
        addNumber(bytes.size());
        m_pending.append(bytes);
        if (m_pending.size() >= kFlushAt)
            flush();
        return *this;
    }
    Digest &add(QStringView text)
    {
        return add(QByteArrayView(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
    }
    Digest &add(const QString &text) { return add(QStringView(text)); }
    Digest &add(const QByteArray &bytes) { return add(QByteArrayView(bytes)); }
    Digest &add(const char *text) { return add(QByteArrayView(text)); }
    Digest &addNumber(qint64 number)
    {
        m_pending.append(reinterpret_cast<const char *>(&number), sizeof number);
        return *this;
    }
    // In hexadecimal.
    QByteArray result()
    {
        flush();
        return m_hash.result().toHex();
    }

private:
    static constexpr qsizetype kFlushAt = 1 << 16;
    void flush()
    {
        m_hash.addData(m_pending);
        m_pending.clear();
    }
    QCryptographicHash m_hash{QCryptographicHash::Md5};
    QByteArray m_pending;
};

// The first result left for each work, and the side that left it.
inline std::map<std::string, std::pair<QByteArray, std::string>> &pairResults()
{
    static std::map<std::string, std::pair<QByteArray, std::string>> results;
    return results;
}

// Leaves the result of the side's timed step under the work's name; false,
// with the benchmark stopped, when it differs from the one left first.
inline bool sameResult(benchmark::State &state, const std::string &work, const std::string &side,
                       const QByteArray &result)
{
    auto &results = pairResults();
    const auto found = results.find(work);
    if (found == results.end()) {
        results.emplace(work, std::pair{result, side});
        return true;
    }
    if (found->second.first == result)
        return true;
    const auto shown = [](const QByteArray &r) { return r.size() > 60 ? r.first(57) + "..." : r; };
    const std::string why = work + ": " + side + " gave \"" + shown(result).toStdString() + "\", "
                            + found->second.second + " \"" + shown(found->second.first).toStdString() + "\"";
    state.SkipWithError(why.c_str());
    return false;
}

inline bool sameResult(benchmark::State &state, const std::string &work, const std::string &side, const QString &result)
{
    return sameResult(state, work, side, result.toUtf8());
}

// The gray of each of cells x cells blocks of an image, the mean of its
// pixels: two drawings of the same thing in slightly different hands
// differ little block by block, where a part drawn or left out by one
// side darkens or lightens its blocks a lot.
inline std::vector<int> blockGrays(const QImage &image, int cells)
{
    std::vector<int> grays(std::size_t(cells) * std::size_t(cells), 0);
    std::vector<int> counts(grays.size(), 0);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const std::size_t block =
                std::size_t(y * cells / rgb.height()) * std::size_t(cells) + std::size_t(x * cells / rgb.width());
            grays[block] += qGray(line[x]);
            ++counts[block];
        }
    }
    for (std::size_t i = 0; i < grays.size(); ++i)
        grays[i] = counts[i] > 0 ? grays[i] / counts[i] : 0;
    return grays;
}

// Leaves the picture the side's timed step drew; false, with the benchmark
// stopped, when a block of it differs from the same block of the one left
// first by more than `tolerance` grays (of 255), or their sizes differ.
inline bool sameDrawing(benchmark::State &state, const std::string &work, const std::string &side, const QImage &image,
                        int cells, int tolerance)
{
    static std::map<std::string, std::tuple<QSize, std::vector<int>, std::string>> drawings;
    const std::vector<int> grays = blockGrays(image, cells);
    const auto found = drawings.find(work);
    if (found == drawings.end()) {
        drawings.emplace(work, std::tuple{image.size(), grays, side});
        return true;
    }
    const auto &[size, first, firstSide] = found->second;
    int worst = size == image.size() ? 0 : 255;
    for (std::size_t i = 0; i < grays.size() && worst <= tolerance; ++i)
        worst = std::max(worst, std::abs(grays[i] - first[i]));
    if (worst <= tolerance)
        return true;
    const std::string why = work + ": " + side + "'s drawing differs from " + firstSide + "'s by "
                            + std::to_string(worst) + " grays in a block";
    state.SkipWithError(why.c_str());
    return false;
}

} // namespace bench
