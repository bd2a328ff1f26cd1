/*
 * Parses, edits and writes INI text held in one QString, m_text, where every section name, entry
 * name and value is a Span rather than a string of its own. fromBytes decodes the bytes and
 * records section lines and entries in file order, with each name's hash parked in a link field.
 * indexSections then merges sections named twice, and indexEntries drops repeated entries and
 * chains each section's entries. Writes append to m_text. Overwritten value text is counted in
 * m_replaced, and rebuildWithout copies the live data into a fresh object.
 */
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/IntText.h"

#include <QStringDecoder>

#include <span>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The items others repeat close up in their order, the repeats dropped;
// the new number of every item, a repeat taking that of the item it
// repeats (which the index enters before it).
template <typename Item>
std::vector<std::uint32_t> closeUpRepeats(std::vector<Item> &items, std::span<const FoldedNameIndex::Repeat> repeats)
{
    constexpr std::uint32_t None = FoldedNameIndex::None;
    std::vector<std::uint32_t> firstOf(items.size(), None);
    for (const FoldedNameIndex::Repeat &r : repeats)
        firstOf[r.number] = r.first;
    std::vector<std::uint32_t> number(items.size());
    std::uint32_t count = 0;
    // Take items A, B, A2, C, where A2 repeats A (number 2, first 0): A, B and C keep numbers 0, 1
    // and 2, A2 takes 0, and the result is 0, 1, 0, 2. A repeat's first always has a smaller
    // number, so its new number is already set when the loop reaches the repeat.
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        if (firstOf[i] == None) {
            items[count] = items[i];
            number[i] = count++;
        } else {
            number[i] = number[firstOf[i]];
        }
    }
    // Kept items were copied down over the dropped ones, so everything past count is left over.
    items.resize(count);
    return number;
}

bool hasLineBreak(const QString &text) { return text.contains(u'\r') || text.contains(u'\n'); }

bool isQuoted(QStringView text) { return text.size() >= 2 && text.front() == u'"' && text.back() == u'"'; }

QString decode(const QByteArray &bytes)
{
    // Either UTF-16 byte-order mark selects this hand-written UTF-16 path; starting at byte 2
    // skips the mark itself.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        QString text;
        text.reserve((bytes.size() - 2) / 2);
        // A trailing odd byte has no partner and is dropped.
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            const auto lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
            const auto hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
            text.append(QChar(char16_t(lo | (hi << 8))));
        }
        return text;
    }
    // One byte-order mark is taken away; a second one is text.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
}

// Each line of the text without its line end, trimmed.
template <class Visit>
void forEachLine(QStringView text, Visit visit)
{
    // Splits on LF only. A text that ends in LF yields no empty last line, because start then
    // equals the size, and an empty text visits nothing.
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        visit(trimBlanks(text.sliced(start, end - start)));
        start = end + 1;
    }
}

// The entries of all sections share one index: a key's hash takes in its
// section's number.
std::uint32_t entryHash(std::uint32_t section, std::uint32_t nameHash) { return nameHash ^ (section * 0x9E3779B1u); }

} // namespace

bool TMemIniFile::isValidSectionName(const QString &section)
{
    // A name containing ']' would end early when read back, and blanks at either end would be
    // trimmed off, so both are refused.
    return !section.isEmpty() && section == trimBlanks(section) && !section.contains(u']') && !hasLineBreak(section);
}

bool TMemIniFile::isValidValueName(const QString &name)
{
    // An '=' would split the line somewhere else on reading, and a leading '[' or ';' would read
    // back as a section line or a comment.
    return !name.isEmpty() && name == trimBlanks(name) && !name.contains(u'=') && !hasLineBreak(name)
           && !name.startsWith(u'[') && !name.startsWith(u';');
}

bool TMemIniFile::isValidValue(const QString &value) { return !hasLineBreak(value); }

TMemIniFile TMemIniFile::fromBytes(const QByteArray &bytes)
{
    TMemIniFile ini;
    // Names and values stay where the text holds them; a text too long for
    // the offsets (four thousand million characters) is not read.
    ini.m_text = decode(bytes);
    // The result is then a file with no sections.
    if (ini.m_text.size() >= qsizetype(None))
        return {};
    const QStringView text(ini.m_text);
    // These counts only size the reservations below; comments and lines without '=' are counted
    // too, so they are upper bounds.
    std::size_t sectionLines = 0;
    std::size_t otherLines = 0;
    forEachLine(text, [&](QStringView line) {
        if (!line.isEmpty())
            ++(line.front() == u'[' ? sectionLines : otherLines);
    });

    // Every section line and every entry is taken as it comes, each entry
    // with the number of the section line above it; names written twice are
    // found afterwards, all at once (indexSections, indexEntries). Until
    // then a section's `last` and an entry's `next` hold its name's hash.
    ini.m_sections.reserve(sectionLines);
    ini.m_entries.reserve(otherLines);
    std::uint32_t current = None;
    forEachLine(text, [&](QStringView line) {
        if (line.isEmpty() || line.front() == u';')
            return;
        if (line.front() == u'[') {
            const qsizetype end = line.indexOf(u']');
            // The name runs from after '[' to the first ']', or to the line end when there is no
            // ']'; for example, "[ Main ] x" gives "Main".
            const QStringView name = trimBlanks(line.sliced(1, end < 0 ? line.size() - 1 : end - 1));
            current = std::uint32_t(ini.m_sections.size());
            ini.m_sections.push_back({ini.spanOf(name), None, foldedHash(name)});
            return;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines above the first section, lines without '=' and lines that start with '=' are
        // dropped.
        if (current == None || eq <= 0)
            return;
        const QStringView name = trimBlanks(line.first(eq));
        QStringView value = trimBlanks(line.sliced(eq + 1));
        // One pair of quotes comes off, so a value written as ""a"" reads back as "a" with its
        // quotes; toBytes relies on this.
        if (isQuoted(value))
            value = value.sliced(1, value.size() - 2);
        // A name made only of blanks, as in " = v", is dropped.
        if (name.isEmpty())
            return;
        ini.m_entries.push_back({ini.spanOf(name), ini.spanOf(value), current, foldedHash(name)});
    });
    ini.indexSections();
    ini.indexEntries();
    return ini;
}

void TMemIniFile::indexSections()
{
    const std::vector<FoldedNameIndex::Repeat> repeats = m_sectionIndex.insertAll(
        m_sections.size(), [&](std::uint32_t s) { return m_sections[s].last; },
        [&](std::uint32_t a, std::uint32_t b) {
            // Hashes that collide count as repeats only when the names are equal ignoring case.
            return equalFolded(text(m_sections[a].name), text(m_sections[b].name));
        });
    // The hashes are no longer needed, and indexEntries starts a section's chain wherever last is
    // None.
    for (Section &s : m_sections)
        s.last = None;
    if (repeats.empty())
        return;
    // A section named again adds its entries to the first of its name:
    // every section line's number becomes that of its section.
    const std::vector<std::uint32_t> number = closeUpRepeats(m_sections, repeats);
    m_sectionIndex.renumber(number);
    // Entries made under a repeated section line now point to the first section of that name:
    // lines [A], [B], [a] map to 0, 1, 0.
    for (Entry &e : m_entries)
        e.section = number[e.section];
}

void TMemIniFile::indexEntries()
{
    // next now holds the name's hash mixed with the section number, so one name in two sections
    // gets two hash keys; the comparison below still checks the section.
    for (Entry &e : m_entries)
        e.next = entryHash(e.section, e.next);
    const std::vector<FoldedNameIndex::Repeat> repeats = m_entryIndex.insertAll(
        m_entries.size(), [&](std::uint32_t e) { return m_entries[e].next; },
        [&](std::uint32_t a, std::uint32_t b) {
            return m_entries[a].section == m_entries[b].section
                   && equalFolded(text(m_entries[a].name), text(m_entries[b].name));
        });
    if (!repeats.empty()) {
        // The first of two equal names in a section wins; the others go.
        m_entryIndex.renumber(closeUpRepeats(m_entries, repeats));
    }
    // Each section's entries chained in file order.
    for (std::uint32_t e = 0; e < m_entries.size(); ++e) {
        m_entries[e].next = None;
        Section &s = m_sections[m_entries[e].section];
        if (s.last == None)
            s.first = e;
        else
            m_entries[s.last].next = e;
        s.last = e;
    }
}

QByteArray TMemIniFile::toBytes() const
{
    QString out;
    for (const Section &section : m_sections) {
        // A blank line separates sections, with none before the first.
        if (!out.isEmpty())
            out += u'\n';
        out += u'[';
        out += text(section.name);
        out += QLatin1String("]\n");
        for (std::uint32_t e = section.first; e != None; e = m_entries[e].next) {
            const QStringView name = text(m_entries[e].name);
            const QStringView value = text(m_entries[e].value);
            // Quoting happens when reading would otherwise change the value: blanks at the ends
            // would be trimmed, and outer quotes would come off. For example, "x" is written as
            // ""x"" and reads back as "x".
            const bool quote = value != trimBlanks(value) || isQuoted(value);
            out += name;
            out += u'=';
            if (quote)
                out += u'"';
            out += value;
            if (quote)
                out += u'"';
            out += u'\n';
        }
    }
    return out.toUtf8();
}

bool operator==(const TMemIniFile &a, const TMemIniFile &b)
{
    // Equality is exact: the order of sections and entries and the case of names all count, unlike
    // in lookups.
    if (a.m_sections.size() != b.m_sections.size())
        return false;
    for (std::size_t s = 0; s < a.m_sections.size(); ++s) {
        const TMemIniFile::Section &sa = a.m_sections[s];
        const TMemIniFile::Section &sb = b.m_sections[s];
        if (a.text(sa.name) != b.text(sb.name))
            return false;
        std::uint32_t ea = sa.first;
        std::uint32_t eb = sb.first;
        for (; ea != TMemIniFile::None && eb != TMemIniFile::None; ea = a.m_entries[ea].next, eb = b.m_entries[eb].next)
            if (a.text(a.m_entries[ea].name) != b.text(b.m_entries[eb].name)
                || a.text(a.m_entries[ea].value) != b.text(b.m_entries[eb].value))
                return false;
        // The loop stops when either chain ends; both are None only when the chains had the same
        // length.
        if (ea != eb)
            return false;
    }
    return true;
}

std::optional<TMemIniFile::Span> TMemIniFile::store(QStringView piece)
{
    // The text stays below None characters, so every offset and size fits in a Span.
    if (m_text.size() + piece.size() >= qsizetype(None))
        return std::nullopt;
    const Span span{std::uint32_t(m_text.size()), std::uint32_t(piece.size())};
    m_text += piece;
    return span;
}

TMemIniFile::Span TMemIniFile::spanOf(QStringView piece) const
{
    // An empty piece has nothing to locate, so it gets the empty span at offset 0.
    if (piece.isEmpty())
        return {};
    // Valid only for views into m_text, because the offset is the distance from its start.
    return {std::uint32_t(piece.data() - m_text.constData()), std::uint32_t(piece.size())};
}

std::uint32_t TMemIniFile::findSection(QStringView name) const
{
    return m_sectionIndex.find(foldedHash(name),
                               [&](std::uint32_t s) { return equalFolded(text(m_sections[s].name), name); });
}

std::uint32_t TMemIniFile::findEntry(std::uint32_t section, QStringView name) const
{
    return m_entryIndex.find(entryHash(section, foldedHash(name)), [&](std::uint32_t e) {
        return m_entries[e].section == section && equalFolded(text(m_entries[e].name), name);
    });
}

std::uint32_t TMemIniFile::sectionForWrite(QStringView name)
{
    const std::uint32_t found = findSection(name);
    if (found != None)
        return found;
    const std::uint32_t hash = foldedHash(name);
    const std::optional<Span> stored = store(name);
    if (!stored)
        return None;
    const auto added = std::uint32_t(m_sections.size());
    // A new section has no entries yet, so first and last are both None.
    m_sections.push_back({*stored, None, None});
    m_sectionIndex.insert(hash, added);
    return added;
}

void TMemIniFile::addEntry(std::uint32_t section, Span name, Span value)
{
    const auto added = std::uint32_t(m_entries.size());
    m_entries.push_back({name, value, section, None});
    Section &s = m_sections[section];
    // New entries go on the chain's tail through last, so appending keeps file order without
    // walking the chain.
    if (s.last == None)
        s.first = added;
    else
        m_entries[s.last].next = added;
    s.last = added;
    m_entryIndex.insert(entryHash(section, foldedHash(text(name))), added);
}

void TMemIniFile::rebuildWithout(std::uint32_t section, std::uint32_t entry)
{
    TMemIniFile kept;
    // The new text needs room only for live characters; the dead ones counted in m_replaced are
    // left behind.
    kept.m_text.reserve(m_text.size() - m_replaced);
    kept.m_sections.reserve(m_sections.size());
    kept.m_entries.reserve(m_entries.size());
    for (std::uint32_t s = 0; s < m_sections.size(); ++s) {
        if (s == section)
            continue;
        // The source's sections are already unique, so each call here adds a new section in the
        // same order; the copy starts with m_replaced at zero.
        const std::uint32_t to = kept.sectionForWrite(text(m_sections[s].name));
        for (std::uint32_t e = m_sections[s].first; e != None; e = m_entries[e].next)
            if (e != entry)
                kept.addEntry(to, *kept.store(text(m_entries[e].name)), *kept.store(text(m_entries[e].value)));
    }
    *this = std::move(kept);
}

bool TMemIniFile::SectionExists(const QString &section) const { return findSection(section) != None; }

bool TMemIniFile::ValueExists(const QString &section, const QString &name) const
{
    return value(section, name).has_value();
}

std::optional<QString> TMemIniFile::value(const QString &section, const QString &name) const
{
    const std::uint32_t s = findSection(section);
    if (s == None)
        return std::nullopt;
    const std::uint32_t e = findEntry(s, name);
    if (e == None)
        return std::nullopt;
    return text(m_entries[e].value).toString();
}

QString TMemIniFile::ReadString(const QString &section, const QString &name, const QString &fallback) const
{
    return value(section, name).value_or(fallback);
}

std::int32_t TMemIniFile::ReadInteger(const QString &section, const QString &name, std::int32_t fallback) const
{
    const std::optional<QString> text = value(section, name);
    return text ? parseInt32Or(*text, fallback) : fallback;
}

bool TMemIniFile::ReadBool(const QString &section, const QString &name, bool fallback) const
{
    // The fallback goes through as 1 or 0, so a missing value or a non-integer text gives the
    // fallback, while "2" or "-1" gives true.
    return ReadInteger(section, name, fallback ? 1 : 0) != 0;
}

bool TMemIniFile::WriteString(const QString &section, const QString &name, const QString &value)
{
    if (!isValidSectionName(section) || !isValidValueName(name) || !isValidValue(value))
        return false;
    const std::uint32_t s = sectionForWrite(section);
    if (s == None)
        return false;
    const std::uint32_t e = findEntry(s, name);
    // Writing the value that is already there stores nothing, so repeated writes do not grow the
    // text.
    if (e != None && text(m_entries[e].value) == value)
        return true;
    const std::optional<Span> storedValue = store(value);
    if (!storedValue)
        return false;
    if (e != None) {
        // The old value's characters stay in m_text as dead text and are counted here; with 5001
        // dead characters in a text of 10000, both limits below are passed and the text is
        // rebuilt.
        m_replaced += m_entries[e].value.size;
        m_entries[e].value = *storedValue;
        // Values written over are given back once they are most of the text.
        if (m_replaced > 4096 && m_replaced * 2 > m_text.size())
            rebuildWithout(None, None);
        return true;
    }
    const std::optional<Span> storedName = store(name);
    if (!storedName)
        return false;
    addEntry(s, *storedName, *storedValue);
    return true;
}

bool TMemIniFile::WriteInteger(const QString &section, const QString &name, std::int32_t value)
{
    return WriteString(section, name, QString::number(value));
}

bool TMemIniFile::WriteBool(const QString &section, const QString &name, bool value)
{
    return WriteString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TMemIniFile::AddSection(const QString &section)
{
    return isValidSectionName(section) && sectionForWrite(section) != None;
}

QStringList TMemIniFile::ReadSections() const
{
    QStringList names;
    names.reserve(qsizetype(m_sections.size()));
    for (const Section &s : m_sections)
        names.append(text(s.name).toString());
    return names;
}

QStringList TMemIniFile::ReadSection(const QString &section) const
{
    QStringList names;
    const std::uint32_t s = findSection(section);
    if (s != None)
        for (std::uint32_t e = m_sections[s].first; e != None; e = m_entries[e].next)
            names.append(text(m_entries[e].name).toString());
    return names;
}

void TMemIniFile::EraseSection(const QString &section)
{
    const std::uint32_t s = findSection(section);
    // Erasing copies the whole file, so the cost grows with the file's size, not with what is
    // removed.
    if (s != None)
        rebuildWithout(s, None);
}

void TMemIniFile::DeleteKey(const QString &section, const QString &name)
{
    const std::uint32_t s = findSection(section);
    const std::uint32_t e = s == None ? None : findEntry(s, name);
    // A missing section or key changes nothing; otherwise the whole file is copied without that
    // entry.
    if (e != None)
        rebuildWithout(None, e);
}

TIniFileOnDisk::TIniFileOnDisk(QString fileName) : m_fileName(std::move(fileName))
{
    const FileRead file = readWholeFile(m_fileName);
    // Even after a failed read an object is built from the bytes returned, and the kept error
    // makes UpdateFile refuse to write.
    m_readError = file.error;
    m_data = TMemIniFile::fromBytes(file.bytes);
}

bool TIniFileOnDisk::UpdateFile(QString *error) const
{
    // Checked before anything is written, and the message gives the file name with the stored read
    // error.
    if (!m_readError.isEmpty()) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(m_fileName, m_readError);
        return false;
    }
    return writeFileAtomically(m_fileName, m_data.toBytes(), error);
}

} // namespace platform
