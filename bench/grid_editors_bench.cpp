// Each in-place editor of the grids created, shown, painted once and
// destroyed, as the grid does every time a cell goes into editing, 10,000
// times; the Qt widget that does the same job runs beside it. The unit
// editor (a value, its unit painted after it, and a button that offers the
// units) has as its peer a QLineEdit holding the value with a QLabel for
// the unit and a QToolButton at its right end, the text kept clear of both,
// and the list of units kept beside it. The combo box is the grid's flat
// one, in its parent's colour; its peer a stock QComboBox made as Qt's item
// views make a combo editor (frameless, the palette it inherits), whose
// style may copy a picture it drew once: a peer is never given work a Qt
// program would not do. The date-time picker
// (a date and its time part) has as its peer a QDateTimeEdit showing the
// same date and time of day in the same fields, the grid's date picker a
// QDateEdit showing its date; before the rounds each peer is checked to
// show what ours shows, and stops with an error where it does not. Every
// side leaves what its last editor showed when it was painted (its text and
// value, the combo box's items, the unit editor's value, unit and units,
// the check box's state), and a side that showed other than its partner
// stops with an error.
//
// pair: BM_TEsgSpinEdit/iterations:10000 vs BM_QSpinBox/iterations:10000 goal <= 1.5
// pair: BM_TEsgComboBox/iterations:10000 vs BM_QComboBox/iterations:10000 goal <= 1.5
// pair: BM_TExDateTimePicker/iterations:10000 vs BM_QDateTimeEdit/iterations:10000 goal <= 1.2
// pair: BM_TEsgDateTimePicker/iterations:10000 vs BM_QDateEdit/iterations:10000 goal <= 1.5
// pair: BM_TEsgUnitEditBtn/iterations:10000 vs BM_QLineEditUnitButton/iterations:10000 goal <= 2
// pair: BM_TExCheckBox/iterations:10000 vs BM_QCheckBox/iterations:10000 goal <= 1.5
#include "support/PairCheck.h"
#include "support/Smoke.h"
#include "support/TimesReporter.h"

#include "controls/base/editors/EditButton.h"
#include "controls/base/editors/EsgCombo.h"
#include "controls/base/editors/ExCheckBox.h"
#include "controls/base/editors/ExDateTimePicker.h"
#include "controls/base/editors/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

namespace {

const int Rounds = bench::rounds(10000);

// The grid's window, shown once; the editor appears on it over a cell.
// It must go before the application does.
std::unique_ptr<QWidget> &gridWindowSlot()
{
    static std::unique_ptr<QWidget> window;
    return window;
}

QWidget &gridWindow()
{
    std::unique_ptr<QWidget> &window = gridWindowSlot();
    if (!window) {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        window->show();
        QApplication::processEvents();
    }
    return *window;
}

// Each round makes, shows, paints and frees an editor; what each showed
// once painted, read with the timer paused, is held to the pair's.
template <typename Editor, typename Setup, typename Shown>
void editorRounds(benchmark::State &state, const char *work, const char *side, Setup setup, Shown shown)
{
    QWidget &window = gridWindow();
    bench::EveryRound same(state, work, side);
    for (auto _ : state) {
        auto *editor = new Editor(&window);
        setup(*editor);
        editor->setGeometry(40, 40, 120, 22);
        editor->show();
        editor->repaint();
        state.PauseTiming();
        if (!same(shown(*editor))) {
            delete editor;
            break;
        }
        state.ResumeTiming();
        delete editor;
    }
}

// A spin box's text and value.
QString spinShown(const QString &text, int value) { return text + u'|' + QString::number(value); }

void BM_TEsgSpinEdit(benchmark::State &state)
{
    editorRounds<controls::TEsgSpinEdit>(
        state, "spin", "ours", [](controls::TEsgSpinEdit &e) { e.setValue(42); },
        [](const controls::TEsgSpinEdit &e) { return spinShown(e.text(), e.Value()); });
}
void BM_QSpinBox(benchmark::State &state)
{
    editorRounds<QSpinBox>(
        state, "spin", "QSpinBox", [](QSpinBox &e) { e.setValue(42); },
        [](const QSpinBox &e) { return spinShown(e.text(), e.value()); });
}

// A combo box's current text and its items.
QString comboShown(const QComboBox &e)
{
    QStringList shown{e.currentText()};
    for (int i = 0; i < e.count(); ++i)
        shown << e.itemText(i);
    return shown.join(u'|');
}

void BM_TEsgComboBox(benchmark::State &state)
{
    editorRounds<controls::TEsgComboBox>(
        state, "combo", "ours",
        [](controls::TEsgComboBox &e) {
            e.addItems({"kWh", "MWh", "GJ"});
            e.setFlat(true);
        },
        comboShown);
}
void BM_QComboBox(benchmark::State &state)
{
    editorRounds<QComboBox>(
        state, "combo", "QComboBox",
        [](QComboBox &e) {
            // As Qt's item views make a combo editor (QItemEditorFactory):
            // frameless, in the palette it inherits.
            e.setFrame(false);
            e.addItems({"kWh", "MWh", "GJ"});
        },
        comboShown);
}

// Day 45000.5 of the day count: noon on 15 March 2023.
const QDateTime kShownDateTime(QDate(2023, 3, 15), QTime(12, 0), Qt::UTC);

// The fields ours shows: its date's, then its time part's.
QString shownFormat(const controls::TExDateTimePicker &picker)
{
    const controls::TCustomDateTimePicker *part = picker.TimePicker();
    return part ? picker.displayFormat() + u' ' + part->displayFormat() : picker.displayFormat();
}

QString shownText(const controls::TExDateTimePicker &picker)
{
    const controls::TCustomDateTimePicker *part = picker.TimePicker();
    return part ? picker.text() + u' ' + part->text() : picker.text();
}

// What a date editor shows: its text and its value.
QString dateShown(const QString &text, const QDateTime &value) { return text + u'|' + value.toString(Qt::ISODate); }

void BM_TExDateTimePicker(benchmark::State &state)
{
    editorRounds<controls::TExDateTimePicker>(
        state, "date-time", "ours", [](controls::TExDateTimePicker &e) { e.SetDateTime(45000.5); },
        [](const controls::TExDateTimePicker &e) {
            return dateShown(shownText(e), controls::toQDateTime(e.DateTime()));
        });
}
void BM_TEsgDateTimePicker(benchmark::State &state)
{
    editorRounds<controls::TEsgDateTimePicker>(
        state, "date", "ours", [](controls::TEsgDateTimePicker &e) { e.setPlatformDateTime(45000.5); },
        [](const controls::TEsgDateTimePicker &e) {
            return dateShown(e.text(), QDateTime(controls::toQDateTime(e.PlatformDateTime()).date(), QTime(), Qt::UTC));
        });
}
// A peer that shows something else than ours stops its benchmark.
template <typename Ours, typename Peer>
bool sameShown(benchmark::State &state, const Ours &ours, const Peer &peer)
{
    if (ours.first == peer.first && ours.second == peer.second)
        return true;
    const QString why =
        QStringLiteral("the peer shows \"%1\" (%2), ours \"%3\" (%4)")
            .arg(peer.first, peer.second.toString(Qt::ISODate), ours.first, ours.second.toString(Qt::ISODate));
    state.SkipWithError(qPrintable(why));
    return false;
}

void BM_QDateTimeEdit(benchmark::State &state)
{
    QString format;
    {
        controls::TExDateTimePicker picker(&gridWindow());
        picker.SetDateTime(45000.5);
        format = shownFormat(picker);
        QDateTimeEdit peer(&gridWindow());
        peer.setDisplayFormat(format);
        peer.setDateTime(kShownDateTime);
        if (!sameShown(state, std::pair{shownText(picker), controls::toQDateTime(picker.DateTime())},
                       std::pair{peer.text(), QDateTime(peer.date(), peer.time(), Qt::UTC)}))
            return;
    }
    editorRounds<QDateTimeEdit>(
        state, "date-time", "QDateTimeEdit",
        [&](QDateTimeEdit &e) {
            e.setDisplayFormat(format);
            e.setDateTime(kShownDateTime);
        },
        [](const QDateTimeEdit &e) { return dateShown(e.text(), QDateTime(e.date(), e.time(), Qt::UTC)); });
}

void BM_QDateEdit(benchmark::State &state)
{
    QString format;
    {
        controls::TEsgDateTimePicker picker(&gridWindow());
        picker.setPlatformDateTime(45000.5);
        format = picker.displayFormat();
        QDateEdit peer(&gridWindow());
        peer.setDisplayFormat(format);
        peer.setDate(kShownDateTime.date());
        if (!sameShown(state, std::pair{picker.text(), controls::toQDateTime(picker.PlatformDateTime()).date()},
                       std::pair{peer.text(), peer.date()}))
            return;
    }
    editorRounds<QDateEdit>(
        state, "date", "QDateEdit",
        [&](QDateEdit &e) {
            e.setDisplayFormat(format);
            e.setDate(kShownDateTime.date());
        },
        [](const QDateEdit &e) { return dateShown(e.text(), QDateTime(e.date(), QTime(), Qt::UTC)); });
}

void BM_TEsgUnitEditBtn(benchmark::State &state)
{
    editorRounds<controls::TEsgUnitEditBtn>(
        state, "unit", "ours",
        [](controls::TEsgUnitEditBtn &e) {
            e.setUnits({"kWh", "MWh"});
            e.setTextAndUnit("12.5kWh");
        },
        [](const controls::TEsgUnitEditBtn &e) {
            return QStringList{e.text(), e.UnitID(), e.Units().join(u',')}.join(u'|');
        });
}
// A value with a unit part and a button, from Qt's widgets.
class UnitLineEdit : public QLineEdit {
public:
    explicit UnitLineEdit(QWidget *parent)
        : QLineEdit(parent), m_unit(new QLabel(this)), m_button(new QToolButton(this))
    {
        m_button->setText(QStringLiteral("..."));
        m_button->setCursor(Qt::ArrowCursor);
    }
    void setUnits(const QStringList &units) { m_units = units; }
    QString unit() const { return m_unit->text(); }
    const QStringList &units() const { return m_units; }
    // Splits "12.5kWh" at the unit of the list that ends it.
    void setTextAndUnit(const QString &value)
    {
        for (const QString &unit : m_units)
            if (value.endsWith(unit)) {
                setText(value.chopped(unit.size()));
                m_unit->setText(unit);
                return;
            }
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLineEdit::resizeEvent(event);
        const int button = height();
        const int unit = 20;
        m_button->setGeometry(width() - button, 0, button, height());
        m_unit->setGeometry(width() - button - unit, 0, unit, height());
        setTextMargins(0, 0, button + unit, 0);
    }

private:
    QLabel *m_unit;
    QToolButton *m_button;
    QStringList m_units;
};

void BM_QLineEditUnitButton(benchmark::State &state)
{
    editorRounds<UnitLineEdit>(
        state, "unit", "QLineEdit",
        [](UnitLineEdit &e) {
            e.setUnits({"kWh", "MWh"});
            e.setTextAndUnit("12.5kWh");
        },
        [](const UnitLineEdit &e) {
            return QStringList{e.text(), e.unit(), e.units().join(u',')}.join(u'|');
        });
}

// A check box's state and caption.
QString checkShown(bool checked, const QString &caption) { return QString::number(int(checked)) + u'|' + caption; }

void BM_TExCheckBox(benchmark::State &state)
{
    editorRounds<controls::TExCheckBox>(
        state, "check", "ours",
        [](controls::TExCheckBox &e) {
            e.setCaption(QStringLiteral("Read"));
            e.setChecked(true);
        },
        [](const controls::TExCheckBox &e) { return checkShown(e.Checked(), e.Caption()); });
}
void BM_QCheckBox(benchmark::State &state)
{
    editorRounds<QCheckBox>(
        state, "check", "QCheckBox",
        [](QCheckBox &e) {
            e.setText(QStringLiteral("Read"));
            e.setChecked(true);
        },
        [](const QCheckBox &e) { return checkShown(e.isChecked(), e.text()); });
}

BENCHMARK(BM_TEsgSpinEdit)->Iterations(Rounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QSpinBox)->Iterations(Rounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TEsgComboBox)->Iterations(Rounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QComboBox)->Iterations(Rounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TExDateTimePicker)->Iterations(Rounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TEsgDateTimePicker)->Iterations(Rounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QDateTimeEdit)->Iterations(Rounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QDateEdit)->Iterations(Rounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TEsgUnitEditBtn)->Iterations(Rounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QLineEditUnitButton)->Iterations(Rounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TExCheckBox)->Iterations(Rounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QCheckBox)->Iterations(Rounds)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::TimesReporter reporter(bench::TimesReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("spin edit / QSpinBox", "BM_TEsgSpinEdit", "BM_QSpinBox");
    reporter.printRatio("combo / QComboBox", "BM_TEsgComboBox", "BM_QComboBox");
    reporter.printRatio("date-time picker / QDateTimeEdit", "BM_TExDateTimePicker", "BM_QDateTimeEdit");
    reporter.printRatio("grid date picker / QDateEdit", "BM_TEsgDateTimePicker", "BM_QDateEdit");
    reporter.printRatio("unit editor / QLineEdit with unit label and tool button", "BM_TEsgUnitEditBtn",
                        "BM_QLineEditUnitButton");
    reporter.printRatio("check box / QCheckBox", "BM_TExCheckBox", "BM_QCheckBox");
    benchmark::Shutdown();
    gridWindowSlot().reset();
    return 0;
}
