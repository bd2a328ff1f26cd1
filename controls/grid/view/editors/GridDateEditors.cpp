// The date editors: the date or time picker of date cells (a calendar or
// up-down, moving on to the next field as digits complete one) and the
// combined date-and-time picker; and the grid's date events.
#include "controls/base/FormatSettings.h"
#include "controls/base/editors/EditorDrawing.h"
#include "controls/base/editors/ExDateTimePicker.h"
#include "controls/base/editors/FramedPicker.h"
#include "controls/grid/view/editors/EditorControls.h"
#include "controls/grid/view/editors/SpecialEditor.h"
#include "platform/HandlerGuard.h"
#include "platform/Input.h"
#include "platform/draw/Geometry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <optional>

namespace controls {

namespace {

TDateTime now() { return fromQDateTime(QDateTime::currentDateTime()); }

// A date in the order of the short date format, a two-digit year allowed.
bool readDate(const QString &text, TDateTime &value)
{
    if (ParseLocaleDateTime(text, value) && value > 0)
        return true;
    const bool monthFirst = formatSettings().ShortDateFormat.trimmed().startsWith(u'M', Qt::CaseInsensitive);
    value = monthFirst ? ParseDateMDY(text) : ParseDateDMY(text);
    return value > 0;
}

// The format a cell's date text is written in, so that an edited date goes
// back in it; empty when the text is no date of a known shape.
QString dateFormatOfText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const bool monthFirst = formatSettings().ShortDateFormat.trimmed().startsWith(u'M', Qt::CaseInsensitive);
    QStringList candidates;
    for (const QChar sep : {u'/', u'.', u'-'}) {
        const QString dmy = QStringLiteral("dd%1MM%1yyyy").arg(sep);
        const QString mdy = QStringLiteral("MM%1dd%1yyyy").arg(sep);
        const QString shortDmy = QStringLiteral("d%1M%1yyyy").arg(sep);
        const QString shortMdy = QStringLiteral("M%1d%1yyyy").arg(sep);
        candidates << (monthFirst ? mdy : dmy) << (monthFirst ? shortMdy : shortDmy) << (monthFirst ? dmy : mdy)
                   << (monthFirst ? shortDmy : shortMdy);
    }
    candidates << QStringLiteral("yyyy-MM-dd");
    for (const QString &format : candidates)
        if (QDate::fromString(t, format).isValid())
            return format;
    return {};
}

void sendKey(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// The parts of a value that a typed digit may change, remembered before
// the digit goes in: year, month, day, hour, minute, second, millisecond.
struct TParts {
    int Fy = 0, Fm = 0, Fd = 0, Fth = 0, Ftm = 0, Fts = 0, Ftms = 0;
    static TParts of(TDateTime value)
    {
        const QDateTime dt = toQDateTime(value);
        const QDate d = dt.date();
        const QTime t = dt.time();
        return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
    }
};

// Whether typing moves on to the next field after a digit changed the value
// from before to after: a time when its hour, minute or second changed; a
// date with a format of its own unless the part just changed is the
// format's last; a date in the short format when its day or month changed.
bool movesOn(bool time, const QString &format, const TParts &before, const TParts &after)
{
    if (time)
        return before.Fth != after.Fth || before.Ftm != after.Ftm || before.Fts != after.Fts;
    const bool day = before.Fd != after.Fd;
    const bool month = before.Fm != after.Fm;
    const bool year = before.Fy != after.Fy;
    if (format.isEmpty())
        return day || month;
    const QChar last = format.back().toLower();
    if ((day && last == u'd') || (month && last == u'm') || (year && last == u'y'))
        return false;
    return day || month || year;
}

class TGridDatePicker final : public TEsgDateTimePicker {
public:
    TGridDatePicker(TGridSpecialEditor &editor, QWidget *parent) : TEsgDateTimePicker(parent), m_editor(editor)
    {
        OnChange = [this](QObject *) { platform::guarded([&] { changed(); }); };
    }
    void HandleKeyDown(int &key, Qt::KeyboardModifiers shift) override
    {
        platform::guarded([&] { gridKey(key, shift); });
        if (key != 0)
            TEsgDateTimePicker::HandleKeyDown(key, shift);
    }

protected:
    // A frame of the window colour over the picker's border: the picker
    // lies flat in its cell.
    void PaintPicker(platform::TCanvas &canvas) override
    {
        TEsgDateTimePicker::PaintPicker(canvas);
        const platform::TRect outer = platform::Rect(0, 0, width(), height());
        frameRect(canvas, outer, platform::clWindow);
        frameRect(canvas, platform::Rect(1, 1, width() - 1, height() - 1), platform::clWindow);
    }

    bool event(QEvent *event) override
    {
        if (event->type() == DTPShiftFocus()) {
            platform::guarded([&] { shiftFocus(); });
            return true;
        }
        if (QKeyEvent *key = m_editor.tabForGrid(event)) {
            keyPressEvent(key);
            return true;
        }
        const bool result = TEsgDateTimePicker::event(event);
        watchCalendar();
        return result;
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const QString typed = event->text();
        const bool digit = !typed.isEmpty() && typed.front().isDigit();
        if (digit)
            m_before = TParts::of(PlatformDateTime());
        TEsgDateTimePicker::keyPressEvent(event);
        // The digit is in once its field took it; then the field may be full.
        if (digit && m_editor.isOpen())
            QCoreApplication::postEvent(this, new QEvent(DTPShiftFocus()));
        if (!typed.isEmpty() && m_editor.isOpen()) {
            TExStringGrid &grid = m_editor.grid();
            QChar ch = typed.front();
            if (grid.OnKeyPress)
                platform::guarded([&] { grid.OnKeyPress(&grid, ch); });
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (calendar() != nullptr && watched == calendar()->window()) {
            if (event->type() == QEvent::Show)
                platform::guarded([&] { droppedDown(); });
            else if (event->type() == QEvent::Hide)
                platform::guarded([&] { m_editor.datePickerCloseUp(); });
        }
        return TEsgDateTimePicker::eventFilter(watched, event);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        TEsgDateTimePicker::focusOutEvent(event);
        platform::guarded([&] { m_editor.focusLeft(event->reason()); });
    }

private:
    bool isTime() const { return PlatformKind() == TDateTimeKind::dtkTime; }

    void watchCalendar()
    {
        if (calendar() != nullptr && m_watched != calendar()->window()) {
            m_watched = calendar()->window();
            m_watched->installEventFilter(this);
        }
    }

    void droppedDown() { m_editor.datePickerDropDown(); }

    void changed()
    {
        if (!m_editor.isOpen())
            return;
        m_editor.datePickerChange(text());
    }

    void shiftFocus()
    {
        if (!m_editor.isOpen())
            return;
        if (fieldFull() && movesOn(isTime(), Format(), m_before, TParts::of(PlatformDateTime())))
            QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
    }

    // The field being typed takes no more digits: Qt's picker changes the
    // value with each digit, so "1" of a day is not yet the whole day.
    bool fieldFull() const
    {
        const QString digits = sectionText(currentSection());
        const int n = digits.toInt();
        switch (currentSection()) {
        case QDateTimeEdit::YearSection:
            return digits.size() >= 4;
        case QDateTimeEdit::DaySection:
            return digits.size() >= 2 || n > 3;
        case QDateTimeEdit::MonthSection:
            return digits.size() >= 2 || n > 1;
        case QDateTimeEdit::HourSection:
            return digits.size() >= 2 || n > 2;
        case QDateTimeEdit::MinuteSection:
        case QDateTimeEdit::SecondSection:
            return digits.size() >= 2 || n > 5;
        default:
            return true;
        }
    }

    void gridKey(int &key, Qt::KeyboardModifiers modifiers)
    {
        if (!m_editor.isOpen())
            return;
        const platform::TShiftState shift = platform::shiftState(modifiers);
        const std::uint16_t vk = platform::virtualKey(key);
        switch (vk) {
        case platform::VK_TAB:
        case platform::VK_RETURN:
        case platform::VK_ESCAPE:
        case platform::VK_PRIOR:
        case platform::VK_NEXT:
        case platform::VK_END:
            break;
        default:
            return;
        }
        key = 0;
        // The calendar open keeps the keys the grid would take.
        if (DroppedDown())
            return;
        // Enter finishes the part being typed first.
        if (vk == platform::VK_RETURN)
            sendKey(this, Qt::Key_Right);
        m_editor.endByKey(vk, shift, vk == platform::VK_TAB ? TAfterEdit::Tab : TAfterEdit::DoneReopen);
    }

public:
    // A refused text for correction: the caret at its end, or all of it selected.
    void selectForCorrection(bool caretToEnd)
    {
        if (caretToEnd)
            lineEdit()->end(false);
        else
            selectAll();
        update();
    }
    // Escape: the cell's text read as a time or a date, the current date
    // and time when it reads as none.
    void showCellValue()
    {
        TDateTime value = 0;
        const QString cell = m_editor.grid().CurrentCell();
        if (isTime()) {
            const QTime t = QTime::fromString(cell, Qt::ISODate);
            value = t.isValid() ? joinDayAndTime(wholeDays(PlatformDateTime()), t.msecsSinceStartOfDay() / 86400000.0)
                                : now();
        } else if (!readDate(cell, value)) {
            value = now();
        }
        setPlatformDateTime(value);
    }

private:
    TGridSpecialEditor &m_editor;
    TParts m_before;
    QPointer<QWidget> m_watched;
};

class TGridDateTimePicker final : public TExDateTimePicker {
public:
    TGridDateTimePicker(TGridSpecialEditor &editor, QWidget *parent) : TExDateTimePicker(parent), m_editor(editor)
    {
        OnTimeChange = [this](QObject *) {
            platform::guarded([&] {
                if (m_editor.isOpen())
                    m_editor.dateAndTimePickerChange(DateTime());
            });
        };
    }
    TDateTime OriginalDateTime = 0;

    void HandleKeyDown(int &key, Qt::KeyboardModifiers shift) override
    {
        platform::guarded([&] { gridKey(key, shift); });
        if (key != 0)
            TExDateTimePicker::HandleKeyDown(key, shift);
    }

protected:
    bool event(QEvent *event) override
    {
        if (QKeyEvent *key = m_editor.tabForGrid(event)) {
            keyPressEvent(key);
            return true;
        }
        return TExDateTimePicker::event(event);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        TExDateTimePicker::focusOutEvent(event);
        platform::guarded([&] { m_editor.focusLeft(event->reason()); });
    }

private:
    void gridKey(int &key, Qt::KeyboardModifiers modifiers)
    {
        if (!m_editor.isOpen())
            return;
        const platform::TShiftState shift = platform::shiftState(modifiers);
        switch (key) {
        case Qt::Key_Escape:
            key = 0;
            m_editor.endByKey(platform::VK_ESCAPE, shift, TAfterEdit::Stay);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            key = 0;
            // Enter moves on forward, Shift or not.
            m_editor.endByKey(platform::VK_RETURN, {}, TAfterEdit::Advance);
            return;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (!m_editor.grid().EditorWantsTab())
                return;
            key = 0;
            m_editor.endByKey(platform::VK_TAB, shift, TAfterEdit::TabAdvance);
            return;
        default:
            return;
        }
    }

    TGridSpecialEditor &m_editor;
};

class TDateEditor final : public TGridSpecialEditor {
public:
    explicit TDateEditor(TExStringGrid &grid) : TGridSpecialEditor(grid), m_picker(new TGridDatePicker(*this, &grid)) {}
    QWidget *widget() const override { return m_picker; }

    void open(const TEditorOpening &at) override
    {
        TGridDatePicker &p = *m_picker;
        m_type = at.type;
        m_shown.reset();
        TDateTime value = now();
        if (at.type == edTimeEdit) {
            p.setPlatformKind(TDateTimeKind::dtkTime);
            readCellText(at.text, value);
        } else {
            p.setPlatformKind(TDateTimeKind::dtkDate);
            // The picker shows and gives back the cell's own format, unless
            // the application set one.
            if (p.Format().isEmpty() || p.Format() == m_cellFormat) {
                m_cellFormat = dateFormatOfText(at.text);
                p.setFormat(m_cellFormat);
            }
            if (!at.text.isEmpty() && !readCellText(at.text, value))
                value = now();
            // Outside the limits the owner set, the value goes a day inside them.
            if (p.MaxDate() != 0 && value > p.MaxDate())
                value = p.MaxDate() - 1;
            if (p.MinDate() != 0 && value <= p.MinDate())
                value = p.MinDate() + 1;
            p.setDateMode(at.type == edDateEditUpDown ? TDTDateMode::dmUpDown : TDTDateMode::dmComboBox);
        }
        p.setPlatformDateTime(value);
        p.setGeometry(at.cell);
        p.setColor(at.color);
        p.setEnabled(true);
        p.show();
    }

    void opened(const TEditorOpening &at) override
    {
        if (at.type != edTimeEdit && grid().MouseActions().DirectDateDrop)
            m_picker->DropDown();
    }

    bool takesStartChar() const override { return m_type != edTimeEdit; }

    void revert() override
    {
        m_picker->showCellValue();
        m_shown.reset();
    }

    std::optional<QString> value() const override
    {
        // A text shown for the cell stands until the value changes.
        const bool unchecked = m_type != edTimeEdit && m_picker->ShowCheckbox() && !m_picker->Checked();
        if (!unchecked && m_shown && m_shown->value == m_picker->PlatformDateTime())
            return m_shown->text;
        if (m_type == edTimeEdit)
            return m_picker->text();
        if (m_picker->ShowCheckbox() && !m_picker->Checked())
            return QString();
        // A date goes into the cell in the format it came in, else in the
        // grid's short date format.
        const QDateTime value = toQDateTime(m_picker->PlatformDateTime());
        if (!m_cellFormat.isEmpty() && m_picker->Format() == m_cellFormat)
            return value.toString(m_cellFormat);
        return value.toString(formatSettings().ShortDateFormat);
    }

    void close() override
    {
        m_picker->CloseUp();
        TGridSpecialEditor::close();
    }

    void setColorTones(const TColorTones &tones) override
    {
        setButtonTones(*m_picker, tones);
        m_picker->setBorderColor(tones.Background.BrushColor);
        m_picker->setMetroStyle(true);
    }

protected:
    // The text the check left, as far as a picker can show it.
    void showChecked(const QString &text) override { showCellText(text); }
    void selectRefused(const TEditExit &how) override
    {
        if (how.reason != TEndReason::Key)
            return;
        m_picker->selectForCorrection(how.tab());
    }

private:
    static TFormatSettings timeReading()
    {
        TFormatSettings fs = formatSettings();
        fs.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
        fs.DateSeparator = u'/';
        return fs;
    }

    // A cell's text as a time or date of this cell: in the cell's format,
    // through OnCustomStrToDate, or in the short date order.
    bool readCellText(const QString &text, TDateTime &value) const
    {
        if (text.isEmpty())
            return false;
        if (m_type == edTimeEdit) {
            TDateTime t = 0;
            if (!ParseLocaleDateTime(QStringLiteral("01/01/2000 ") + text, t, timeReading()))
                return false;
            value = t;
            return true;
        }
        TExStringGrid &g = grid();
        if (g.OnCustomStrToDate) {
            TDateTime d = now();
            g.OnCustomStrToDate(&g, text, d);
            value = d;
            return true;
        }
        const QDate inFormat = m_cellFormat.isEmpty() ? QDate() : QDate::fromString(text.trimmed(), m_cellFormat);
        if (inFormat.isValid()) {
            value = fromQDateTime(QDateTime(inFormat, QTime(0, 0)));
            return true;
        }
        TDateTime d = now();
        if (!readDate(text, d))
            return false;
        value = d;
        return true;
    }

    bool showCellText(const QString &text)
    {
        TDateTime value = 0;
        if (!readCellText(text, value))
            return false;
        m_picker->setPlatformDateTime(value);
        m_shown = TShownText{m_picker->PlatformDateTime(), text};
        return true;
    }

    struct TShownText {
        TDateTime value = 0;
        QString text;
    };
    QPointer<TGridDatePicker> m_picker;
    TEditorType m_type = edDateEdit;
    QString m_cellFormat;
    std::optional<TShownText> m_shown;
};

class TDateTimeEditor final : public TGridSpecialEditor {
public:
    explicit TDateTimeEditor(TExStringGrid &grid)
        : TGridSpecialEditor(grid), m_picker(new TGridDateTimePicker(*this, &grid))
    {
        // The time moves on to its next field as the digits typed complete one.
        m_picker->setAutoTab(true);
        // The picker's own height until a taller cell raises it.
        m_picker->resize(m_picker->sizeHint());
    }
    QWidget *widget() const override { return m_picker; }
    bool handedOut() const override { return false; }

    void open(const TEditorOpening &at) override
    {
        TGridDateTimePicker &p = *m_picker;
        TDateTime value = now();
        if (!at.text.isEmpty() && !readDate(at.text, value))
            value = now();
        p.OriginalDateTime = value;
        p.setKind(TExDateTimeKind::dkDateTime);
        p.SetDateTime(value);
        p.setBorderStyle(TBorderStyle::bsNone);
        // The picker keeps its own height where that is above the cell's.
        p.setGeometry(at.cell.x(), at.cell.y(), at.cell.width(), std::max(p.height(), at.cell.height()));
        p.setColor(at.color);
        p.setEnabled(true);
        p.show();
    }

    bool takesStartChar() const override { return false; }

    // Escape: the date and time the editor opened with.
    void revert() override { m_picker->SetDateTime(m_picker->OriginalDateTime); }

    std::optional<QString> value() const override
    {
        if (m_picker->ShowCheckbox() && !m_picker->Checked())
            return QString();
        const TFormatSettings &fs = formatSettings();
        const QString time = QStringLiteral("hh") + fs.TimeSeparator + QStringLiteral("mm");
        return toQDateTime(m_picker->DateTime()).toString(fs.ShortDateFormat + u' ' + time);
    }

    void setColorTones(const TColorTones &tones) override { setButtonTones(*m_picker, tones); }

private:
    QPointer<TGridDateTimePicker> m_picker;
};

} // namespace

void TExStringGrid::DatePickerCloseUp()
{
    if (OnDatePickerCloseUp)
        OnDatePickerCloseUp(this, Row(), Col());
    if (m_mouseActions.DirectDateClose)
        editSession().end({TEndReason::Chosen});
}

void TExStringGrid::DatePickerDropDown()
{
    if (OnDatePickerDropDown)
        OnDatePickerDropDown(this, Row(), Col());
}

void TExStringGrid::DatePickerChange(const QString &Value)
{
    if (OnEditChange)
        OnEditChange(this, Col(), Row(), Value);
}

void TExStringGrid::DateAndTimePickerChange(double ADateTime)
{
    if (OnDateTimeChange)
        OnDateTimeChange(this, Col(), Row(), ADateTime);
}

TEsgDateTimePicker *DateTimePicker(TExStringGrid &grid)
{
    return static_cast<TEsgDateTimePicker *>(grid.SpecialEditor(edDateEdit)->widget());
}

TExDateTimePicker *DateAndTimePicker(TExStringGrid &grid)
{
    return static_cast<TExDateTimePicker *>(grid.SpecialEditor(edDateTimeEdit)->widget());
}

std::unique_ptr<TGridSpecialEditor> makeGridDatePicker(TExStringGrid &grid)
{
    return std::make_unique<TDateEditor>(grid);
}

std::unique_ptr<TGridSpecialEditor> makeGridDateTimePicker(TExStringGrid &grid)
{
    return std::make_unique<TDateTimeEditor>(grid);
}

} // namespace controls
