/*
 * Implements two date/time pickers. TCustomDateTimePicker adds AutoTab: each digit is added to a
 * run kept per field, the base widget handles the key, and a DTPShiftFocus event posted afterwards
 * runs DoShiftFocus. When the typed field is full and the value has changed, DoShiftFocus moves on
 * with a posted Right-arrow key. TExDateTimePicker adds a caption label and, for the date-and-time
 * kind, a child TCustomDateTimePicker as a time part placed against the drop-down button. Its own
 * value holds the days and the part's value holds the time of day, which DateTime() joins. The
 * part's callbacks send change, click and keys back to the outer picker, and layoutTimePart runs
 * again after each kind, format, border, resize, show, enabled, font and palette change.
 */
#include "controls/base/editors/ExDateTimePicker.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>

#include <array>

namespace controls {

using namespace platform;

namespace {

// The time part is as wide as its text in the picker's font and this more,
// for its arrows and margins.
constexpr int kTimePartExtra = 31;

bool endsWithFieldLetter(const QString &format, QChar letter)
{
    // Only the last letter counts, and case is ignored: "dd.MM.yyyy" with 'Y' gives true and with
    // 'D' gives false, so a field counts as last only when it closes the format.
    return !format.isEmpty() && format.back().toUpper() == letter;
}

} // namespace

QEvent::Type DTPShiftFocus()
{
    // Registered on the first call as a function-local static, so every picker compares against
    // the same type number.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// ---- the picker with AutoTab ----

TCustomDateTimePicker::TCustomDateTimePicker(QWidget *parent, TDateTimeKind kind) : TFramedDateTimePicker(parent, kind)
{
    setCtl3D(false);
    // The base setter is named outright, so the style is applied even when it equals the current
    // one.
    TFramedDateTimePicker::setBorderStyle(TBorderStyle::bsNone);
    setBorderColor(clBlack);
}

void TCustomDateTimePicker::setBorderStyle(TBorderStyle style)
{
    // Only a different style reaches the base setter; setting the same style again does nothing.
    if (style != BorderStyle())
        TFramedDateTimePicker::setBorderStyle(style);
}

void TCustomDateTimePicker::HandleKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // With no OnKeyDownForward set, the key is left as it came.
    if (OnKeyDownForward)
        OnKeyDownForward(key, shift);
}

void TCustomDateTimePicker::HandleKeyPress(QChar &key)
{
    if (OnKeyPressForward)
        OnKeyPressForward(key);
}

void TCustomDateTimePicker::rememberBeforeDigit()
{
    // Only a time-kind picker records its time here. The values let DoShiftFocus tell, after the
    // key, whether the digit changed the hour, minute or second.
    if (PlatformKind() != TDateTimeKind::dtkTime)
        return;
    const QTime t = toQDateTime(PlatformDateTime()).time();
    Fh = quint16(t.hour());
    Fm = quint16(t.minute());
    Fs = quint16(t.second());
    Fms = quint16(t.msec());
}

void TCustomDateTimePicker::keyPressEvent(QKeyEvent *event)
{
    // True only with AutoTab on and a key whose text begins with 0 to 9; every other key clears
    // the run.
    const bool digit =
        m_autoTab && !event->text().isEmpty() && event->text().front() >= u'0' && event->text().front() <= u'9';
    if (digit) {
        rememberBeforeDigit();
        // A digit in another section starts a new run: typing 1 in the hour and then 2 in the
        // minute leaves m_typed as "2", not "12".
        if (currentSection() != m_typedSection) {
            m_typedSection = currentSection();
            m_typed.clear();
        }
        m_typed += event->text().front();
    } else {
        // Any non-digit key, arrows included, ends the run, so the next digit counts from empty.
        m_typedSection = QDateTimeEdit::NoSection;
        m_typed.clear();
    }
    TFramedDateTimePicker::keyPressEvent(event);
    if (digit)
        QApplication::postEvent(this, new QEvent(DTPShiftFocus()));
}

bool TCustomDateTimePicker::event(QEvent *event)
{
    if (event->type() == DTPShiftFocus()) {
        DoShiftFocus();
        // The posted event is consumed here and never reaches the base.
        return true;
    }
    return TFramedDateTimePicker::event(event);
}

void TCustomDateTimePicker::postRightArrow()
{
    // The key goes through keyPressEvent like a typed one; it is not a digit, so it also clears
    // the typed run for the next field.
    QApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
}

bool TCustomDateTimePicker::typedFieldComplete() const
{
    const QString format = displayFormat();
    int digits = 2;
    int largest = 0;
    switch (m_typedSection) {
    case QDateTimeEdit::DaySection:
        largest = 31;
        break;
    case QDateTimeEdit::MonthSection:
        largest = 12;
        break;
    case QDateTimeEdit::YearSection:
        // "yyyy" means four digits up to 9999; otherwise the year has two digits up to 99.
        digits = format.contains(QStringLiteral("yyyy")) ? 4 : 2;
        largest = digits == 4 ? 9999 : 99;
        break;
    case QDateTimeEdit::HourSection:
        // A format with an am/pm marker has a 12-hour field.
        largest = format.contains(QStringLiteral("ap"), Qt::CaseInsensitive) ? 12 : 23;
        break;
    case QDateTimeEdit::MinuteSection:
    case QDateTimeEdit::SecondSection:
        largest = 59;
        break;
    case QDateTimeEdit::MSecSection:
        digits = 3;
        largest = 999;
        break;
    default:
        return true;
    }
    // Hour in a 24-hour format, where the largest is 23: "3" gives "30" > 23 and is complete at
    // once; "1" gives "10" and waits; "12" has two digits and is complete.
    return m_typed.size() >= digits || (m_typed + u'0').toInt() > largest;
}

void TCustomDateTimePicker::DoShiftFocus()
{
    // Only a time-kind picker moves on here, and only once the typed field is full.
    if (PlatformKind() != TDateTimeKind::dtkTime || !typedFieldComplete())
        return;
    const QTime t = toQDateTime(PlatformDateTime()).time();
    // Milliseconds are not compared. A digit that leaves hour, minute and second unchanged, such
    // as 0 typed over 0, does not move on.
    if (t.hour() != Fh || t.minute() != Fm || t.second() != Fs)
        postRightArrow();
}

void TCustomDateTimePicker::PaintPicker(TCanvas &canvas)
{
    PaintPlatform(canvas);
    // IsTimePart is true in this class and false in TExDateTimePicker, so only that class draws an
    // outline, button or border after the platform paint.
    if (IsTimePart())
        return;
    if (!Ctl3D())
        paintOutline(canvas, true);
    if (metroActive() && !dropButtonRect().isEmpty())
        paintButton(canvas, fromQRect(dropButtonRect()), 0, 5);
    // Plain means enabled with neither border colour set; the metro border of two rings is drawn
    // only when the picker is not plain.
    const bool plain = isEnabled() && !isColorSet(BorderColor()) && !isColorSet(FocusBorderColor);
    if (metroActive() && !plain)
        paintEditorBorder(canvas, Rect(0, 0, width(), height()), border(TBorderRings::Two));
}

// ---- the picker with label and time part ----

TExDateTimePicker::TExDateTimePicker(QWidget *parent)
    : TCustomDateTimePicker(parent), TLabelProperties(static_cast<QWidget &>(*this))
{
    // Single border and the 3-D look, the reverse of the base constructor's flat defaults.
    TCustomDateTimePicker::setBorderStyle(TBorderStyle::bsSingle);
    setCtl3D(true);
    // The label's clicks are reported with the picker as the sender.
    attachedLabel().OnClick = [this] {
        if (OnLabelClick)
            OnLabelClick(this);
    };
    attachedLabel().OnDblClick = [this] {
        if (OnLabelDblClick)
            OnLabelDblClick(this);
    };
    // The system's picker makes the time part when its window is made;
    // here the window is the widget.
    createTimePart();
    layoutTimePart();
}

TExDateTimePicker::~TExDateTimePicker()
{
    // The part goes with this picker, as its child; until then it tells
    // this half-gone picker nothing.
    if (TCustomDateTimePicker *part = m_timePicker) {
        part->OnChange = nullptr;
        part->OnClick = nullptr;
        part->OnKeyPressForward = nullptr;
        part->OnKeyDownForward = nullptr;
    }
}

QString TExDateTimePicker::Version() const { return versionText(0x01020000); }

void TExDateTimePicker::setKind(TExDateTimeKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    // The date and date-time kinds both use the date picker; the time of day lives in the part.
    setPlatformKind(kind == TExDateTimeKind::dkTime ? TDateTimeKind::dtkTime : TDateTimeKind::dtkDate);
    if (kind == TExDateTimeKind::dkDateTime)
        createTimePart();
    layoutTimePart();
}

void TExDateTimePicker::createTimePart()
{
    if (m_kind != TExDateTimeKind::dkDateTime || m_timePicker)
        return;
    // The part starts hidden, and layoutTimePart later sets its size, visibility, enabled state,
    // colour, format and font.
    auto *part = new TCustomDateTimePicker(this, TDateTimeKind::dtkTime);
    part->resize(90, 17);
    part->hide();
    part->setEnabled(isEnabled());
    part->setPlatformKind(TDateTimeKind::dtkTime);
    part->setAutoTab(AutoTab());
    part->OnChange = [this](QObject *) {
        // The edited time is the picker's time from now on.
        if (m_timePicker)
            setPlatformDateTime(
                joinDayAndTime(wholeDays(PlatformDateTime()), timeOfDay(m_timePicker->PlatformDateTime())));
        DoPickerChange();
        if (OnTimeChange)
            OnTimeChange(this);
    };
    part->OnClick = [this](QObject *) { DoPickerClick(); };
    // Key presses go to TimePartKeyPress, which does nothing here; key-downs go to the outer
    // picker's HandleKeyDown, which passes them to its own OnKeyDownForward.
    part->OnKeyPressForward = [this](QChar &key) { TimePartKeyPress(key); };
    part->OnKeyDownForward = [this](int &key, Qt::KeyboardModifiers shift) { HandleKeyDown(key, shift); };
    m_timePicker = part;
}

void TExDateTimePicker::layoutTimePart()
{
    // m_laying keeps this from running again while a layout is in progress.
    if (!m_timePicker || m_laying)
        return;
    if (m_kind != TExDateTimeKind::dkDateTime) {
        // Deleting through the QPointer nulls it, so later calls see no part.
        delete m_timePicker.data();
        layoutEditField();
        return;
    }
    m_laying = true;
    TCustomDateTimePicker &part = *m_timePicker;
    part.setColor(Color());
    enableTimePart();
    part.setFormat(m_timeFormat);
    part.setFont(font());
    // The part is set only when its value differs.
    if (part.PlatformDateTime() != PlatformDateTime())
        part.setPlatformDateTime(PlatformDateTime());
    const int a = timePartWidth(part.text());
    // The part stands against the drop-down button of the Qt picker that
    // stands in for the common-controls picker, inside its client area: the
    // Windows offsets for each controls version and theme state place it
    // against a button of another width.
    const QRect client = clientRect();
    // With a client rect 200 pixels wide from 0, a button of 17 and a part width of 60, the part's
    // left is 200 - 17 - 60 = 123, so its right edge meets the button.
    part.setGeometry(client.right() + 1 - ButtonWidth() - a, client.top(), a, client.height());
    part.setVisible(true);
    // editFieldRight now returns the part's left edge, so the date field stops where the part
    // begins.
    layoutEditField();
    m_laying = false;
}

int TExDateTimePicker::timePartWidth(const QString &text)
{
    // Laid out again on every resize and show, mostly with the same text in
    // the same font, and the pickers of a grid's cells come and go one
    // after the other: the last few widths measured serve them all.
    struct Measured {
        QString text;
        QFont font;
        int width = 0;
    };
    // Static, so the four slots are shared by every TExDateTimePicker.
    static std::array<Measured, 4> measured;
    static std::size_t next = 0;
    const QFont shown = font();
    // A hit needs the same text and an equal font.
    for (const Measured &m : measured)
        if (m.text == text && m.font == shown)
            return m.width;
    // A miss overwrites the slots in turn, 0, 1, 2, 3 and then 0 again; text 52 pixels wide is
    // stored as 83.
    Measured &m = measured[next];
    next = (next + 1) % measured.size();
    m = {text, shown, QFontMetrics(shown).horizontalAdvance(text) + kTimePartExtra};
    return m.width;
}

void TExDateTimePicker::enableTimePart()
{
    // The part is enabled only while the picker is enabled and either no check box is shown or it
    // is checked.
    if (m_timePicker)
        m_timePicker->setEnabled(isEnabled() && (Checked() || !ShowCheckbox()));
}

int TExDateTimePicker::editFieldRight() const
{
    if (m_timePicker && m_kind == TExDateTimeKind::dkDateTime)
        return m_timePicker->geometry().left();
    return TCustomDateTimePicker::editFieldRight();
}

// Each change reapplies the part's enabled state from the check box.
void TExDateTimePicker::DateTimeChanged() { enableTimePart(); }

TDateTime TExDateTimePicker::DateTime() const
{
    // Days come from the picker and the time of day from the part: 5 May with the part at 14:30
    // gives 5 May 14:30.
    if (m_timePicker)
        return joinDayAndTime(wholeDays(PlatformDateTime()), timeOfDay(m_timePicker->PlatformDateTime()));
    return PlatformDateTime();
}

void TExDateTimePicker::SetDateTime(TDateTime value)
{
    setPlatformDateTime(joinDayAndTime(wholeDays(value), timeOfDay(value)));
    // The part is created if the kind is dkDateTime and none exists, and then takes the same
    // value.
    createTimePart();
    if (m_timePicker)
        m_timePicker->setPlatformDateTime(PlatformDateTime());
}

// The time of day comes from DateTime(), which is the part's when there is one.
void TExDateTimePicker::setDate(TDateTime date) { SetDateTime(joinDayAndTime(wholeDays(date), timeOfDay(DateTime()))); }

TDateTime TExDateTimePicker::Time() const
{
    if (m_kind == TExDateTimeKind::dkDateTime && m_timePicker)
        return timeOfDay(m_timePicker->PlatformDateTime());
    return timeOfDay(PlatformDateTime());
}

void TExDateTimePicker::setTime(TDateTime time)
{
    // The picker's own value takes the time; layoutTimePart then copies the whole value into the
    // part when it differs.
    setPlatformDateTime(joinDayAndTime(wholeDays(PlatformDateTime()), timeOfDay(time)));
    layoutTimePart();
}

void TExDateTimePicker::setTimeFormat(const QString &format)
{
    m_timeFormat = format;
    if (m_timePicker)
        m_timePicker->setFormat(format);
    // A time-kind picker shows its time in its own field, so it takes the format itself.
    if (m_kind == TExDateTimeKind::dkTime)
        setFormat(format);
    layoutTimePart();
}

void TExDateTimePicker::setAutoTab(bool autoTab)
{
    TCustomDateTimePicker::setAutoTab(autoTab);
    if (m_timePicker)
        m_timePicker->setAutoTab(autoTab);
}

void TExDateTimePicker::setBorderStyle(TBorderStyle style)
{
    TCustomDateTimePicker::setBorderStyle(style);
    layoutTimePart();
}

void TExDateTimePicker::DoPickerChange()
{
    if (OnChange)
        OnChange(this);
}

void TExDateTimePicker::DoPickerClick()
{
    if (OnClick)
        OnClick(this);
}

void TExDateTimePicker::rememberBeforeDigit()
{
    // In the date kinds, year, month and day are remembered from DateTime(); the time fields are
    // left to the part's own AutoTab.
    if (m_kind == TExDateTimeKind::dkTime) {
        TCustomDateTimePicker::rememberBeforeDigit();
        return;
    }
    const QDate d = toQDateTime(DateTime()).date();
    Fy = quint16(d.year());
    Fmo = quint16(d.month());
    Fd = quint16(d.day());
}

void TExDateTimePicker::focusTimePart()
{
    if (!m_timePicker)
        return;
    m_timePicker->setFocus(Qt::TabFocusReason);
    // The part's first section is selected, so the next digits go into its first field.
    m_timePicker->setSelectedSection(m_timePicker->sectionAt(0));
}

void TExDateTimePicker::DoShiftFocus()
{
    if (m_kind == TExDateTimeKind::dkTime) {
        TCustomDateTimePicker::DoShiftFocus();
        return;
    }
    if (!typedFieldComplete())
        return;
    const QDate d = toQDateTime(DateTime()).date();
    const bool day = d.day() != Fd;
    const bool month = d.month() != Fmo;
    const bool year = d.year() != Fy;
    const QString format = Format();
    // With no format, a changed day or month moves right and a changed year moves into the part.
    if (format.isEmpty()) {
        if (day || month)
            postRightArrow();
        else if (year)
            focusTimePart();
        return;
    }
    // With a format, a change in the field that ends it moves into the part: with "dd.MM.yyyy" a
    // completed year focuses the part, and a completed day or month moves right.
    if ((day && endsWithFieldLetter(format, u'D')) || (month && endsWithFieldLetter(format, u'M'))
        || (year && endsWithFieldLetter(format, u'Y')))
        focusTimePart();
    else if (day || month || year)
        postRightArrow();
}

void TExDateTimePicker::changeEvent(QEvent *event)
{
    TCustomDateTimePicker::changeEvent(event);
    // These changes alter the part's enabled state, colour, font or width, so it is laid out
    // again.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange
        || event->type() == QEvent::PaletteChange)
        layoutTimePart();
}

void TExDateTimePicker::resizeEvent(QResizeEvent *event)
{
    TCustomDateTimePicker::resizeEvent(event);
    // After a resize the part is placed again against the button.
    layoutTimePart();
}

void TExDateTimePicker::showEvent(QShowEvent *event)
{
    TCustomDateTimePicker::showEvent(event);
    layoutTimePart();
}

void TExDateTimePicker::focusInEvent(QFocusEvent *event)
{
    TCustomDateTimePicker::focusInEvent(event);
    // The attached label follows the picker's focus.
    attachedLabel().setControlFocused(true);
}

void TExDateTimePicker::focusOutEvent(QFocusEvent *event)
{
    TCustomDateTimePicker::focusOutEvent(event);
    attachedLabel().setControlFocused(false);
}

} // namespace controls
