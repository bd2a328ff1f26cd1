/*
 * A process-wide table of clipboard formats. Standard formats are numbered from 1 by their
 * position, and named formats are numbered from firstRegisteredFormat in the order they are first
 * registered. Each is mapped to a MIME type. Entries pair a format with the tree class allowed to
 * offer it and a priority, and stay sorted by ascending priority for enumeration per tree.
 * RegisterTreeClipboardFormats fills the table once. TClipboardFormats keeps one tree's sorted,
 * case-insensitive list of accepted names. Every access to the table holds its one mutex.
 */
#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/LazyStringTree.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace vtree {

// BaseLazyTreeClass admits every tree. The string class admits only trees whose dynamic type
// derives from TCustomLazyStringTree.
const TTreeClass BaseLazyTreeClass{"TBaseLazyTree", [](const TBaseLazyTree &) { return true; }};
const TTreeClass CustomLazyStringTreeClass{"TCustomLazyStringTree", [](const TBaseLazyTree &tree) {
                                               return dynamic_cast<const TCustomLazyStringTree *>(&tree) != nullptr;
                                           }};

namespace {

// The standard formats by number; only text has a MIME type of its own, the
// others travel under Qt's wrapper for named formats.
struct StandardFormat {
    const char *name;
    const char *mimeType;
};
// Entry i is format i + 1, so FormatName(1) is "Plain text" and FormatName(13) is "Unicode text".
// Only those two carry a MIME type of their own.
constexpr StandardFormat standardFormats[] = {
    {"Plain text", "text/plain"},
    {"Windows bitmap", nullptr},
    {"Windows metafile", nullptr},
    {"Symbolic link", nullptr},
    {"Data interchange format", nullptr},
    {"Tiff image", nullptr},
    {"OEM text", nullptr},
    {"DIB image", nullptr},
    {"Palette data", nullptr},
    {"Pen data", nullptr},
    {"Riff audio data", nullptr},
    {"Wav audio data", nullptr},
    {"Unicode text", "text/plain;charset=utf-8"},
    {"Enhanced metafile image", nullptr},
    {"File name(s)", nullptr},
    {"Locale descriptor", nullptr},
    {"DIB image V5", nullptr},
};
constexpr std::uint32_t standardFormatCount = std::size(standardFormats);
constexpr std::uint32_t firstRegisteredFormat = 0xC000;

// Named formats with a MIME type of their own; any other name travels under
// Qt's wrapper for named formats.
struct NamedFormat {
    const char *name;
    const char *mimeType;
};
// Names are matched case-insensitively, and before the standard names. A name absent here, such as
// CFSTR_RTFNOOBJS, gets the wrapper MIME type.
constexpr NamedFormat namedFormats[] = {
    {CFSTR_LAZYTREE, "application/x-lazy-tree-data"},
    {CFSTR_LAZYTREEREFERENCE, "application/x-lazy-tree-reference"},
    {CFSTR_HTML, "text/html"},
    {CFSTR_RTF, "text/rtf"},
    {CFSTR_CSV, "text/csv"},
};

struct FormatTable {
    std::mutex lock;
    // The records live behind unique_ptr, so sorting moves only pointers. A record returned by
    // FindFormat keeps its address until Clear.
    std::vector<std::unique_ptr<TClipboardFormatListEntry>> entries;
    // The key is lower-case, so names differing only in case share one number. registeredNames
    // keeps the spelling first seen.
    std::map<QString, std::uint32_t> registeredIds; // by lower-case name
    std::vector<QString> registeredNames;           // by number - firstRegisteredFormat
};

FormatTable &table()
{
    // A function-local static is built on first use, and C++ makes that construction thread-safe.
    static FormatTable formats;
    return formats;
}

// The first new name gets firstRegisteredFormat and the second gets firstRegisteredFormat + 1.
// Registering a known name again returns its old number.
std::uint32_t registerName(const QString &name)
{
    FormatTable &t = table();
    std::lock_guard guard(t.lock);
    const QString key = name.toLower();
    if (auto it = t.registeredIds.find(key); it != t.registeredIds.end())
        return it->second;
    const auto id = firstRegisteredFormat + static_cast<std::uint32_t>(t.registeredNames.size());
    t.registeredIds.emplace(key, id);
    t.registeredNames.push_back(name);
    return id;
}

} // namespace

// Zero, and numbers between the standard ones and firstRegisteredFormat, give an empty name. The
// >= test keeps the unsigned subtraction from wrapping.
QString FormatName(std::uint32_t Id)
{
    if (Id >= 1 && Id <= standardFormatCount)
        return QString::fromLatin1(standardFormats[Id - 1].name);
    FormatTable &t = table();
    std::lock_guard guard(t.lock);
    if (Id >= firstRegisteredFormat && Id - firstRegisteredFormat < t.registeredNames.size())
        return t.registeredNames[Id - firstRegisteredFormat];
    return {};
}

// An empty description gives an empty type, which makes both Register functions return 0. A
// standard name without a MIME type, such as "Tiff image", falls through to the wrapper, as does
// any unknown name.
QString MimeTypeOfFormat(const QString &Description)
{
    if (Description.isEmpty())
        return {};
    for (const NamedFormat &named : namedFormats)
        if (Description.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(named.mimeType);
    for (const StandardFormat &standard : standardFormats)
        if (standard.mimeType && Description.compare(QLatin1String(standard.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(standard.mimeType);
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(Description);
}

QString treeDataMimeType() { return MimeTypeOfFormat(QLatin1String(CFSTR_LAZYTREE)); }
QString treeReferenceMimeType() { return MimeTypeOfFormat(QLatin1String(CFSTR_LAZYTREEREFERENCE)); }

// Duplicates are kept. stable_sort keeps entries of equal priority in the order they were added,
// with lower numbers first.
void TClipboardFormatList::Add(const QString &FormatString, const TTreeClass &TreeClass, const TFormatEtc &FormatEtc,
                               unsigned Priority)
{
    FormatTable &t = table();
    std::lock_guard guard(t.lock);
    t.entries.push_back(std::make_unique<TClipboardFormatListEntry>(
        TClipboardFormatListEntry{FormatString, &TreeClass, Priority, FormatEtc}));
    std::stable_sort(t.entries.begin(), t.entries.end(),
                     [](const auto &a, const auto &b) { return a->Priority < b->Priority; });
}

void TClipboardFormatList::Clear()
{
    FormatTable &t = table();
    std::lock_guard guard(t.lock);
    t.entries.clear();
}

// The result is in priority order. A null AllowedFormats admits every entry of the tree's class,
// and allowed names match regardless of case.
std::vector<TFormatEtc> TClipboardFormatList::EnumerateFormats(const TBaseLazyTree &Tree,
                                                               const QStringList *AllowedFormats)
{
    FormatTable &t = table();
    std::lock_guard guard(t.lock);
    std::vector<TFormatEtc> formats;
    for (const auto &entry : t.entries)
        if (entry->TreeClass->Includes(Tree)
            && (!AllowedFormats || AllowedFormats->contains(entry->Description, Qt::CaseInsensitive)))
            formats.push_back(entry->FormatEtc);
    return formats;
}

QStringList TClipboardFormatList::EnumerateFormatNames(const TBaseLazyTree &Tree)
{
    FormatTable &t = table();
    std::lock_guard guard(t.lock);
    QStringList names;
    for (const auto &entry : t.entries)
        if (entry->TreeClass->Includes(Tree))
            names.append(entry->Description);
    return names;
}

const TClipboardFormatListEntry *TClipboardFormatList::FindFormat(const QString &FormatString)
{
    FormatTable &t = table();
    std::lock_guard guard(t.lock);
    // The search runs from the end, so among equal descriptions the highest priority wins, or the
    // latest of equal priority.
    for (auto it = t.entries.rbegin(); it != t.entries.rend(); ++it)
        if ((*it)->Description.compare(FormatString, Qt::CaseInsensitive) == 0)
            return it->get();
    return nullptr;
}

const TClipboardFormatListEntry *TClipboardFormatList::FindFormat(std::uint32_t Format)
{
    FormatTable &t = table();
    std::lock_guard guard(t.lock);
    for (const auto &entry : t.entries)
        if (entry->FormatEtc.Format == Format)
            return entry.get();
    return nullptr;
}

const TClipboardFormatListEntry *TClipboardFormatList::FindMimeType(const QString &MimeType)
{
    FormatTable &t = table();
    std::lock_guard guard(t.lock);
    for (const auto &entry : t.entries)
        if (entry->FormatEtc.MimeType == MimeType)
            return entry.get();
    return nullptr;
}

// Each call adds another entry even when the name is already registered. The number, though, stays
// that of the first registration.
std::uint32_t RegisterFormatByName(const QString &Description, const TTreeClass &TreeClass, unsigned Priority)
{
    const QString mimeType = MimeTypeOfFormat(Description);
    if (mimeType.isEmpty())
        return 0;
    const std::uint32_t id = registerName(Description);
    TClipboardFormatList::Add(Description, TreeClass, {id, mimeType}, Priority);
    return id;
}

// An unknown number gives an empty name and so an empty type, and returns 0. A standard number
// keeps its own value.
std::uint32_t RegisterFormatById(std::uint32_t Id, const TTreeClass &TreeClass, unsigned Priority)
{
    const QString name = FormatName(Id);
    const QString mimeType = MimeTypeOfFormat(name);
    if (mimeType.isEmpty())
        return 0;
    TClipboardFormatList::Add(name, TreeClass, {Id, mimeType}, Priority);
    return Id;
}

void RegisterTreeClipboardFormats()
{
    static std::once_flag once;
    // Priorities place the tree data format first and the plain text formats last when a tree
    // enumerates.
    std::call_once(once, [] {
        // The reference is known by name only: it is never offered by choice.
        registerName(QLatin1String(CFSTR_LAZYTREEREFERENCE));
        RegisterFormatByName(QLatin1String(CFSTR_LAZYTREE), BaseLazyTreeClass, 50);
        RegisterFormatByName(QLatin1String(CFSTR_HTML), CustomLazyStringTreeClass, 80);
        RegisterFormatByName(QLatin1String(CFSTR_RTFNOOBJS), CustomLazyStringTreeClass, 84);
        RegisterFormatByName(QLatin1String(CFSTR_RTF), CustomLazyStringTreeClass, 85);
        RegisterFormatByName(QLatin1String(CFSTR_CSV), CustomLazyStringTreeClass, 90);
        RegisterFormatById(CF_UNICODETEXT, CustomLazyStringTreeClass, 95);
        RegisterFormatById(CF_TEXT, CustomLazyStringTreeClass, 100);
    });
}

// This returns -1 for a format that is not registered or not for the owner's class. A name already
// held, in any case, is not inserted again, but its index is returned. With A and C held, adding b
// inserts at index 1.
int TClipboardFormats::Add(const QString &S)
{
    RegisterTreeClipboardFormats();
    const TClipboardFormatListEntry *entry = TClipboardFormatList::FindFormat(S);
    if (!entry || !entry->TreeClass->Includes(FOwner))
        return -1;
    auto less = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    auto at = std::lower_bound(m_names.begin(), m_names.end(), S, less);
    const int index = static_cast<int>(at - m_names.begin());
    if (at == m_names.end() || at->compare(S, Qt::CaseInsensitive) != 0)
        m_names.insert(index, S);
    return index;
}

// A sorted list puts a name where it sorts, wherever it was asked to go.
int TClipboardFormats::Insert(int, const QString &S) { return Add(S); }

// Names that Add rejects are dropped silently, and duplicates collapse into one.
void TClipboardFormats::Assign(const QStringList &Names)
{
    m_names.clear();
    for (const QString &name : Names)
        Add(name);
}

} // namespace vtree
