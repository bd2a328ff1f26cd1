#pragma once
// A log file that cannot fill a disk: before a line would take it past its
// limit, the file moves aside to "<name>.1" (replacing the older one there)
// and a new one begins, so no more than twice the limit is ever kept (a
// line longer than the limit is cut to it).
// The file is opened for each line and closed after it, so that a user may
// read, move or delete it while the program runs. Lines may come from any
// thread.
#include <QString>
#include <QtGlobal>
#include <mutex>

namespace platform {

class BoundedLogFile {
public:
    BoundedLogFile(QString path, qint64 limit);

    // Appends the line and a line end; false when it could not be written.
    [[nodiscard]] bool append(const QString &line);

    const QString &path() const { return m_path; }
    QString olderPath() const { return m_path + QStringLiteral(".1"); }

private:
    const QString m_path;
    const qint64 m_limit;
    std::mutex m_mutex;
};

} // namespace platform
