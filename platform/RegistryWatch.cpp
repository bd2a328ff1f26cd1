/*
 * Watches one key of a settings store's root file by comparing snapshots. The constructor takes a
 * first snapshot and sets a file-system watcher on the store's folder and on the root's file, and
 * signals from either run checkNow. checkNow watches the file again, takes a fresh snapshot and
 * calls OnChange only when it differs from the stored one. A snapshot is a sorted list of text
 * lines with section and value names lowercased, so a change only in name order or name case is
 * never reported.
 */
#include "platform/RegistryWatch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace platform {

TRegistryWatch::TRegistryWatch(TSettingsStore &store, TRootKey root, const QString &key, bool watchSubtree,
                               unsigned filter, QObject *parent)
    : QObject(parent), m_store(store), m_root(root), m_key(normalizeKeyPath(key)), WatchSub(watchSubtree),
      m_filter(filter == 0 ? 0xFu : filter)
{
    // Without the key, m_watcher stays null: Active() is false, and checkNow returns at once.
    if (!keyExistsIn(m_store.read(m_root), m_key))
        return;
    m_seen = snapshot();
    m_watcher = new QFileSystemWatcher(this);
    // A file replaced by renaming leaves the watch on the old one: the
    // folder tells about the new file, and the file is watched again.
    m_watcher->addPath(m_store.folder());
    watchFile();
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { checkNow(); });
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { checkNow(); });
}

TRegistryWatch::~TRegistryWatch() = default;

void TRegistryWatch::watchFile()
{
    const QString file = m_store.filePath(m_root);
    // checkNow calls this on every signal, so the contains check keeps the path from being added
    // twice. A file that is missing now is picked up once the folder reports it.
    if (QFileInfo::exists(file) && !m_watcher->files().contains(file))
        m_watcher->addPath(file);
}

QStringList TRegistryWatch::snapshot() const
{
    const TMemIniFile data = m_store.read(m_root);
    QStringList lines;
    // The first line records whether the key exists, so deleting or recreating an empty key still
    // changes the snapshot.
    lines.append(keyExistsIn(data, m_key) ? QStringLiteral("key") : QStringLiteral("no key"));
    for (const QString &section : data.ReadSections()) {
        const bool own = section.compare(m_key, Qt::CaseInsensitive) == 0;
        // Only the key's own section adds lines, or, with a subtree watch, any section that
        // isKeyOrSubKey accepts.
        if (!own && !(WatchSub && isKeyOrSubKey(section, m_key)))
            continue;
        if (m_filter & REG_NOTIFY_CHANGE_LAST_SET)
            for (const QString &name : data.ReadSection(section))
                lines.append(QStringLiteral("value\t") + section.toLower() + u'\t' + name.toLower() + u'\t'
                             + data.ReadString(section, name, QString()));
        // With a subtree watch, each sub-key section stands for its name; without one, the direct
        // sub-keys come from subKeysIn below.
        if ((m_filter & REG_NOTIFY_CHANGE_NAME) && WatchSub && !own)
            lines.append(QStringLiteral("key\t") + section.toLower());
    }
    if ((m_filter & REG_NOTIFY_CHANGE_NAME) && !WatchSub)
        for (const QString &name : subKeysIn(data, m_key))
            lines.append(QStringLiteral("key\t") + name.toLower());
    // Sorting makes the comparison independent of the order in which sections and names are read.
    lines.sort();
    return lines;
}

void TRegistryWatch::checkNow()
{
    if (!m_watcher)
        return;
    watchFile();
    QStringList now = snapshot();
    if (now == m_seen)
        return;
    // m_seen is stored before OnChange runs, so a handler that calls checkNow again finds no
    // change.
    m_seen = std::move(now);
    if (OnChange)
        OnChange(this);
}

} // namespace platform
