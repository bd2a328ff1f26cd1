/*
 * A date and time picker built on Qt's QDateTimeEdit. It keeps its own value as a day count, with
 * the time of day as the fraction, and shows it through Qt's edit in UTC. Setters store into
 * m_value, pull it within the day limits and push it out under m_showing, which the
 * dateTimeChanged handler checks, so that only changes not pushed from here are taken back as
 * edits. A drop button opens a popup with a TMonthCalendar and a TTodayLine; a day picked there
 * keeps the time of day. The frame, checkbox and buttons are painted on a canvas around the line
 * edit, which is laid out in the space left between them.
 */
#include "controls/base/editors/PickerBase.h"

#include "controls/base/editors/EditorDrawing.h"
#include "controls/base/editors/MonthCalendar.h"
#include "platform/LocalTime.h"
#include "platform/draw/Edges.h"
#include "platform/ui/ApplicationStyle.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariant>

#include <cmath>
#include <optional>

namespace controls {

using namespace platform;

namespace {

constexpr double kSecondsPerDay = 86400.0;
// kCheckArea is the room the checkbox takes at the left of the edit field; kCheckBox is the side
// of the box drawn in it.
constexpr int kCheckArea = 18;
constexpr int kCheckBox = 13;

// The days the system's picker knows at all.
QDateTime earliestDay() { return QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC); }
// The last millisecond, so the whole of the last day stays in range.
QDateTime latestDay() { return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC); }

// The short date of the format settings in Qt's letters.
QString qtDateFormat(const QString &shortDateFormat)
{
    // Each d, m or y in either case becomes Qt's d, M or y, and every other character is kept, so
    // "dd/mm/yyyy" becomes "dd/MM/yyyy"; a lower-case m left as it stood would be Qt's minutes.
    QString format;
    for (const QChar c : shortDateFormat) {
        const QChar upper = c.toUpper();
        format += upper == u'D' ? QChar(u'd') : upper == u'M' ? QChar(u'M') : upper == u'Y' ? QChar(u'y') : c;
    }
    return format;
}

} // namespace

// Truncates toward zero, so -1.25 gives -1, the day part of a negative value as joinDayAndTime
// builds it.
TDateTime wholeDays(TDateTime value) { return std::trunc(value); }

TDateTime timeOfDay(TDateTime value)
{
    const double fraction = std::fabs(value - std::trunc(value));
    // Rounds down to whole seconds, dropping milliseconds; the 1e-6 keeps a product that should be
    // whole but falls just short from losing a second: 0.25 gives 21600 seconds and then 0.25
    // again.
    return std::floor(fraction * kSecondsPerDay + 1e-6) / kSecondsPerDay;
}

TDateTime joinDayAndTime(TDateTime day, TDateTime time) { return day >= 0 ? day + time : day - time; }

QDateTime toQDateTime(TDateTime value)
{
    const QDate date = dateOf(value);
    const double fraction = std::fabs(value - std::trunc(value));
    // Rounded to the millisecond and capped at the day's last one, so a fraction that rounds up to
    // a whole day stays on its own date.
    const int ms = std::min(int(std::llround(fraction * kSecondsPerDay * 1000)), 86399999);
    // A day count is a wall clock of no zone: as UTC every one of them
    // exists, also in a daylight-saving gap, and no zone is looked up.
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(ms), Qt::UTC);
}

TDateTime fromQDateTime(const QDateTime &value)
{
    const QDate date = value.date();
    // A date that encodeDate refuses becomes day 0; the time goes in as milliseconds over a day's,
    // so 12:00 gives 0.5.
    const TDateTime day = encodeDate(date.year(), date.month(), date.day()).value_or(0);
    return joinDayAndTime(day, value.time().msecsSinceStartOfDay() / (kSecondsPerDay * 1000));
}

// With no kind given, a date picker; with no start, the local time now.
TDateTimePickerBase::TDateTimePickerBase(QWidget *parent) : TDateTimePickerBase(parent, TDateTimeKind::dtkDate) {}

TDateTimePickerBase::TDateTimePickerBase(QWidget *parent, TDateTimeKind kind)
    : TDateTimePickerBase(parent, kind, fromQDateTime(platform::currentLocalTime()))
{
}

// Qt's edit is made with no value: given one, it would parse its default
// format and work out its limits in local time, each field a call of the
// C library's mktime, which reads the zone file again. Turned to UTC, where
// every day count exists, also in a daylight-saving gap, it takes its first
// value as its limits pull the value in, and shows it with the display
// format set last: set before a format, a value would tie Qt's limits to
// its day, and set after it, it would be rendered and parsed once more.
TDateTimePickerBase::TDateTimePickerBase(QWidget *parent, TDateTimeKind kind, TDateTime start)
    : QDateTimeEdit(QVariant(), QMetaType::QDateTime, parent), m_kind(kind), m_value(start)
{
    setTimeSpec(Qt::UTC);
    const QDateTime first = toQDateTime(start);
    setDateTimeRange(first, first);
    setDateTimeRange(earliestDay(), latestDay());
    showFormat(shownFormat());
    QWidget::setStyle(&editorStyle());
    platform::followApplicationStyle(*this, [this] { QWidget::setStyle(&editorStyle()); });
    setFrame(false);
    setCalendarPopup(false);
    setButtonSymbols(upDown() ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    setMouseTracking(true);
    lineEdit()->setAutoFillBackground(false);
    // Its events pass through eventFilter below, which turns clicks in the field into section
    // selection and the picker's OnClick.
    lineEdit()->installEventFilter(this);
    layoutEditField();
    // Only changes made while m_showing is clear reach here: the value is taken back from Qt's
    // edit before DateTimeChanged and OnChange see it.
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (m_showing)
            return;
        takeEditedValue();
        DateTimeChanged();
        if (OnChange)
            OnChange(this);
    });
}

// The popup is a child of the picker: deleting it here removes it, with its calendar and today
// line, before the base class ends the other children.
TDateTimePickerBase::~TDateTimePickerBase() { delete m_popup.data(); }

void TDateTimePickerBase::setPlatformKind(TDateTimeKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    // Changing the kind can change the buttons, the default format and whether the day limits
    // apply, so all three are set again, the format before the limits.
    setButtonSymbols(upDown() ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    setFormat(m_format);
    applyLimits();
}

void TDateTimePickerBase::setDateMode(TDTDateMode mode)
{
    m_dateMode = mode;
    // Going to up-down buttons closes any open month.
    if (upDown())
        CloseUp();
    setButtonSymbols(upDown() ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    layoutEditField();
    update();
}

void TDateTimePickerBase::setMinDate(TDateTime value)
{
    m_minDate = value;
    applyLimits();
}

void TDateTimePickerBase::setMaxDate(TDateTime value)
{
    m_maxDate = value;
    applyLimits();
}

TDateTime TDateTimePickerBase::withinLimits(TDateTime value) const
{
    // The limits are days: a time picker's day is not its value.
    if (m_kind != TDateTimeKind::dtkDate)
        return value;
    const TDateTime day = wholeDays(value);
    // A limit of 0 means no limit. Only the day is compared and the time is kept: with a minimum
    // of 45000.5 a value of 44990.25 becomes 45000.25.
    if (m_minDate != 0 && day < wholeDays(m_minDate))
        return joinDayAndTime(wholeDays(m_minDate), timeOfDay(value));
    if (m_maxDate != 0 && day > wholeDays(m_maxDate))
        return joinDayAndTime(wholeDays(m_maxDate), timeOfDay(value));
    return value;
}

void TDateTimePickerBase::applyLimits()
{
    const bool date = m_kind == TDateTimeKind::dtkDate;
    // The limits run from the start of the minimum day to the last millisecond of the maximum day;
    // a time picker keeps the full range.
    const QDateTime low =
        date && m_minDate != 0 ? QDateTime(toQDateTime(m_minDate).date(), QTime(0, 0), Qt::UTC) : earliestDay();
    const QDateTime high = date && m_maxDate != 0
                               ? QDateTime(toQDateTime(m_maxDate).date(), QTime(23, 59, 59, 999), Qt::UTC)
                               : latestDay();
    {
        // Qt may pull its own value into the new range and signal it; under m_showing that is not
        // taken as an edit, and m_value is clamped and shown here instead.
        const QScopedValueRollback showing(m_showing, true);
        setDateTimeRange(low, high);
    }
    if (m_calendar)
        m_calendar->setDateRange(low.date(), high.date());
    m_value = withinLimits(m_value);
    showValue();
}

QString TDateTimePickerBase::shownFormat() const
{
    if (!m_format.isEmpty())
        return m_format;
    // A format set on the picker wins; otherwise a time picker shows hours, minutes and seconds,
    // and any other kind the short date of the format settings.
    return m_kind == TDateTimeKind::dtkTime ? QStringLiteral("HH:mm:ss")
                                            : qtDateFormat(formatSettings().ShortDateFormat);
}

void TDateTimePickerBase::showFormat(const QString &shown)
{
    const QScopedValueRollback showing(m_showing, true);
    setDisplayFormat(shown);
}

void TDateTimePickerBase::setFormat(const QString &format)
{
    m_format = format;
    const QString shown = shownFormat();
    // Parsing a display format and showing the value again is most of the
    // cost of making a picker; a format that stays need not be set again.
    if (shown != displayFormat()) {
        showFormat(shown);
        showValue();
    }
    // Laid out again even when the format stays.
    layoutEditField();
}

void TDateTimePickerBase::setPlatformDateTime(TDateTime value)
{
    m_value = withinLimits(value);
    showValue();
    // DateTimeChanged only: OnChange is left to the callers that answer a user's choice, such as
    // calendarChosen.
    DateTimeChanged();
}

void TDateTimePickerBase::showValue()
{
    const QDateTime shown = toQDateTime(m_value);
    {
        const QScopedValueRollback showing(m_showing, true);
        // A time-only display format ties Qt's date to one day: give it only
        // the part it shows, and keep the whole value here. Each set renders
        // and parses the text again, so the value goes in with one.
        if (displayedSections() & QDateTimeEdit::DateSections_Mask)
            setDateTime(shown);
        else
            setTime(shown.time());
    }
    // Repainted as well, since the frame, checkbox and buttons are drawn around the line edit.
    update();
}

void TDateTimePickerBase::takeEditedValue()
{
    const QDateTime kept = toQDateTime(m_value);
    const QDateTime edited = dateTime();
    // A time picker takes only the time from the edit and keeps its day. A display with time
    // fields gives the whole value. A date-only display gives the date and keeps the stored time:
    // a value of 45000.5 edited to the next day becomes 45001.5.
    if (m_kind == TDateTimeKind::dtkTime)
        m_value = fromQDateTime(QDateTime(kept.date(), edited.time(), Qt::UTC));
    else if (displayedSections() & QDateTimeEdit::TimeSections_Mask)
        m_value = fromQDateTime(edited);
    else
        m_value = fromQDateTime(QDateTime(edited.date(), kept.time(), Qt::UTC));
}

void TDateTimePickerBase::setShowCheckbox(bool show)
{
    m_showCheckbox = show;
    layoutEditField();
    update();
}

void TDateTimePickerBase::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    // An unchecked picker is read-only and shows its value in grey, and DateTimeChanged is told.
    setReadOnly(!checked);
    showCheckedText();
    update();
    DateTimeChanged();
}

// An unchecked picker shows its value in its own palette's disabled text;
// a checked one in the palette's text, whatever the palette becomes.
void TDateTimePickerBase::showCheckedText()
{
    QPalette p = palette();
    if (!m_checked)
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            p.setBrush(group, QPalette::Text, p.brush(QPalette::Disabled, QPalette::Text));
    lineEdit()->setPalette(p);
}

void TDateTimePickerBase::setCtl3D(bool ctl3D)
{
    m_ctl3D = ctl3D;
    layoutEditField();
    update();
}

void TDateTimePickerBase::setBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    layoutEditField();
    update();
}

void TDateTimePickerBase::setColor(TColor color)
{
    m_color = color;
    update();
}

int TDateTimePickerBase::frameWidth() const
{
    // A 3D frame is 2 pixels, a single border 1, none 0.
    if (m_ctl3D)
        return 2;
    return m_borderStyle == TBorderStyle::bsSingle ? 1 : 0;
}

QRect TDateTimePickerBase::clientRect() const
{
    const int f = frameWidth();
    return rect().adjusted(f, f, -f, -f);
}

QRect TDateTimePickerBase::checkBoxRect() const
{
    if (!m_showCheckbox)
        return {};
    const QRect client = clientRect();
    // The box is centred in height: a client 21 pixels high puts it 4 below the client's top.
    return {client.left() + 2, client.top() + (client.height() - kCheckBox) / 2, kCheckBox, kCheckBox};
}

QRect TDateTimePickerBase::dropButtonRect() const
{
    if (upDown())
        return {};
    const QRect client = clientRect();
    // Every button stands at the client's right edge, ButtonWidth wide; the drop button takes the
    // full height.
    return {client.right() + 1 - ButtonWidth(), client.top(), ButtonWidth(), client.height()};
}

QRect TDateTimePickerBase::upButtonRect() const
{
    if (!upDown())
        return {};
    const QRect client = clientRect();
    return {client.right() + 1 - ButtonWidth(), client.top(), ButtonWidth(), client.height() / 2};
}

QRect TDateTimePickerBase::downButtonRect() const
{
    if (!upDown())
        return {};
    const QRect client = clientRect();
    const int half = client.height() / 2;
    // The down button takes what the up button leaves, so an odd height goes to it: a client 21
    // high gives 10 above and 11 below.
    return {client.right() + 1 - ButtonWidth(), client.top() + half, ButtonWidth(), client.height() - half};
}

int TDateTimePickerBase::ButtonWidth() const
{
    // The style's scroll bar width plus 2; it follows the style the picker has at the time.
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2;
}

int TDateTimePickerBase::editFieldRight() const { return clientRect().right() + 1 - ButtonWidth(); }

QRect TDateTimePickerBase::editFieldRect() const
{
    const QRect client = clientRect();
    const int left = client.left() + (m_showCheckbox ? kCheckArea : 1);
    // The field starts past the checkbox area, or 1 pixel in, and ends where the button begins; a
    // narrow picker gives it width 0, not a negative one.
    return {left, client.top(), std::max(0, editFieldRight() - left), client.height()};
}

// Called after each change of border, checkbox, format or size, since Qt's own layout would place
// the line edit elsewhere.
void TDateTimePickerBase::layoutEditField() { lineEdit()->setGeometry(editFieldRect()); }

void TDateTimePickerBase::resizeEvent(QResizeEvent *event)
{
    QDateTimeEdit::resizeEvent(event);
    layoutEditField();
}

TColor TDateTimePickerBase::parentColor() const
{
    const QWidget *parent = parentWidget();
    // With no parent, the button face colour.
    if (!parent)
        return clBtnFace;
    return fromQColor(parent->palette().color(parent->backgroundRole()));
}

bool TDateTimePickerBase::hasPickerFocus() const { return hasFocus() || lineEdit()->hasFocus(); }

// A popup never made counts as closed.
bool TDateTimePickerBase::DroppedDown() const { return m_popup && m_popup->isVisible(); }

void TDateTimePickerBase::DropDown()
{
    // An up-down picker has no month, and an open popup is left as it is.
    if (upDown() || DroppedDown())
        return;
    if (!m_popup) {
        m_popup = new QWidget(this, Qt::Popup);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(0);
    }
    // The month and the line under it, made again when a caller deleted one.
    auto *layout = static_cast<QVBoxLayout *>(m_popup->layout());
    if (!m_calendar) {
        m_calendar = new TMonthCalendar(m_popup);
        layout->insertWidget(0, m_calendar);
        connect(m_calendar, &QCalendarWidget::clicked, this, &TDateTimePickerBase::calendarChosen);
        connect(m_calendar, &QCalendarWidget::activated, this, &TDateTimePickerBase::calendarChosen);
        // The month is limited to Qt's range, which applyLimits keeps in step from then on.
        m_calendar->setDateRange(minimumDate(), maximumDate());
    }
    if (!m_todayLine) {
        m_todayLine = new TTodayLine(m_popup);
        layout->addWidget(m_todayLine);
        m_todayLine->OnClick = [this] {
            if (m_calendar)
                calendarChosen(m_calendar->today());
        };
    }
    // The options are copied on every drop, so a change made while the popup is closed shows at
    // the next drop.
    m_calendar->setVerticalHeaderFormat(WeekNumbers ? QCalendarWidget::ISOWeekNumbers
                                                    : QCalendarWidget::NoVerticalHeader);
    m_calendar->ShowTodayCircle = ShowTodayCircle;
    m_todayLine->setVisible(ShowToday);
    m_todayLine->setCircle(ShowTodayCircle);
    // The date is shown in the picker's own display format.
    m_todayLine->setText(QStringLiteral("Today: ") + m_calendar->today().toString(displayFormat()));
    m_calendar->setSelectedDate(toQDateTime(m_value).date());
    m_popup->adjustSize();
    // Placed below the picker, with its left edge at the picker's left.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    update();
}

QCalendarWidget *TDateTimePickerBase::calendar() const { return m_calendar; }

QWidget *TDateTimePickerBase::todayLine() const { return m_todayLine; }

void TDateTimePickerBase::CloseUp()
{
    if (m_popup)
        m_popup->hide();
    update();
}

void TDateTimePickerBase::calendarChosen(const QDate &date)
{
    // Closed before the value is set; the date is turned into a day count, and one that encodeDate
    // refuses keeps the current day.
    CloseUp();
    const TDateTime day = encodeDate(date.year(), date.month(), date.day()).value_or(wholeDays(m_value));
    // The time of day is kept, the limits apply, and OnChange is called here because
    // setPlatformDateTime does not call it.
    setPlatformDateTime(joinDayAndTime(day, timeOfDay(m_value)));
    if (OnChange)
        OnChange(this);
}

void TDateTimePickerBase::moveSection(int by)
{
    // Kept within the sections, so Left in the first field and Right in the last stay put.
    const int next = std::clamp(currentSectionIndex() + by, 0, std::max(0, sectionCount() - 1));
    setSelectedSection(sectionAt(next));
}

void TDateTimePickerBase::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    HandleKeyDown(key, event->modifiers());
    // A key that HandleKeyDown leaves at 0 is taken, and nothing else sees it.
    if (key == 0)
        return;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    // F4 alone or Alt+Down drops the month; Left and Right alone move between fields instead of
    // moving the caret.
    if ((key == Qt::Key_F4 && plain) || (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        DropDown();
        return;
    }
    if ((key == Qt::Key_Right || key == Qt::Key_Left) && plain) {
        moveSection(key == Qt::Key_Right ? 1 : -1);
        return;
    }
    // Space toggles the checkbox only while it is shown; otherwise it goes on to Qt.
    if (key == Qt::Key_Space && m_showCheckbox) {
        setChecked(!m_checked);
        return;
    }
    QChar typed = event->text().isEmpty() ? QChar() : event->text().front();
    std::optional<QKeyEvent> changed;
    if (!typed.isNull()) {
        const QChar asTyped = typed;
        HandleKeyPress(typed);
        // A character that HandleKeyPress clears is taken.
        if (typed.isNull())
            return;
        // A handler that changed the character has its own typed instead.
        if (typed != asTyped)
            changed.emplace(event->type(), typed.isDigit() ? Qt::Key_0 + typed.digitValue() : typed.toUpper().unicode(),
                            event->modifiers(), QString(typed));
    }
    // The system's picker stays in its field when a field is full; Qt's
    // moves on, so the field is put back.
    const int section = currentSectionIndex();
    QDateTimeEdit::keyPressEvent(changed ? &*changed : event);
    // Only typed digits bring the field back; a separator may still move on as Qt does.
    if (typed.isDigit() && currentSectionIndex() != section)
        setSelectedSection(sectionAt(section));
}

void TDateTimePickerBase::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The checkbox toggles on the press and counts as a click; the drop button opens or closes the
    // month and is no click; any other press goes to Qt and then to OnClick.
    if (event->button() == Qt::LeftButton && checkBoxRect().contains(pos)) {
        setChecked(!m_checked);
        if (OnClick)
            OnClick(this);
        return;
    }
    if (event->button() == Qt::LeftButton && dropButtonRect().contains(pos)) {
        if (DroppedDown())
            CloseUp();
        else
            DropDown();
        return;
    }
    QDateTimeEdit::mousePressEvent(event);
    if (OnClick)
        OnClick(this);
}

bool TDateTimePickerBase::eventFilter(QObject *watched, QEvent *event)
{
    // At the release, once the press has put the caret into a field; a
    // drag that selected text keeps its selection.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()
        && currentSection() != QDateTimeEdit::NoSection)
        setSelectedSection(currentSection());
    // The text field fills the picker and takes the clicks into it: a
    // click completed there is the picker's click.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        const auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() == Qt::LeftButton && lineEdit()->rect().contains(release->position().toPoint())
            && OnClick)
            OnClick(this);
    }
    // Qt's own handling always follows, so the filter never takes the event.
    return QDateTimeEdit::eventFilter(watched, event);
}

void TDateTimePickerBase::focusInEvent(QFocusEvent *event)
{
    QDateTimeEdit::focusInEvent(event);
    update();
}

void TDateTimePickerBase::focusOutEvent(QFocusEvent *event)
{
    QDateTimeEdit::focusOutEvent(event);
    update();
}

void TDateTimePickerBase::changeEvent(QEvent *event)
{
    QDateTimeEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
    else if (event->type() == QEvent::PaletteChange)
        showCheckedText();
}

void TDateTimePickerBase::PaintPlatform(TCanvas &canvas)
{
    const TRect window = Rect(0, 0, width(), height());
    const TRect client = fromQRect(clientRect());
    // A disabled picker fills with the button face, not its own colour.
    canvas.FillColor(client, isEnabled() ? m_color : clBtnFace);
    TRect edge = window;
    if (m_ctl3D)
        DrawEdge(canvas, edge, EDGE_SUNKEN, BF_RECT);
    else if (m_borderStyle == TBorderStyle::bsSingle)
        frameRect(canvas, window, clWindowFrame);
    if (m_showCheckbox)
        DrawFrameControl(canvas, fromQRect(checkBoxRect()), DFC_BUTTON,
                         DFCS_BUTTONCHECK | (m_checked ? DFCS_CHECKED : 0) | (isEnabled() ? 0 : DFCS_INACTIVE));
    if (upDown()) {
        const unsigned inactive = isEnabled() ? 0 : DFCS_INACTIVE;
        DrawFrameControl(canvas, fromQRect(upButtonRect()), DFC_SCROLL, DFCS_SCROLLUP | inactive);
        DrawFrameControl(canvas, fromQRect(downButtonRect()), DFC_SCROLL, DFCS_SCROLLDOWN | inactive);
    } else {
        DrawFrameControl(canvas, fromQRect(dropButtonRect()), DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (DroppedDown() ? DFCS_PUSHED : 0) | (isEnabled() ? 0 : DFCS_INACTIVE));
    }
}

// Both paintEvent and paintPicture go through here.
void TDateTimePickerBase::PaintPicker(TCanvas &canvas) { PaintPlatform(canvas); }

QImage TDateTimePickerBase::paintPicture()
{
    const platform::TWidgetColors colors(*this);
    // At least 1 by 1, so a picker with no size still gives an image; it starts transparent where
    // nothing is painted.
    QImage image(std::max(width(), 1), std::max(height(), 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    TCanvas canvas(&image);
    PaintPicker(canvas);
    return image;
}

void TDateTimePickerBase::paintEvent(QPaintEvent *)
{
    platform::TWidgetCanvas canvas(*this);
    PaintPicker(canvas);
}

} // namespace controls
