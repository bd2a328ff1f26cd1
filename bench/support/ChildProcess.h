#pragma once
// Pairs whose figures depend on the heap's state time each side in a fresh
// process: the benchmark program run again with arguments of its own, which
// prints its figures on one line.
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <optional>

namespace bench {

// The words the child printed; nothing when it did not end normally with
// exit code 0, so that a crash is never read as a time.
inline std::optional<QList<QByteArray>> childFigures(const QStringList &arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    return child.readAllStandardOutput().trimmed().split(' ');
}

} // namespace bench
