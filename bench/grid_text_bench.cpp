// The grid's text helpers beside the Qt routine that does the same job, in
// the same run: number texts against QLocale::toDouble, short dates against
// QDate::fromString, filter patterns against a precompiled
// QRegularExpression, HTML escaping against QString::toHtmlEscaped with
// the named characters put in after it (the same text, checked). Each side
// leaves the results of its last round (a number's value, a date's day,
// whether a value matches), and a side whose results differ from its
// partner's stops with an error. Compare the items/s of each pair.
// pair: NumberCleanAndClassify vs NumberQLocaleToDouble
// pair: DateParseDMY vs DateQDateFromString
// pair: FilterSimplePattern vs FilterSimpleRegularExpression
// pair: FilterPathologicalPattern vs FilterPathologicalRegularExpression
// pair: EscapeHtml/1048576 vs EscapeQStringToHtmlEscaped/1048576
// pair: EscapeHtml/2097152 vs EscapeQStringToHtmlEscaped/2097152
#include "support/PairCheck.h"
#include "support/Smoke.h"

#include "controls/base/DateText.h"
#include "controls/base/FilterCondition.h"
#include "controls/base/HtmlText.h"
#include "controls/base/NumberText.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

using namespace controls;

constexpr int kTexts = 1000;
const int kRounds = bench::rounds(1000); // 1M calls per iteration
// The sizes of the HTML texts in bytes, the second twice the first.
const int kHtmlBytes = bench::sized(1 << 20, 1 << 14);

const QStringList &numberTexts()
{
    static const QStringList texts = [] {
        QStringList list;
        for (int i = 0; i < kTexts; ++i)
            list += QLocale(QLocale::German).toString((i * 7919 % 100000) * 1.25 - 3000.5, 'f', 2);
        return list;
    }();
    return texts;
}

const QStringList &dateTexts()
{
    static const QStringList texts = [] {
        QStringList list;
        for (int i = 0; i < kTexts; ++i)
            list += QDate(2000, 1, 1).addDays(i * 13).toString(QStringLiteral("dd.MM.yyyy"));
        return list;
    }();
    return texts;
}

const QStringList &filterValues()
{
    static const QStringList texts = [] {
        QStringList list;
        for (int i = 0; i < kTexts; ++i) {
            QString value = QString(20 + i % 20, u'a');
            if (i % 3 == 0)
                value += u'b';
            if (i % 5 == 0)
                value.prepend(QStringLiteral("abc"));
            list += value;
        }
        return list;
    }();
    return texts;
}

// Every text, `rounds` times an iteration. The results of each iteration's
// last pass, each told as a text with the timer paused (a number's value,
// "no" for a text that is none; a date's Julian day; whether a value
// matches), are held to the pair's.
template <class Call, class Tell>
void overTexts(benchmark::State &state, const char *work, const char *side, const QStringList &texts, Call call,
               Tell tell, int rounds = kRounds)
{
    using Result = decltype(call(texts.front()));
    std::vector<Result> results(std::size_t(texts.size()));
    bench::EveryRound same(state, work, side);
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            const bool last = round == rounds - 1;
            for (qsizetype i = 0; i < texts.size(); ++i) {
                Result result = call(texts[i]);
                benchmark::DoNotOptimize(result);
                if (last)
                    results[std::size_t(i)] = std::move(result);
            }
        }
        state.PauseTiming();
        bench::Digest digest;
        for (const Result &result : results)
            digest.add(tell(result));
        const bool told = same(digest.result());
        if (!told)
            break;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rounds * texts.size());
}

QString told(bool value) { return QString::number(int(value)); }

QString numberResult(bool ok, double value) { return ok ? QString::number(value, 'g', 17) : QStringLiteral("no"); }

void NumberCleanAndClassify(benchmark::State &state)
{
    const TFormatSettings fs = TFormatSettings::fromLocale(QLocale(QLocale::German));
    overTexts(
        state, "number", "ours", numberTexts(),
        [&fs](const QString &text) {
            return std::pair{ClassifyNumberText(text, fs), CleanNumericText(text, fs)};
        },
        [](const std::pair<int, QString> &r) {
            return numberResult(r.first != ntOther, parsePlainNumber(r.second).value_or(0));
        });
}
BENCHMARK(NumberCleanAndClassify)->Unit(benchmark::kMillisecond)->Iterations(1);

void NumberQLocaleToDouble(benchmark::State &state)
{
    const QLocale locale(QLocale::German);
    overTexts(
        state, "number", "QLocale", numberTexts(),
        [&locale](const QString &text) {
            bool ok = false;
            const double value = locale.toDouble(text, &ok);
            return std::pair{ok, value};
        },
        [](const std::pair<bool, double> &r) { return numberResult(r.first, r.second); });
}
BENCHMARK(NumberQLocaleToDouble)->Unit(benchmark::kMillisecond)->Iterations(1);

void DateParseDMY(benchmark::State &state)
{
    overTexts(
        state, "date", "ours", dateTexts(), [](const QString &text) { return ParseDateDMY(text); },
        [](TDateTime d) { return QString::number(dateOf(d).toJulianDay()); });
}
BENCHMARK(DateParseDMY)->Unit(benchmark::kMillisecond)->Iterations(1);

void DateQDateFromString(benchmark::State &state)
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    overTexts(
        state, "date", "QDate", dateTexts(),
        [&format](const QString &text) { return QDate::fromString(text, format).toJulianDay(); },
        [](qint64 day) { return QString::number(day); });
}
BENCHMARK(DateQDateFromString)->Unit(benchmark::kMillisecond)->Iterations(1);

void FilterSimplePattern(benchmark::State &state)
{
    const QString condition = QStringLiteral("abc*");
    overTexts(
        state, "simple filter", "ours", filterValues(),
        [&condition](const QString &value) { return MatchFilterCondition(condition, value, true); }, told);
}
BENCHMARK(FilterSimplePattern)->Unit(benchmark::kMillisecond)->Iterations(1);

void FilterPathologicalPattern(benchmark::State &state)
{
    const QString condition = QStringLiteral("*a*a*a*a*a*b");
    overTexts(
        state, "pathological filter", "ours", filterValues(),
        [&condition](const QString &value) { return MatchFilterCondition(condition, value, true); }, told);
}
BENCHMARK(FilterPathologicalPattern)->Unit(benchmark::kMillisecond)->Iterations(1);

void FilterSimpleRegularExpression(benchmark::State &state)
{
    QRegularExpression expression(QStringLiteral("^abc.*$"));
    expression.optimize();
    overTexts(
        state, "simple filter", "QRegularExpression", filterValues(),
        [&expression](const QString &value) { return expression.match(value).hasMatch(); }, told);
}
BENCHMARK(FilterSimpleRegularExpression)->Unit(benchmark::kMillisecond)->Iterations(1);

// The expression backtracks through every split of the value: one round
// of the values takes as long as the filter's million matches.
void FilterPathologicalRegularExpression(benchmark::State &state)
{
    QRegularExpression expression(QStringLiteral("^.*a.*a.*a.*a.*a.*b$"));
    expression.optimize();
    overTexts(
        state, "pathological filter", "QRegularExpression", filterValues(),
        [&expression](const QString &value) { return expression.match(value).hasMatch(); }, told, 1);
}
BENCHMARK(FilterPathologicalRegularExpression)->Unit(benchmark::kMillisecond)->Iterations(1);

QString htmlText(qsizetype bytes)
{
    const QString piece = QStringLiteral(u"Caf\u00E9 <b>\"cr\u00E8me\"</b> & 5 > 3 \u20AC; ");
    QString text;
    text.reserve(bytes / 2 + piece.size());
    while (text.size() * 2 < bytes)
        text += piece;
    return text;
}

// An escaped text as the pair compares it.
QByteArray escapedDigest(const QString &escaped) { return bench::Digest().add(escaped).result(); }

void EscapeHtml(benchmark::State &state)
{
    const QString text = htmlText(state.range(0));
    bench::EveryRoundAsFirst<QString> same(state, "escape " + std::to_string(state.range(0)), "ours", escapedDigest);
    for (auto _ : state) {
        const QString escaped = EscapeHtmlText(text, true);
        benchmark::DoNotOptimize(escaped.size());
        state.PauseTiming();
        const bool kept = same(escaped);
        if (!kept)
            break;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(EscapeHtml)->Arg(kHtmlBytes)->Arg(2 * kHtmlBytes)->Unit(benchmark::kMillisecond);

void UnescapeHtml(benchmark::State &state)
{
    const QString text = EscapeHtmlText(htmlText(state.range(0)), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(UnescapeHtmlText(text, true).size());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(UnescapeHtml)->Arg(kHtmlBytes)->Arg(2 * kHtmlBytes)->Unit(benchmark::kMillisecond);

// Qt's escaper of the four markup characters, then each named character
// of the table put in by QString::replace: the same text as ours, which
// is checked.
QString peerEscaped(const QString &text)
{
    QString escaped = text.toHtmlEscaped();
    for (const THtmlEntity &entity : HtmlEntityTable().first(kEscapedEntityRows))
        escaped.replace(QChar(entity.character), QString::fromUtf16(entity.name));
    return escaped;
}

void EscapeQStringToHtmlEscaped(benchmark::State &state)
{
    const QString text = htmlText(state.range(0));
    bench::EveryRoundAsFirst<QString> same(state, "escape " + std::to_string(state.range(0)), "QString", escapedDigest);
    for (auto _ : state) {
        const QString escaped = peerEscaped(text);
        benchmark::DoNotOptimize(escaped.size());
        state.PauseTiming();
        const bool kept = same(escaped);
        if (!kept)
            break;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(EscapeQStringToHtmlEscaped)->Arg(kHtmlBytes)->Arg(2 * kHtmlBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
