#include "platform/BoundedLogFile.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

namespace platform {

BoundedLogFile::BoundedLogFile(QString path, qint64 limit) : m_path(std::move(path)), m_limit(limit) {}

namespace {

// The line in UTF-8 with its end, cut where needed (at a character's start)
// to fit the limit on its own.
QByteArray lineBytes(const QString &line, qint64 limit)
{
    QByteArray bytes = line.toUtf8();
    if (bytes.size() >= limit) {
        qsizetype end = qsizetype(qMax<qint64>(limit - 1, 0));
        while (end > 0 && (quint8(bytes[end]) & 0xC0) == 0x80)
            --end;
        bytes.truncate(end);
    }
    return bytes + '\n';
}

} // namespace

bool BoundedLogFile::append(const QString &line)
{
    const QByteArray bytes = lineBytes(line, m_limit);
    const std::lock_guard lock(m_mutex);
    const QFileInfo current(m_path);
    if (current.exists() && current.size() > 0 && current.size() + bytes.size() > m_limit) {
        QFile::remove(olderPath());
        if (!QFile::rename(m_path, olderPath()))
            QFile::remove(m_path); // never grow past the limit, even at the cost of older lines
    }
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // The line goes to the file's buffer first: it is written only once the
    // buffer is flushed without an error.
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace platform
