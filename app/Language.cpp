#include "app/Language.h"

#include "app/AppState.h"
#include "platform/AssertionFailed.h"
#include "platform/FileRead.h"
#include "platform/IntText.h"
#include "platform/InterfaceThread.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace app {

namespace {

bool isBlank(QChar c) { return c.unicode() <= 32; }

QStringView trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// The index of a line: plain digits, as nearly every line has them, are
// read in place; anything else goes through the integer parser.
std::optional<std::int32_t> lngIndex(QStringView text)
{
    constexpr qsizetype MostPlainDigits = 9;
    if (text.isEmpty() || text.size() > MostPlainDigits)
        return platform::tryParseInt32(text.toString());
    std::int32_t value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return platform::tryParseInt32(text.toString());
        value = value * 10 + (u - u'0');
    }
    return value;
}

// Where "/#/" starts in text, or -1: the slashes are found by the fast
// character search, a line's note after its text by the first of them.
qsizetype commentMarkAt(QStringView text)
{
    for (qsizetype from = 0;;) {
        const qsizetype slash = text.indexOf(u'/', from);
        if (slash < 0 || slash + 3 > text.size())
            return -1;
        if (text[slash + 1] == u'#' && text[slash + 2] == u'/')
            return slash;
        from = slash + 1;
    }
}

// The line read as views into it: the index, and the text it sets as a view
// into the line, so that only the table's copy is ever made.
std::optional<std::pair<int, QStringView>> lngEntryView(QStringView line, int textCount)
{
    static constexpr QChar Pilcrow(0x00B6);

    const QStringView trimmed = trimmedBlanks(line);
    if (!trimmed.startsWith(u"STR"))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf(u'=');
    // The index sits between "STR" and the character just before "=", which
    // is dropped whatever it is (normally the blank of "STR 5 = text").
    if (equals < 5)
        return std::nullopt;
    const auto index = lngIndex(trimmedBlanks(trimmed.sliced(3, equals - 4)));
    if (!index || *index < 0 || *index >= textCount)
        return std::nullopt;

    QStringView value = trimmedBlanks(trimmed.sliced(equals + 1));
    if (value.isEmpty())
        return std::nullopt; // the text keeps what it had
    if (const qsizetype comment = commentMarkAt(value); comment >= 0) {
        value = trimmedBlanks(value.first(comment));
        // Nothing but a note: keep the text rather than blank it.
        if (value.isEmpty())
            return std::nullopt;
    }
    // Pilcrows around a text keep its outer blanks.
    if (value.startsWith(Pilcrow)) {
        value = value.sliced(1);
        if (const qsizetype close = value.indexOf(Pilcrow); close >= 0)
            value.truncate(close);
    }
    return std::make_pair(static_cast<int>(*index), value);
}

std::optional<std::pair<int, QString>> lngEntry(QStringView line, int textCount)
{
    if (const auto entry = lngEntryView(line, textCount))
        return std::make_pair(entry->first, entry->second.toString());
    return std::nullopt;
}

// Sets text to value in the characters it holds when it owns enough of
// them: a file that sets the same texts over and over then costs no
// allocation per line. A text shared with others, or too short, is
// replaced by a copy as usual.
void assignInPlace(QString &text, QStringView value)
{
    if (text.isDetached() && text.capacity() >= value.size()) {
        text.resize(value.size());
        std::copy_n(value.utf16(), value.size(), reinterpret_cast<char16_t *>(text.data()));
        return;
    }
    text = value.toString();
}

} // namespace

LanguageTable::LanguageTable() { Load_Default_Texts(); }

void LanguageTable::Load_Default_Texts()
{
    Lang_Texts.clear();
    Lang_Texts.reserve(Lang_Text_Count);
    for (int i = 0; i < Lang_Text_Count; ++i)
        Lang_Texts.append(builtinText(i));
}

void LanguageTable::Load_Lng_File(const QString &path)
{
    // Missing or unreadable, the texts stay as they are: the file is only read.
    const platform::FileRead file = platform::readWholeFile(path);
    if (!file.ok())
        return;
    applyLngBytes(file.bytes);
}

namespace {

// Calls apply for each line of text: a line ends at CR LF, a lone CR or LF,
// each line a view into the text. (Replacing the line ends first would move
// the rest of the text once per batch of replacements, quadratic in a large
// file.) The CR of a CR LF leaves an empty line, which sets nothing.
template <typename Apply>
void forEachLine(QStringView rest, const Apply &apply)
{
    while (true) {
        const qsizetype lineFeed = rest.indexOf(u'\n');
        QStringView part = lineFeed < 0 ? rest : rest.first(lineFeed);
        for (qsizetype cr = part.indexOf(u'\r'); cr >= 0; cr = part.indexOf(u'\r')) {
            apply(part.first(cr));
            part = part.sliced(cr + 1);
        }
        apply(part);
        if (lineFeed < 0)
            break;
        rest = rest.sliced(lineFeed + 1);
    }
}

} // namespace

void LanguageTable::applyLngText(const QString &text)
{
    forEachLine(text, [this](QStringView line) { applyLngLine(line); });
}

void LanguageTable::applyLngLine(QStringView line)
{
    if (const auto entry = lngEntryView(line, count()))
        assignInPlace(Lang_Texts[entry->first], entry->second);
}

const QString &LanguageTable::text(TextId id) const
{
    static const QString empty;
    const int number = static_cast<int>(id);
    if (number < 0 || number >= Lang_Texts.size())
        return empty;
    return Lang_Texts.at(number);
}

LanguageTable &languageTable()
{
    // Texts are looked up and reloaded by the windows only; a worker hands its
    // message to the interface thread, which looks the text up there.
    if (!platform::isInterfaceThread())
        throw platform::EAssertionFailed(QStringLiteral("The language table is used outside the interface thread"),
                                         QStringLiteral("Language"), __LINE__);
    static LanguageTable table;
    return table;
}

const QString &text(TextId id) { return languageTable().text(id); }

namespace {

std::optional<LanguageTable> &startupTable()
{
    static std::optional<LanguageTable> kept;
    return kept;
}

} // namespace

void keepStartupTexts() { startupTable() = languageTable(); }

const QString &startupText(TextId id)
{
    const std::optional<LanguageTable> &kept = startupTable();
    return kept ? kept->text(id) : text(id);
}

void Load_Language(AppState &state)
{
    LanguageTable &table = languageTable();
    table.Load_Default_Texts();
    // A name with a path in it is no language of ours: English instead.
    const QString chosen = isPlainName(state.Language_Name) ? state.languageFile(state.Language_Name) : QString();
    if (!chosen.isEmpty() && QFileInfo(chosen).isFile()) {
        table.Load_Lng_File(chosen);
        return;
    }
    state.Language_Name = QString::fromLatin1(BuiltinLanguageName);
    const QString english = state.languageFile(state.Language_Name);
    if (QFileInfo(english).isFile())
        table.Load_Lng_File(english);
}

void Load_Language() { Load_Language(state()); }

std::optional<std::pair<int, QString>> parseLngLine(const QString &line, int textCount)
{
    return lngEntry(line, textCount);
}

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five codes it
// leaves undefined map to the C1 control of the same number.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Windows-1252 into a buffer with room for every byte; returns the end.
QChar *appendWindows1252(QChar *out, QByteArrayView bytes)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? Cp1252High[byte - 0x80] : char16_t(byte));
    }
    return out;
}

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    appendWindows1252(text.data(), bytes);
    return text;
}

// UTF-8 read chunk by chunk as the whole file reads: each chunk on its own
// (none ends inside a sequence), a byte order mark at a chunk's start kept
// as the character it is there, not skipped as a file's first would be.
QStringDecoder utf8Decoder()
{
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
}

} // namespace

QString decodeLngBytes(const QByteArray &bytes)
{
    // A byte order mark after the file's first is a character, as it is
    // wherever the file is cut into chunks (utf8Decoder).
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return utf8Decoder().decode(QByteArrayView(bytes).sliced(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    QStringDecoder utf8 = utf8Decoder();
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

namespace {

enum class LngEncoding { Utf8Marked, Utf16LE, Utf16BE, Utf8Unmarked, Windows1252 };

// Asks the memory for the next chunk's bytes while the lines of this one are
// read, a cache line for each line's worth of characters read: a file
// larger than the cache then arrives behind the work, instead of in a burst
// the decoder of the next chunk waits for.
class ReadAhead {
public:
    void start(QByteArrayView next)
    {
        m_bytes = next;
        m_asked = 0;
    }

    void keepPace(qsizetype characters)
    {
        constexpr qsizetype CacheLine = 64;
        const qsizetype until = std::min(m_asked + characters + 1, m_bytes.size());
        for (; m_asked < until; m_asked += CacheLine)
            __builtin_prefetch(m_bytes.data() + m_asked, 0, 2);
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_asked = 0;
};

} // namespace

bool LanguageTable::applyLngChunks(QByteArrayView bytes, int encoding, qsizetype chunkBytes)
{
    const auto kind = static_cast<LngEncoding>(encoding);
    std::optional<QStringDecoder> decoder;
    switch (kind) {
    case LngEncoding::Utf8Marked:
    case LngEncoding::Utf8Unmarked:
        decoder.emplace(utf8Decoder());
        break;
    case LngEncoding::Utf16LE:
        decoder.emplace(QStringDecoder::Utf16LE);
        break;
    case LngEncoding::Utf16BE:
        decoder.emplace(QStringDecoder::Utf16BE);
        break;
    case LngEncoding::Windows1252:
        break;
    }
    const bool checked = kind == LngEncoding::Utf8Unmarked;
    const bool byLines = kind != LngEncoding::Utf16LE && kind != LngEncoding::Utf16BE;
    // One buffer, reused: the unfinished line of the last chunk, then the
    // next chunk decoded behind it. A file far larger than the cache never
    // lives as one decoded text, whose fresh pages would cost more than
    // reading it.
    QString buffer;
    qsizetype carried = 0;
    ReadAhead ahead;
    const auto apply = [this, &ahead](QStringView line) {
        ahead.keepPace(line.size());
        applyLngLine(line);
    };
    while (!bytes.isEmpty()) {
        qsizetype take = std::min(chunkBytes, bytes.size());
        // The 8-bit encodings end a chunk behind a line feed: no UTF-8
        // sequence holds that byte, so a stateless decoder reads each chunk
        // as it would the whole file. UTF-16 keeps its state across chunks.
        if (byLines && take < bytes.size()) {
            const qsizetype lineFeed = bytes.indexOf('\n', take - 1);
            take = lineFeed < 0 ? bytes.size() : lineFeed + 1;
        }
        const QByteArrayView chunk = bytes.first(take);
        bytes = bytes.sliced(take);
        ahead.start(bytes.first(std::min(chunkBytes, bytes.size())));
        buffer.resize(carried + (decoder ? decoder->requiredSpace(chunk.size()) : chunk.size()));
        QChar *begin = buffer.data();
        QChar *end =
            decoder ? decoder->appendToBuffer(begin + carried, chunk) : appendWindows1252(begin + carried, chunk);
        if (checked && decoder->hasError())
            return false;
        QStringView decoded(begin, end);
        // The lines that ended; what follows the last line end waits for the
        // rest of its line, unless the file ends here.
        qsizetype last = decoded.size();
        if (!bytes.isEmpty()) {
            last = std::max(decoded.lastIndexOf(u'\n'), decoded.lastIndexOf(u'\r')) + 1;
        }
        if (last > 0)
            forEachLine(decoded.first(last - (bytes.isEmpty() ? 0 : 1)), apply);
        carried = decoded.size() - last;
        std::copy(begin + last, end, begin);
    }
    if (carried > 0)
        forEachLine(QStringView(buffer.constData(), carried), apply);
    return true;
}

void LanguageTable::applyLngBytes(const QByteArray &bytes, qsizetype chunkBytes)
{
    chunkBytes = std::max<qsizetype>(chunkBytes, 2);
    const QByteArrayView all(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        applyLngChunks(all.sliced(3), int(LngEncoding::Utf8Marked), chunkBytes);
        return;
    }
    if (bytes.startsWith("\xFF\xFE")) {
        applyLngChunks(all.sliced(2), int(LngEncoding::Utf16LE), chunkBytes);
        return;
    }
    if (bytes.startsWith("\xFE\xFF")) {
        applyLngChunks(all.sliced(2), int(LngEncoding::Utf16BE), chunkBytes);
        return;
    }
    // Not UTF-8 after all: what the earlier chunks set is put back, and the
    // file read again in the code page.
    const QStringList before = Lang_Texts;
    if (applyLngChunks(all, int(LngEncoding::Utf8Unmarked), chunkBytes))
        return;
    Lang_Texts = before;
    applyLngChunks(all, int(LngEncoding::Windows1252), chunkBytes);
}

} // namespace app
