// The typed edit's numbers, a million each: the text SetFloatValue shows
// ("%.2f"), the value GetFloatValue reads and the money regrouping, beside
// QLocale::toString and QLocale::toDouble doing the same work (the
// English locale, without group separators where ours writes none). Each
// side keeps its million results and leaves their digest, and a side whose
// results differ from its partner's stops with an error. The ratios of ours
// to Qt's are printed at the end.
// pair: Ours_SetFloatValue vs Qt_ToString
// pair: Ours_GetFloatValue vs Qt_ToDouble
// pair: Ours_FormatMoneyText vs Qt_GroupedToString
#include "controls/dropdown/core/NumberRules.h"
#include "support/PairCheck.h"
#include "support/Smoke.h"
#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLocale>

#include <type_traits>
#include <vector>

namespace {

using namespace controls;

const int Runs = bench::sized(1000000, 1000);

TFormatSettings pointLocale()
{
    TFormatSettings fs;
    fs.DecimalSeparator = u'.';
    fs.ThousandSeparator = u',';
    return fs;
}

double valueOf(int i) { return 1234.5 + i * 0.25; }

// Each side keeps every result of its timed round, in slots made before it,
// and leaves their digest after the round, with the timer paused.
template <typename Result, typename Work>
void keepResults(benchmark::State &state, const char *work, const char *side, Work step)
{
    std::vector<Result> results(std::size_t(Runs), Result{});
    bench::EveryRound same(state, work, side);
    for (auto _ : state) {
        for (int i = 0; i < Runs; ++i)
            results[std::size_t(i)] = step(i);
        state.PauseTiming();
        bench::Digest digest;
        for (Result &r : results) {
            if constexpr (std::is_same_v<Result, double>)
                digest.add(QString::number(r, 'g', 17));
            else
                digest.add(r);
            r = Result{};
        }
        const bool kept = same(digest.result());
        if (!kept)
            break;
        state.ResumeTiming();
    }
}

void Ours_SetFloatValue(benchmark::State &state)
{
    const TFormatSettings fs = pointLocale();
    TEditTypeSettings settings;
    settings.EditType = etFloat;
    settings.Precision = 2;
    keepResults<QString>(state, "float text", "ours",
                         [&](int i) { return FloatValueText(valueOf(i), settings, fs).value_or(QString()); });
}

void Qt_ToString(benchmark::State &state)
{
    QLocale locale(QLocale::English);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    keepResults<QString>(state, "float text", "QLocale", [&](int i) { return locale.toString(valueOf(i), 'f', 2); });
}

void Ours_GetFloatValue(benchmark::State &state)
{
    const TFormatSettings fs = pointLocale();
    TEditTypeSettings settings;
    settings.EditType = etFloat;
    const QString text = QStringLiteral("1234.75");
    keepResults<double>(state, "float value", "ours", [&](int) { return FloatValueOf(text, settings, fs); });
}

void Qt_ToDouble(benchmark::State &state)
{
    const QLocale locale(QLocale::English);
    const QString text = QStringLiteral("1234.75");
    keepResults<double>(state, "float value", "QLocale", [&](int) { return locale.toDouble(text); });
}

void Ours_FormatMoneyText(benchmark::State &state)
{
    const TFormatSettings fs = pointLocale();
    TEditTypeSettings settings;
    settings.EditType = etMoney;
    const TEditState typed{QStringLiteral("1234567.50"), 10, 10, 0};
    keepResults<QString>(state, "money", "ours", [&](int) { return FormatMoneyText(typed, settings, fs).value; });
}

// Qt's grouping of the same amount: read, then written with separators.
void Qt_GroupedToString(benchmark::State &state)
{
    QLocale locale(QLocale::English);
    const QString text = QStringLiteral("1234567.50");
    keepResults<QString>(state, "money", "QLocale",
                         [&](int) { return locale.toString(locale.toDouble(text), 'f', 2); });
}

BENCHMARK(Ours_SetFloatValue)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Qt_ToString)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Ours_GetFloatValue)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Qt_ToDouble)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Ours_FormatMoneyText)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Qt_GroupedToString)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::TimesReporter reporter(bench::TimesReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("SetFloatValue / QLocale::toString", "Ours_SetFloatValue", "Qt_ToString");
    reporter.printRatio("GetFloatValue / QLocale::toDouble", "Ours_GetFloatValue", "Qt_ToDouble");
    reporter.printRatio("FormatMoneyText / QLocale::toDouble+toString", "Ours_FormatMoneyText", "Qt_GroupedToString");
    benchmark::Shutdown();
    return 0;
}
