/*
 * Resolves a path one name at a time against the folders on disk, replacing each name by the
 * single entry that matches it ignoring case; any name without a match, or with several, gives
 * back the path unchanged.
 */
#include "platform/PathCase.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

// The one entry of folder named name ignoring case, or nothing.
QString entryIgnoringCase(const QString &folder, const QString &name)
{
    // An exact match wins without listing the folder, even when other entries differ from it only
    // in case.
    if (QFileInfo::exists(folder + u'/' + name))
        return name;
    QString found;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // A second case-insensitive match makes the name ambiguous, so nothing is returned.
        if (!found.isEmpty())
            return {};
        found = entry;
    }
    return found;
}

} // namespace

QString pathIgnoringCase(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(u'/');
    QString resolved = absolute ? QString() : QStringLiteral(".");
    QStringList kept;
    for (const QString &name : path.split(u'/', Qt::SkipEmptyParts)) {
        const QString folder = resolved.isEmpty() ? QStringLiteral("/") : resolved;
        const QString entry = name == u"." || name == u".." ? name : entryIgnoringCase(folder, name);
        if (entry.isEmpty())
            return path;
        resolved += u'/' + entry;
        kept << entry;
    }
    return (absolute ? QStringLiteral("/") : QString()) + kept.join(u'/');
}

} // namespace platform
