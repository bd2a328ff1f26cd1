#pragma once
// Local time from the zone in force, read once: Qt's own local time asks
// the C library, whose mktime and tzset look at the zone file again on
// every call when TZ is unset, which costs more than the conversion.
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace platform {

// The zone of TZ, or the system's when TZ is unset; looked up again only
// when TZ changes. Invalid when Qt does not know the zone.
QTimeZone localZone();

// The instant as the wall clock of the local zone shows it.
QDateTime toLocalTime(const QDateTime &instant);
QDateTime currentLocalTime();

// A date as the locale's short date format writes it, and a time of day as
// its long time format writes it without the zone: the user's own date and
// time texts.
QString localeDateText(QDate date, const QLocale &locale = QLocale());
QString localeTimeText(QTime time, const QLocale &locale = QLocale());
// Both, a blank between them.
QString localeDateTimeText(const QDateTime &dateTime, const QLocale &locale = QLocale());

} // namespace platform
