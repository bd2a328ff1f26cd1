/*
 * Turns the bytes of ParGen.xml into a table from each root child's name to its text, and builds
 * the values, the board variant and single-element lookups on that table; writing goes the other
 * way, from values to an output document. Reading a path goes through readParGenDocument, which
 * handles a missing or unreadable file before any parsing. parseParGenDocument then streams the
 * tokens once. A caller whose document is not ok() falls back to defaults: values built for the
 * type alone, board variant 0, or nullopt lookups. ParGenLookup reads once when built and answers
 * every later lookup from that table.
 */
#include "project/ParGenFile.h"

#include "app/ConverterType.h"
#include "platform/IntText.h"
#include "platform/XmlStream.h"

namespace project {

std::optional<QString> ParGenTexts::text(const QString &name) const
{
    // Names are stored as qualified names because namespace processing is off, so a prefixed
    // element is found only with its prefix.
    const auto it = m_texts.constFind(name);
    if (it == m_texts.cend())
        return std::nullopt;
    return *it;
}

std::optional<std::int32_t> ParGenTexts::integer(const QString &name) const
{
    const auto value = text(name);
    return value ? platform::tryParseInt32(*value) : std::nullopt;
}

// One pass over the tokens: the root's children are collected as they
// stream by, so a large file costs its size once, and nothing is kept of an
// element whose name was seen before.
struct ParGenTextsReader {
    static ParGenDocument parse(const QByteArray &bytes, const QString &pathForMessages)
    {
        ParGenDocument document;
        QHash<QString, QString> &texts = document.texts.m_texts;
        platform::XmlStream in(bytes);
        // As the document tree reads it: prefixes are not checked.
        in.setNamespaceProcessing(false);
        // rootSeen lets a stream that ends without any root element still count as not
        // well-formed.
        bool rootSeen = false;
        // collecting stays true from the start of a root child with a new name to that child's
        // end, so text inside that child's own children is gathered too.
        bool collecting = false;
        QString name;
        QString text;
        while (!in.atEnd()) {
            const auto token = in.readNext();
            if (token == QXmlStreamReader::Invalid)
                break;
            if (token == QXmlStreamReader::StartElement) {
                if (in.depth() == 1) {
                    rootSeen = true;
                } else if (in.depth() == 2) {
                    name = in.qualifiedName();
                    // A repeated name is not collected, so the first element keeps its text:
                    // <A>1</A><A>2</A> leaves A = 1.
                    collecting = !texts.contains(name);
                    text.clear();
                }
            } else if (token == QXmlStreamReader::Characters) {
                // Text between elements that is only blanks is layout, as the tree drops it.
                if (collecting && !in.isWhitespace())
                    text += in.text();
            } else if (token == QXmlStreamReader::EndElement && in.depth() == 1 && collecting) {
                // The text is stored only when the child closes, so the whole text is gathered
                // before insert.
                texts.insert(name, text);
                collecting = false;
            }
        }
        QString error;
        if (in.hasError())
            error = in.errorText();
        else if (!rootSeen)
            error = QStringLiteral("no root element");
        if (!error.isEmpty()) {
            // On any error the partial table is dropped, so callers never see texts from a file
            // that failed to parse.
            document.texts = ParGenTexts();
            document.error = FileError::of(FileError::Kind::NotWellFormed, pathForMessages, error);
        }
        return document;
    }
};

ParGenDocument parseParGenDocument(const QByteArray &bytes, const QString &pathForMessages)
{
    return ParGenTextsReader::parse(bytes, pathForMessages);
}

ParGenDocument readParGenDocument(const QString &path)
{
    FileBytes file = readFileBytes(path);
    // Both cases skip parsing and leave the texts empty; the flag and error are handed on as
    // readFileBytes set them.
    if (file.missing || file.error) {
        ParGenDocument document;
        document.missing = file.missing;
        document.error = std::move(file.error);
        return document;
    }
    return parseParGenDocument(file.bytes, path);
}

ParGenValues parGenValuesFrom(const ParGenTexts &texts, int type)
{
    // Starts from the values built for the type and sets each of its elements from the file; a
    // name the file lacks is passed as nullopt, and file elements the type does not list are never
    // looked at.
    ParGenValues values(type);
    for (const ParGenElement &element : values.elements())
        values.setFromFile(element.name, texts.text(element.name));
    return values;
}

ParGenReadResult readParGenFile(const QString &path, int type)
{
    const ParGenDocument document = readParGenDocument(path);
    if (!document.ok())
        return {ParGenValues(type), document.missing, document.error};
    return {parGenValuesFrom(document.texts, type), false, std::nullopt};
}

platform::XmlOutDocument parGenDocument(const ParGenValues &values)
{
    platform::XmlOutDocument document;
    // Children follow values.elements(), the same list parGenValuesFrom reads, so writing and
    // reading cover the same names in the same order.
    document.root.name = QString::fromLatin1(ParGenRootName);
    for (const ParGenElement &element : values.elements())
        document.root.addTextChild(element.name, values.text(element.name));
    document.commentsAfterRoot << app::swVersionComment(values.converterType());
    return document;
}

std::optional<FileError> writeParGenFile(const QString &path, const ParGenValues &values)
{
    return saveDocumentFile(parGenDocument(values), path);
}

int boardVariant(const ParGenTexts &texts)
{
    const auto text = texts.text(QStringLiteral("Sel_Dev"));
    // Non-integer text falls back to 0 like a missing element: "abc" gives 0.
    return text ? platform::parseInt32Or(*text, 0) : 0;
}

BoardVariantRead readBoardVariant(const QString &path)
{
    const ParGenDocument document = readParGenDocument(path);
    // A missing file carries no error, so it yields {0, nullopt}; only a read or parse failure
    // passes its error on.
    if (!document.ok())
        return {0, document.error};
    return {boardVariant(document.texts), std::nullopt};
}

// The file is read and parsed once here; text and integer only consult the stored document.
ParGenLookup::ParGenLookup(const QString &path) : m_document(readParGenDocument(path)) {}

std::optional<QString> ParGenLookup::text(const QString &name) const
{
    if (!m_document.ok())
        return std::nullopt;
    return m_document.texts.text(name);
}

std::optional<std::int32_t> ParGenLookup::integer(const QString &name) const
{
    const auto value = text(name);
    return value ? platform::tryParseInt32(*value) : std::nullopt;
}

} // namespace project
