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
#include <functional>
#include <map>
#include <optional>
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
    // Empty again, for another sequence.
    void reset()
    {
        m_hash.reset();
        m_pending.clear();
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

// Runs `check` with the timer paused, and starts the timer again only when
// it passed: a benchmark stopped with an error (SkipWithError) may not
// touch its timer again, and its rounds end.
//   if (!bench::whilePaused(state, [&] { return same(result()); })) break;
template <class Check>
bool whilePaused(benchmark::State &state, Check check)
{
    state.PauseTiming();
    const bool passed = check();
    if (passed)
        state.ResumeTiming();
    return passed;
}

// Every timed round's result of a side held to the pair's: the first round
// leaves its result under the work's name (or meets the one the partner
// left), and each round after it must give the same; a round whose result
// differs stops the benchmark with the error sameResult gives. A round's
// result is taken where it costs the timing nothing: after the side's own
// stopwatch, with the timer paused, or, for a plain number, in place.
class EveryRound {
public:
    EveryRound(benchmark::State &state, std::string work, std::string side)
        : m_state(state), m_work(std::move(work)), m_side(std::move(side))
    {
    }
    // False, with the benchmark stopped, when the round's result differs.
    bool operator()(const QByteArray &result)
    {
        if (m_held && result == m_first)
            return true;
        if (!sameResult(m_state, m_work, m_side, result))
            return false;
        m_first = result;
        m_held = true;
        return true;
    }
    bool operator()(const QString &result) { return (*this)(result.toUtf8()); }
    bool operator()(qint64 result) { return (*this)(QByteArray::number(result)); }

private:
    benchmark::State &m_state;
    std::string m_work;
    std::string m_side;
    QByteArray m_first;
    bool m_held = false;
};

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

// Every timed round's result of a side whose rounds take too little time
// to stop the clock for each: each round writes its result into the next
// of a few slots (which stay in the cache, as one buffer would), and once
// all are filled, and after the last round, the clock stops and every
// slot is held to the pair's through `same`, an EveryRound. Use:
//   bench::RoundSlots<Result> rounds(state, same, digestOf);
//   for (auto _ : state) { work(rounds.next()); if (!rounds.filled()) break; }
//   rounds.finish();
template <class Result, std::size_t Slots = 64>
class RoundSlots {
public:
    using DigestOf = std::function<QByteArray(const Result &)>;
    RoundSlots(benchmark::State &state, EveryRound &same, DigestOf digestOf, Result blank = Result{})
        : m_state(state), m_same(same), m_digestOf(std::move(digestOf)), m_blank(blank), m_slots(Slots, blank)
    {
    }
    // The slot the round writes its result into.
    Result &next() { return m_slots[m_used++]; }
    // After the round: false when a slot checked here differs.
    bool filled()
    {
        if (m_used < Slots)
            return true;
        return whilePaused(m_state, [this] { return check(); });
    }
    // After the rounds: the slots the last rounds wrote.
    bool finish() { return check(); }

private:
    // Each slot checked is made blank again, so that a round that wrote
    // nothing leaves no earlier round's result to pass for its own.
    bool check()
    {
        bool same = true;
        for (std::size_t i = 0; i < m_used; ++i) {
            same = same && m_same(m_digestOf(m_slots[i]));
            m_slots[i] = m_blank;
        }
        m_used = 0;
        return same;
    }

    benchmark::State &m_state;
    EveryRound &m_same;
    DigestOf m_digestOf;
    Result m_blank;
    std::vector<Result> m_slots;
    std::size_t m_used = 0;
};

// Every timed round's result of a side where the result is large: the first
// round's digest held to the pair's, each later round's result to the
// first's, as a value (a side gives the same every time, and comparing two
// values is cheaper than digesting each). Called with the timer paused.
template <class Result>
class EveryRoundAsFirst {
public:
    using DigestOf = std::function<QByteArray(const Result &)>;
    EveryRoundAsFirst(benchmark::State &state, std::string work, std::string side, DigestOf digestOf)
        : m_state(state), m_work(std::move(work)), m_side(std::move(side)), m_digestOf(std::move(digestOf))
    {
    }
    // False, with the benchmark stopped, when the round's result differs.
    bool operator()(const Result &result)
    {
        if (m_first) {
            if (result == *m_first)
                return true;
            const std::string why = m_work + ": a round of " + m_side + " gave otherwise than its first";
            m_state.SkipWithError(why.c_str());
            return false;
        }
        m_first = result;
        return sameResult(m_state, m_work, m_side, m_digestOf(result));
    }

private:
    benchmark::State &m_state;
    std::string m_work;
    std::string m_side;
    DigestOf m_digestOf;
    std::optional<Result> m_first;
};

// Every timed round's drawing of a side: the first round's held to the
// pair's as sameDrawing holds it, each later round's to the first, pixel for
// pixel (a side draws alike every time). Called with the timer paused.
class EveryRoundDrawing {
public:
    EveryRoundDrawing(benchmark::State &state, std::string work, std::string side, int cells, int tolerance)
        : m_state(state), m_work(std::move(work)), m_side(std::move(side)), m_cells(cells), m_tolerance(tolerance)
    {
    }
    // False, with the benchmark stopped, when the round's drawing differs.
    bool operator()(const QImage &image)
    {
        if (!m_first.isNull()) {
            if (image == m_first)
                return true;
            const std::string why = m_work + ": a round of " + m_side + " drew otherwise than its first";
            m_state.SkipWithError(why.c_str());
            return false;
        }
        if (!sameDrawing(m_state, m_work, m_side, image, m_cells, m_tolerance))
            return false;
        m_first = image.copy();
        return true;
    }

private:
    benchmark::State &m_state;
    std::string m_work;
    std::string m_side;
    int m_cells;
    int m_tolerance;
    QImage m_first;
};

} // namespace bench
