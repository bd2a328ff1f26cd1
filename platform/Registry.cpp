/*
 * Emulates a registry over INI files: each root key is one file in the store's folder, each key a
 * section named by its backslash-separated path, each value an entry of that section. A key exists
 * when its section or any section below it does. TRegistry holds the open root, path and write
 * permission; each query rereads the file, and each change reads, edits and atomically rewrites it
 * under a lock file.
 */
#include "platform/Registry.h"

#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/IntText.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>

namespace platform {
namespace {

// When set by installSettingsStore, settingsStore returns this instead of the per-user store; the
// caller keeps the object alive.
TSettingsStore *g_installed = nullptr;

bool isBelow(const QString &section, const QString &path)
{
    // Strictly below, never the key itself, and only across a backslash: "A\B\C" is below "A\B"
    // but "A\BC" is not; the empty path is the root, above every section.
    return path.isEmpty()
           || (section.size() > path.size() && section.startsWith(path, Qt::CaseInsensitive)
               && section[path.size()] == u'\\');
}

} // namespace

bool isKeyOrSubKey(const QString &section, const QString &normalizedPath)
{
    return section.compare(normalizedPath, Qt::CaseInsensitive) == 0 || isBelow(section, normalizedPath);
}

QString rootKeyName(TRootKey root)
{
    switch (root) {
    case TRootKey::HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case TRootKey::HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case TRootKey::HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case TRootKey::HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    case TRootKey::HKEY_CURRENT_CONFIG:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    }
    // A root outside the named ones is written as its number in eight hex digits, e.g. 0x80000010
    // gives HKEY_80000010.
    return QStringLiteral("HKEY_%1").arg(std::uint32_t(root), 8, 16, QChar(u'0'));
}

// Empty parts are dropped, so leading, trailing and doubled backslashes vanish: "\Software\\App\"
// becomes "Software\App".
QString normalizeKeyPath(const QString &path) { return path.split(u'\\', Qt::SkipEmptyParts).join(u'\\'); }

bool keyExistsIn(const TMemIniFile &root, const QString &normalizedPath)
{
    // The empty path is the root itself, which exists even when the file is missing.
    if (normalizedPath.isEmpty())
        return true;
    const QStringList sections = root.ReadSections();
    return std::any_of(sections.begin(), sections.end(),
                       [&](const QString &s) { return isKeyOrSubKey(s, normalizedPath); });
}

QStringList subKeysIn(const TMemIniFile &root, const QString &normalizedPath)
{
    QStringList names;
    const qsizetype skip = normalizedPath.isEmpty() ? 0 : normalizedPath.size() + 1;
    for (const QString &section : root.ReadSections()) {
        if (!isBelow(section, normalizedPath))
            continue;
        // Only the first name past the path and its backslash counts, so "A\B\C" under "A" yields
        // "B", listed once whatever its case.
        const QString name = section.mid(skip).section(u'\\', 0, 0);
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

// ---- Store -------------------------------------------------------------------

TSettingsStore::TSettingsStore(QString folder) : m_folder(std::move(folder)) {}

QString TSettingsStore::filePath(TRootKey root) const
{
    return m_folder + u'/' + rootKeyName(root) + QStringLiteral(".ini");
}

TMemIniFile TSettingsStore::read(TRootKey root) const
{
    // A query answers from what it can read: nothing, when the file is
    // missing or cannot be read.
    return TMemIniFile::fromBytes(readWholeFile(filePath(root)).bytes);
}

bool TSettingsStore::update(TRootKey root, const std::function<bool(TMemIniFile &)> &change, QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // The folder is made before locking, since the lock file lives in it.
    if (!QDir().mkpath(m_folder))
        return fail(QStringLiteral("Cannot create the folder %1").arg(m_folder));
    const QString path = filePath(root);
    // The lock file beside the settings file serialises read, change and write across processes;
    // after five seconds of waiting the change is given up.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(5000))
        return fail(QStringLiteral("Cannot lock %1").arg(path));
    // A file that is there but cannot be read is kept: writing the one change
    // over it would lose every other key.
    const FileRead file = readWholeFile(path);
    if (!file.missing && !file.ok())
        return fail(QStringLiteral("Cannot read %1: %2").arg(path, file.error));
    TMemIniFile data = TMemIniFile::fromBytes(file.bytes);
    if (!change(data))
        return fail(QStringLiteral("The value cannot be stored"));
    return writeFileAtomically(path, data.toBytes(), error);
}

TSettingsStore &settingsStore()
{
    if (g_installed)
        return *g_installed;
    // Made on first use, in a folder named registry under the application's writable configuration
    // location.
    static TSettingsStore user(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                               + QStringLiteral("/registry"));
    return user;
}

void installSettingsStore(TSettingsStore *store) { g_installed = store; }

// ---- Registry ----------------------------------------------------------------

TRegistry::TRegistry(TSettingsStore &store) : m_store(store) {}

void TRegistry::setRootKey(TRootKey root)
{
    // The open path belongs to the old root, so the key is closed.
    CloseKey();
    m_root = root;
}

QString TRegistry::absolutePath(const QString &key) const
{
    // A leading backslash, or no open key, makes the key absolute; otherwise it is relative, e.g.
    // open "Software" with key "App" gives "Software\App".
    if (key.startsWith(u'\\') || !m_open)
        return normalizeKeyPath(key);
    return normalizeKeyPath(m_path + u'\\' + key);
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    const QString path = absolutePath(key);
    // A missing key is created only when allowed and never for the root; on failure the previously
    // open key stays open.
    if (!keyExistsIn(m_store.read(m_root), path)) {
        if (!canCreate || path.isEmpty()
            || !m_store.update(m_root, [&](TMemIniFile &data) { return data.AddSection(path); }))
            return false;
    }
    m_path = path;
    m_open = true;
    m_writable = true;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString &key)
{
    const QString path = absolutePath(key);
    if (!keyExistsIn(m_store.read(m_root), path))
        return false;
    m_path = path;
    m_open = true;
    m_writable = false;
    return true;
}

void TRegistry::CloseKey()
{
    m_path.clear();
    m_open = false;
    m_writable = false;
}

bool TRegistry::KeyExists(const QString &key) const { return keyExistsIn(m_store.read(m_root), absolutePath(key)); }

bool TRegistry::DeleteKey(const QString &key)
{
    const QString path = absolutePath(key);
    // The root cannot be deleted, and a missing key gives false without touching the file.
    if (path.isEmpty() || !keyExistsIn(m_store.read(m_root), path))
        return false;
    return m_store.update(m_root, [&](TMemIniFile &data) {
        // Erases the key's own section and every section below it, matched ignoring case.
        for (const QString &section : data.ReadSections())
            if (isKeyOrSubKey(section, path))
                data.EraseSection(section);
        return true;
    });
}

bool TRegistry::ValueExists(const QString &name) const { return ReadString(name).has_value(); }

std::optional<QString> TRegistry::ReadString(const QString &name) const
{
    if (!m_open)
        return std::nullopt;
    // The file is read anew on each call, so values another process wrote are seen.
    return m_store.read(m_root).value(m_path, name);
}

std::optional<std::int32_t> TRegistry::ReadInteger(const QString &name) const
{
    const std::optional<QString> text = ReadString(name);
    // A value that is there but is not 32-bit integer text reads as absent, like a missing one.
    return text ? tryParseInt32(*text) : std::nullopt;
}

bool TRegistry::writeValue(const QString &name, const QString &value)
{
    // A key opened read-only, or no open key, refuses the write before the file is touched.
    if (!m_open || !m_writable)
        return false;
    return m_store.update(m_root, [&](TMemIniFile &data) { return data.WriteString(m_path, name, value); });
}

bool TRegistry::WriteString(const QString &name, const QString &value) { return writeValue(name, value); }

bool TRegistry::WriteInteger(const QString &name, std::int32_t value)
{
    return writeValue(name, QString::number(value));
}

bool TRegistry::DeleteValue(const QString &name)
{
    // A value that does not exist gives false rather than a rewrite of the file.
    if (!m_open || !m_writable || !ValueExists(name))
        return false;
    return m_store.update(m_root, [&](TMemIniFile &data) {
        data.DeleteKey(m_path, name);
        return true;
    });
}

// Value names come from the key's own section, while subkey names come from the sections below it.
QStringList TRegistry::GetValueNames() const
{
    return m_open ? m_store.read(m_root).ReadSection(m_path) : QStringList();
}

QStringList TRegistry::GetKeyNames() const { return m_open ? subKeysIn(m_store.read(m_root), m_path) : QStringList(); }

} // namespace platform
