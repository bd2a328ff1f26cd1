/*
 * Checks the CSV codec from fields up to bytes. Most cases round-trip: a field is encoded, two
 * copies are joined into a record, and the record is cut into records and fields again and
 * compared with the source. Further tests pin down where records end around quotes and line
 * breaks, how the delimiter is guessed from two lines, and how text becomes bytes and back. The
 * byte-level UTF-8 splitter is held to the same results as the text splitter on identical input.
 * Parameterised suites give each case a name, which gtest uses as the test's name.
 */
#include "controls/grid/model/core/CsvCodec.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

struct FieldCase {
    const char *name;
    QString text;
    TCsvWriteOptions options;
    QString written;
};

// Builds write options from three flags. plain keeps the defaults, which quote an empty cell.
TCsvWriteOptions with(bool alwaysQuotes, bool quoteEmpty, bool java)
{
    TCsvWriteOptions o;
    o.alwaysQuotes = alwaysQuotes;
    o.quoteEmptyCells = quoteEmpty;
    o.javaCsv = java;
    return o;
}

const TCsvWriteOptions plain;

class CsvField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvField, IsWrittenAndReadBack)
{
    const FieldCase &c = GetParam();
    const QString field = encodeCsvField(c.text, c.options);
    EXPECT_EQ(field, c.written);
    if (field.isEmpty())
        return; // a record ending in the delimiter has no last field
    // Two fields per record, so the delimiter path is read too.
    const QString record = field + u',' + field;
    const QStringList records = splitCsvRecords(record, u',');
    ASSERT_EQ(records.size(), 1);
    // Fields are read with the same javaCsv flag they were written with, since the Java form
    // writes breaks and empty cells differently.
    const QStringList fields = splitCsvFields(records[0], u',', c.options.javaCsv);
    ASSERT_EQ(fields.size(), 2);
    const QString &expected = c.text;
    EXPECT_EQ(fields[0], expected);
    EXPECT_EQ(fields[1], expected);
}

// Inside quotes, a CRLF is written as the character 0x0B, while a lone CR or LF stays as it is.
// The Java form writes an empty cell as ^ and a CRLF as ~, yet still quotes a comma.
INSTANTIATE_TEST_SUITE_P(
    Rules, CsvField,
    ::testing::Values(FieldCase{"plain", "abc", plain, "abc"}, FieldCase{"comma", "a,b", plain, "\"a,b\""},
                      FieldCase{"quote", "say \"hi\"", plain, "\"say \"\"hi\"\"\""},
                      FieldCase{"quoteAndComma", "a,\"b\"", plain, "\"a,\"\"b\"\"\""},
                      FieldCase{"leadingBlank", " a", plain, "\" a\""}, FieldCase{"emptyQuoted", "", plain, "\"\""},
                      FieldCase{"emptyBare", "", with(false, false, false), ""},
                      FieldCase{"always", "x", with(true, true, false), "\"x\""},
                      FieldCase{"alwaysEmpty", "", with(true, true, false), "\"\""},
                      FieldCase{"twoLines", "a\r\nb", plain,
                                QStringLiteral("\"a\x0b"
                                               "b\"")},
                      FieldCase{"loneLf", "a\nb", plain, "\"a\nb\""}, FieldCase{"loneCr", "a\rb", plain, "\"a\rb\""},
                      FieldCase{"mixedBreaks", "a\rb\nc\r\nd", plain,
                                QStringLiteral("\"a\rb\nc\x0b"
                                               "d\"")},
                      FieldCase{"quotedTwoLines", "\"a\"\r\nb", plain,
                                QStringLiteral("\"\"\"a\"\"\x0b"
                                               "b\"")},
                      FieldCase{"javaEmpty", "", with(false, true, true), "^"},
                      FieldCase{"javaBreaks", "a\r\nb", with(false, true, true), "a~b"},
                      FieldCase{"javaComma", "a,b", with(false, true, true), "\"a,b\""}),
    [](const auto &info) { return std::string(info.param.name); });

// Java's form writes every line break, a lone LF too, as one "~": the
// field stays on its record's line.
TEST(CsvJavaField, WritesALoneLineFeedAsATilde)
{
    const TCsvWriteOptions java = with(false, true, true);
    const QString field = encodeCsvField(QStringLiteral("a\nb"), java);
    EXPECT_EQ(field, QStringLiteral("a~b"));
    // With no raw break left in the field, the two-field record stays one record.
    EXPECT_EQ(splitCsvRecords(field + u',' + field, u',').size(), 1);
}

TEST(CsvRecords, BreaksOutsideQuotesEndRecordsInsideTheyJoin)
{
    // LF, CRLF and a lone CR each end a record outside quotes. Inside quotes, the LF between x and
    // y and the CR between p and q stay in the field.
    const QString text = QStringLiteral("a,\"x\ny\"\r\nb,\"p\rq\"\rc,d\ne,f");
    const QStringList records = splitCsvRecords(text, u',');
    EXPECT_EQ(records, (QStringList{"a,\"x\ny\"", "b,\"p\rq\"", "c,d", "e,f"}));
    EXPECT_EQ(splitCsvFields(records[0], u',', false), (QStringList{"a", "x\ny"}));
}

// The list kept from record to record holds each record's fields only.
TEST(CsvRecords, AKeptListHoldsOnlyTheLatestRecordsFields)
{
    QStringList fields;
    const struct {
        const char16_t *record;
        QStringList expected;
    } cases[] = {
        {u"a, \"b,c\",d", {"a", "b,c", "d"}},
        {u"x", {"x"}},
        {u"p,\"q\"\"r\",", {"p", "q\"r"}},
        {u"", {}},
    };
    for (const auto &c : cases) {
        // The same list is passed in each time, so every call must replace what the previous
        // record left. A trailing delimiter adds no empty field, a doubled quote reads as one,
        // blanks before a quote are skipped, and an empty record gives an empty list.
        splitCsvFields(QStringView(c.record), u',', false, fields);
        EXPECT_EQ(fields, c.expected) << QString::fromUtf16(c.record).toStdString();
        // The overload that fills a given list must agree with the one that returns a new list.
        EXPECT_EQ(fields, splitCsvFields(QStringView(c.record), u',', false));
    }
}

TEST(CsvRecords, AnUnclosedQuoteJoinsNothing)
{
    // The quote opened in the first line never closes, so each LF still ends a record. The field
    // keeps its text without the quote.
    const QStringList records = splitCsvRecords(QStringLiteral("a,\"open\nb,c\nd"), u',');
    EXPECT_EQ(records, (QStringList{"a,\"open", "b,c", "d"}));
    EXPECT_EQ(splitCsvFields(records[0], u',', false), (QStringList{"a", "open"}));
}

TEST(CsvRecords, EmptyTextHasNoRecordAndATrailingBreakAddsNone)
{
    EXPECT_TRUE(splitCsvRecords(u"", u',').isEmpty());
    // A lone CRLF is one empty record. The break after b adds no empty record.
    EXPECT_EQ(splitCsvRecords(u"\r\n", u','), QStringList{QString()});
    EXPECT_EQ(splitCsvRecords(u"a\r\nb\r\n", u','), (QStringList{"a", "b"}));
}

struct SplitCase {
    const char *name;
    QString record;
    QStringList fields;
};

class CsvSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplit, GivesTheFields) { EXPECT_EQ(splitCsvFields(GetParam().record, u',', false), GetParam().fields); }

// A trailing delimiter adds no field, but leading ones keep their empty fields. Blanks before a
// field are dropped, and 0x0B inside quotes reads back as CRLF. An unclosed quote before a
// delimiter gives an empty field, and the rest still splits.
INSTANTIATE_TEST_SUITE_P(Cases, CsvSplit,
                         ::testing::Values(SplitCase{"trailingDelimiter", "a,b,", {"a", "b"}},
                                           SplitCase{"leadingBlanks", "  a,  \"b\"", {"a", "b"}},
                                           SplitCase{"emptyFields", ",,x", {"", "", "x"}},
                                           SplitCase{"quotedDelimiterLast", "x,\"a,b\"", {"x", "a,b"}},
                                           SplitCase{"lineTab",
                                                     QStringLiteral("\"a\x0b"
                                                                    "b\",c"),
                                                     {"a\r\nb", "c"}},
                                           SplitCase{"unclosedQuoteBeforeADelimiter", "\"open,b", {"", "b"}},
                                           SplitCase{"single", "alone", {"alone"}}),
                         [](const auto &info) { return std::string(info.param.name); });

struct DetectCase {
    const char *name;
    QString line1;
    QString line2;
    QChar delimiter;
};

class CsvDetect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(CsvDetect, PicksTheDelimiter)
{
    EXPECT_EQ(detectCsvDelimiter(GetParam().line1, GetParam().line2), GetParam().delimiter);
}

// The first case takes ; because it appears three times in each line. The tie case takes the comma
// over the semicolon, each once per line. Text with no candidate at all gives a null QChar.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvDetect,
    ::testing::Values(DetectCase{"semicolonOverQuotedComma", "a;b;\"x,y\";d", "1;2;\"3,4\";5", u';'},
                      DetectCase{"comma", "a,b", "c,d", u','}, DetectCase{"tab", "a\tb\tc", "d\te\tf", u'\t'},
                      DetectCase{"tieGoesToTheEarlier", "a,b;c", "d,e;f", u','},
                      DetectCase{"oneLine", "a|b|c", "", u'|'}, DetectCase{"none", "abc", "def", QChar()},
                      // The count that is the same in both lines and the
                      // largest wins, whatever the candidate.
                      DetectCase{"dashesOutnumberTheComma", "2024-01-05,10", "2024-01-06,11", u'-'},
                      DetectCase{"minusOutnumbersTheSemicolon", "-1;-2;-3", "-4;-5;-6", u'-'},
                      DetectCase{"tabBeforeTheAtSign", "a@b.de\tx", "c@d.de\ty", u'\t'},
                      DetectCase{"plusOutnumbersTheBar", "+49 30 1|+49 40 2", "+49 89 3|+49 69 4", u'+'},
                      // One line only: none is as often in the empty second
                      // line, so the most frequent in either wins.
                      DetectCase{"oneLineMostFrequent", "a|b-c-d", "", u'-'},
                      DetectCase{"unevenCountsMostFrequent", "a-b-c,d", "e-f-g", u'-'}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CsvText, Utf8CarriesAMarkTheLocalCodePageDoesNot)
{
    // The UTF-8 form begins with the three-byte mark and ends each line with CRLF. Decoding drops
    // the mark again.
    const QByteArray wide = encodeCsvText({QStringLiteral("é,€")}, true);
    EXPECT_EQ(wide, QByteArray("\xEF\xBB\xBF") + QStringLiteral("é,€\r\n").toUtf8());
    EXPECT_EQ(decodeCsvText(wide), QStringLiteral("é,€\r\n"));
    const QString text = QString::fromUtf8("é,Ω,北京,\U0001F600\r\n");
    // Here the local form must equal the text's UTF-8 bytes with no mark, even for a character
    // outside the BMP.
    const QByteArray local = encodeCsvText({QString::fromUtf8("é,Ω,北京,\U0001F600")}, false);
    EXPECT_EQ(local, text.toUtf8());
    EXPECT_EQ(decodeCsvText(local), text);
    // Bytes that are no UTF-8 came from Windows; an OEM text keeps its bytes.
    EXPECT_EQ(decodeCsvText("\xE9,\x80"), QString::fromUtf8("é,€"));
    // With the OEM flag, the two UTF-8 bytes of é read as two characters. encodeCsvBody with the
    // same flags turns those two characters back into the same two bytes.
    EXPECT_EQ(decodeCsvText("\xC3\xA9", true), QString::fromUtf8("Ã©"));
    EXPECT_EQ(encodeCsvBody(QString::fromUtf8("Ã©"), false, true), QByteArray("\xC3\xA9"));
}

TEST(CsvRecords, AQuotedFieldJoinsAnyNumberOfLines)
{
    QString text = QStringLiteral("\"");
    // The 5000 LFs inside one quoted field must all join into one record. The closing quote is
    // followed by the field x and a CRLF, then y.
    for (int i = 0; i < 5000; ++i)
        text += QStringLiteral("l\n");
    text += QStringLiteral("\",x\r\ny");
    const QStringList records = splitCsvRecords(text, u',');
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(splitCsvFields(records[0], u',', false).value(1), QStringLiteral("x"));
    EXPECT_EQ(records[1], QStringLiteral("y"));
}

TEST(CsvRecords, TheReaderGivesTheRecordsOneByOne)
{
    const QString text = QStringLiteral("a,\"x\ny\"\r\n\r\rb");
    TCsvRecordReader reader(text, u',');
    QStringList seen;
    // next returns a view of each record until it returns an empty optional. After the first
    // record's CRLF, the two lone CRs end two empty records before b.
    while (const auto record = reader.next())
        seen << record->toString();
    EXPECT_EQ(seen, splitCsvRecords(text, u','));
    EXPECT_EQ(seen, (QStringList{"a,\"x\ny\"", "", "", "b"}));
}

// UTF-8 kept as bytes is split as the decoded text is: the same records,
// the same fields (null where the text gives null), for every delimiter the
// bytes allow and both field codings.
TEST(CsvText, Utf8BytesSplitAsTheirDecodedText)
{
    const QByteArray cases[] = {
        QByteArray("\xEF\xBB\xBF"
                   "a,b\r\n\"x,\"\"y\"\"\",  z\r\n"),
        QByteArray("K\xC3\xB6ln,\xE2\x82\xAC; \"\xC3\xA4\n\xC3\xB6\";~x~^\r\r\n,,\n"),
        // A mark inside the text is a character; one straight behind the
        // file's mark goes with it, as decoding the whole text drops it.
        QByteArray("a,\xEF\xBB\xBF\xEF\xBB\xBF"
                   "b,\"\xEF\xBB\xBF\"\r\n\xEF\xBB\xBF;c"),
        QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBFz,y"),
        QByteArray("\"open,\xF0\x9F\x98\x80\r\nnext,\"a\x0B"
                   "b\",  \"q\"\"\r\n\"unclosed"),
        QByteArray("  ,\" \",a\"b\",\"c\"d,\r\n\n\r"),
    };
    for (const QByteArray &bytes : cases) {
        // readCsvText keeps valid UTF-8 as bytes, so every case must report isUtf8. The decoded
        // text of the same bytes is what the byte path is held to.
        const TCsvText kept = readCsvText(bytes);
        ASSERT_TRUE(kept.isUtf8()) << bytes.toHex().constData();
        const QString text = decodeCsvText(bytes);
        // A null QChar is tried as a delimiter too, next to comma, semicolon and space.
        for (const QChar delimiter : {QChar(u','), QChar(u';'), QChar(u' '), QChar()}) {
            TCsvRecordReader decoded(text, delimiter);
            // Both readers advance in step and must run out on the same call.
            TCsvUtf8RecordReader raw(kept.utf8(), delimiter);
            std::vector<QString> want;
            std::vector<QString> got;
            for (;;) {
                const std::optional<QStringView> record = decoded.next();
                const std::optional<QByteArrayView> rawRecord = raw.next();
                ASSERT_EQ(record.has_value(), rawRecord.has_value());
                if (!record)
                    break;
                // The expected text gets U+FEFF in front when the raw record starts with the
                // mark's bytes. This matches the decoded record, which holds such a mark as a
                // character.
                EXPECT_EQ(
                    record->toString(),
                    QString::fromUtf8(*rawRecord).prepend(rawRecord->startsWith("\xEF\xBB\xBF") ? u"\uFEFF" : u""));
                for (const bool java : {false, true}) {
                    // want and got are reused across records and both Java settings, so both
                    // splitters also have to replace what the previous split left.
                    splitCsvFields(*record, delimiter, java, want);
                    splitCsvUtf8Fields(*rawRecord, delimiter, java, got);
                    ASSERT_EQ(got.size(), want.size()) << bytes.toHex().constData();
                    for (std::size_t k = 0; k < want.size(); ++k) {
                        EXPECT_EQ(got[k], want[k]) << bytes.toHex().constData() << " field " << k;
                        // Null and empty are told apart: a byte-side field must be null exactly
                        // where the text side gives null.
                        EXPECT_EQ(got[k].isNull(), want[k].isNull()) << bytes.toHex().constData() << " field " << k;
                    }
                }
            }
        }
    }
}

// Only valid UTF-8 read without the OEM code page stays as bytes; the rest
// is decoded whole, as before.
TEST(CsvText, OtherTextIsDecodedWhole)
{
    struct Case {
        QByteArray bytes;
        bool oem;
        bool utf8;
    };
    // Valid UTF-8 read without OEM stays as bytes, even a bare mark. A stray byte that is not
    // UTF-8, a mark before such a byte, the OEM flag, or a UTF-16 mark each sends the text to be
    // decoded whole.
    for (const Case &c : {Case{"a,\xC3\xA9", false, true}, Case{"a,\xE9", false, false},
                          Case{"\xEF\xBB\xBF"
                               "a,\xE9",
                               false, false},
                          Case{"a,\xC3\xA9", true, false},
                          Case{"\xFF\xFE"
                               "a\0,\0",
                               false, false},
                          Case{"\xEF\xBB\xBF", false, true}}) {
        TCsvText read = readCsvText(c.bytes, c.oem);
        EXPECT_EQ(read.isUtf8(), c.utf8) << c.bytes.toHex().constData();
        const QString whole = decodeCsvText(c.bytes, c.oem);
        // Both paths must agree on whether anything was read at all.
        EXPECT_EQ(read.isEmpty(), whole.isEmpty()) << c.bytes.toHex().constData();
        // decodeWhole turns kept bytes into the same string decodeCsvText gives, so both kinds of
        // result end up as text.
        read.decodeWhole();
        EXPECT_EQ(read.text, whole) << c.bytes.toHex().constData();
    }
}

} // namespace
