/*
 * Lists what a wildcard path matches: QFileInfo splits the pattern into folder and wildcard, and
 * QDir returns the sorted entries, each joined to the folder path. A pattern ending in a separator
 * has no file name and matches everything, "*".
 */
#include "controls/dropdown/core/FolderImages.h"

#include <QDir>
#include <QFileInfo>

namespace controls {

QStringList folderImageFiles(const QString &pattern)
{
    const QFileInfo given(pattern);
    QString folder = given.path();
    QString wildcard = given.fileName();
    if (wildcard.isEmpty())
        wildcard = QStringLiteral("*");
    QDir dir(folder);
    dir.setNameFilters({wildcard});
    // Every entry the pattern matches, directories and "." and ".." too.
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QFileInfo &entry : dir.entryInfoList())
        paths << dir.filePath(entry.fileName());
    return paths;
}

} // namespace controls
