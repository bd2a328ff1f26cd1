/*
 * Converts instants to the local wall clock through a zone cached per thread and looked up again
 * only when TZ changes, and formats dates and times with a locale's own formats.
 */
#include "platform/LocalTime.h"

#include <QByteArray>

namespace platform {

QTimeZone localZone()
{
    // One per thread, so that no lock is taken.
    thread_local QByteArray cachedTz;
    thread_local QTimeZone cachedZone;
    thread_local bool cached = false;
    const QByteArray tz = qgetenv("TZ");
    // TZ is compared on every call, so a changed or cleared variable is noticed; an unset TZ reads
    // as empty each time and keeps the cached zone.
    if (!cached || tz != cachedTz) {
        cachedTz = tz;
        cachedZone = QTimeZone::systemTimeZone();
        cached = true;
    }
    return cachedZone;
}

QDateTime toLocalTime(const QDateTime &instant)
{
    // Already a local wall clock: converting would only ask the C library.
    if (instant.timeSpec() == Qt::LocalTime)
        return instant;
    const QTimeZone zone = localZone();
    return zone.isValid() ? instant.toTimeZone(zone) : instant.toLocalTime();
}

QDateTime currentLocalTime() { return toLocalTime(QDateTime::currentDateTimeUtc()); }

QString localeDateText(QDate date, const QLocale &locale) { return locale.toString(date, QLocale::ShortFormat); }

QString localeTimeText(QTime time, const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Dropping every 't' removes the zone name from the long format, e.g. "HH:mm:ss t" becomes
    // "HH:mm:ss" once trimmed.
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

QString localeDateTimeText(const QDateTime &dateTime, const QLocale &locale)
{
    return localeDateText(dateTime.date(), locale) + u' ' + localeTimeText(dateTime.time(), locale);
}

} // namespace platform
