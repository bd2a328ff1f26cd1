#pragma once
// Delimited text: the fields of one grid row per record, quoted when they
// hold the delimiter, a quote or a line break. A CR LF inside a field is
// written as the character 11; a lone CR or LF stays raw inside the quotes,
// and the reader joins the lines of a quoted field, so every break comes
// back as it was.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace controls {

struct TCsvWriteOptions {
    QChar delimiter = u',';
    bool alwaysQuotes = false;
    bool quoteEmptyCells = true;
    // Line breaks as "~", empty fields as "^".
    bool javaCsv = false;
};

QString encodeCsvField(const QString &text, const TCsvWriteOptions &options);
// The encoded field appended to out; a field that needs no quoting is
// copied straight in.
void appendCsvField(QString &out, const QString &text, const TCsvWriteOptions &options);

// The delimiter of a file from its first two lines (the second empty when
// there is none); character 0 when none of the candidates occurs.
QChar detectCsvDelimiter(const QString &line1, const QString &line2);

// The records of a text one by one, each a view into it: what
// splitCsvRecords lists, without holding them all.
class TCsvRecordReader {
public:
    TCsvRecordReader(QStringView text, QChar delimiter) : m_text(text), m_delimiter(delimiter) {}
    // The next record; nothing at the end.
    std::optional<QStringView> next();

private:
    QStringView m_text;
    QChar m_delimiter;
    qsizetype m_pos = 0;
};

// The records of valid UTF-8 text, found as TCsvRecordReader finds them in
// the decoded text, for a delimiter below 128: no byte of a longer
// sequence is a delimiter, a quote or a line break.
class TCsvUtf8RecordReader {
public:
    TCsvUtf8RecordReader(QByteArrayView bytes, QChar delimiter) : m_bytes(bytes), m_delimiter(delimiter.unicode()) {}
    std::optional<QByteArrayView> next();

private:
    QByteArrayView m_bytes;
    char16_t m_delimiter;
    qsizetype m_pos = 0;
};

// The whole text as lines; CR LF, CR and LF each end one. No text, no line.
QStringList csvPhysicalLines(QStringView text);
// The records of the text: its lines, where a line whose quoted field is
// still open at its end is joined with the next ones, as many as it takes,
// breaks kept. A quote that never closes joins nothing.
QStringList splitCsvRecords(QStringView text, QChar delimiter);
// The decoded fields of one record; a delimiter of 0 gives one field. A
// record ending with the delimiter has no last field; an unclosed quote
// gives an empty field.
QStringList splitCsvFields(QStringView record, QChar delimiter, bool javaCsv);
// The same into a list the caller keeps from record to record.
void splitCsvFields(QStringView record, QChar delimiter, bool javaCsv, QStringList &fields);
void splitCsvFields(QStringView record, QChar delimiter, bool javaCsv, std::vector<QString> &fields);
// The fields of a record of valid UTF-8 text for a delimiter below 128,
// each decoded on its own: what splitCsvFields gives for the decoded record.
void splitCsvUtf8Fields(QByteArrayView record, QChar delimiter, bool javaCsv, std::vector<QString> &fields);

// UTF-8 behind a byte-order mark, else the local code page (UTF-8 without
// mark, OemText.h); lines end with CR LF.
QByteArray encodeCsvText(const QStringList &lines, bool unicode);
// The same for a text whose lines already end with CR LF. An OEM text
// (OemText.h) holds its bytes as Windows-1252 characters: they are written
// as those bytes.
QByteArray encodeCsvBody(const QString &text, bool unicode, bool oem = false);
// A byte-order mark selects UTF-8 or UTF-16; without one, UTF-8 when the
// bytes are valid UTF-8, else Windows-1252; always Windows-1252 for an OEM
// text, whose bytes the caller converts.
QString decodeCsvText(const QByteArray &bytes, bool oem = false);

// A file's text as the loader takes it. Valid UTF-8 (behind a mark or
// without one) stays as its bytes, to be split as they are and decoded
// field by field, so that no decoded copy of the whole file is held beside
// the cells; any other text is decoded whole as decodeCsvText decodes it.
class TCsvText {
public:
    // The decoded text when the bytes are not kept.
    QString text;

    bool isUtf8() const { return !m_utf8.isNull(); }
    // The kept bytes past the mark.
    QByteArrayView utf8() const;
    bool isEmpty() const { return isUtf8() ? utf8().isEmpty() : text.isEmpty(); }
    // The kept bytes decoded into `text`, for a delimiter the bytes cannot
    // be split by.
    void decodeWhole();

private:
    friend TCsvText readCsvText(QByteArray bytes, bool oem);
    QByteArray m_utf8;
    qsizetype m_from = 0;
};
TCsvText readCsvText(QByteArray bytes, bool oem = false);

} // namespace controls
