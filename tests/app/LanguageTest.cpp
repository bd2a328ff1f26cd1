/*
 * Checks the language texts. builtinText holds 800 English texts by number, and LanguageTable
 * holds the current texts by TextId and overlays them from .lng files. Bytes pass through
 * decodeLngBytes, then applyLngText, which hands each line to parseLngLine; applyLngBytes does the
 * same in pieces. Load_Language picks the file named in AppState and falls back to English. The
 * global languageTable() is shared, so the loading fixture restores the built-in texts after each
 * test.
 */
#include "app/Language.h"
#include "app/AppState.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using app::Lang_Text_Count;
using app::TextId;

TEST(BuiltinTexts, HoldTheEnglishTextsExactly)
{
    // Odd blanks, spellings and quote marks are part of the texts.
    // Each by the number language files give it, and by its name.
    const std::tuple<int, TextId, const char *> cases[] = {
        {0, TextId::MainBegin, "Begin"},
        {9, TextId::MainNoConfigurationOpened, "None Configuration Opened "},
        {11, TextId::MainOpenedConfiguration, "Opened Configuration of the Converter : "},
        {18, TextId::ErrorProjectNotValid, "Error! Project not Valid"},
        {22, TextId::ErrorSettingsNotSaved, "Error! The settings could not be saved"},
        {35, TextId::OpenConfigurationListLabel, "List of Avaliable Configurations"},
        {44, TextId::OptionsPageOf, " / "},
        {57, TextId::EthernetUpdateCaption, "Update Firmware from Etherner (UDP)"},
        {94, TextId::ParGenSelectDeviceGroup, " Select Device "},
        {125, TextId::ParGenErrorNodeState, "M-Bus!!  Node State value must be between 0 and 255"},
        {132, TextId::NetworkNodesTab, "Nodes     "},
        {144, TextId::NetworkVariableList, "Valiables List"},
        {177, TextId::NetworkClashRegisterOnNodeState, "Error!! ModBus Register already use in the Node \""},
        {190, TextId::NetworkClashRegisterOnRegisterVariable, "\", Variable \""},
        {267, TextId::PasteVariablesLabel, "Select the new  Registers for the Variables"},
        {306, TextId::NetworkWirelessKeyByte1, "1"},
        {124, TextId::ParGenErrorCyclicDelay, "M-Bus!! Cyclic request Delay must be between 0 and 864000 seconds"},
        {395, TextId::ScanErrorKeyNotInstalled,
         "The key was not installed: the scan is not receiving telegrams at this moment. Double-click the "
         "meter's row again in a moment"},
        {396, TextId::ScanErrorKeyNeedsScan,
         "A meter's key is installed in the converter while a scan receives the meters' telegrams, and no scan "
         "is receiving now: press \"New Scan\", then \"Start Scan\", and double-click the meter's row again "
         "when it shows"},
        {401, TextId::ScanCode, "SCAN && DECODE"},
        {430, TextId::ScanSaved,
         "Configuration saved! To do a new Scan press \"New Scan\" button otherwise press top-right \"X\" "
         "to close the page"},
        {506, TextId::ScanModbusStartErrorRange, "Error!! The Star Modbus Address must be between 1 and 65535"},
        {452, TextId::ScanErrorIdInUse,
         "Error!! ID Node %1 of the scanned node \"%2\" is already used by the node \"%3\": nothing was saved."},
        {453, TextId::ScanConfirmAppendAnswers,
         "Yes adds the scanned nodes; No replaces all the nodes in the file with them."},
        {604, TextId::InsertKeyErrorLength, "Error!! The Key must contain 16 bytes (32 characters in HEX)"},
        {710, TextId::StartAddressErrorRange, "!! Modbus Start Address must be between 1 and 59999"},
    };
    // A fresh table starts with the built-in texts, so text(id) equals builtinText(number).
    app::LanguageTable table;
    for (const auto &[number, id, expected] : cases) {
        // A TextId's value is the number .lng files use for that text.
        EXPECT_EQ(static_cast<int>(id), number) << expected;
        EXPECT_EQ(app::builtinText(number), QString::fromUtf8(expected)) << number;
        EXPECT_EQ(table.text(id), QString::fromUtf8(expected)) << number;
    }
    // Free numbers hold a blank.
    for (const int free : {392, 393, 394, 398, 449, 457, 599, 799})
        EXPECT_EQ(app::builtinText(free), " ") << free;

    // Every number from 0 to 799 has a non-empty text; outside that range builtinText gives a null
    // string.
    for (int i = 0; i < Lang_Text_Count; ++i)
        EXPECT_FALSE(app::builtinText(i).isEmpty()) << i;
    EXPECT_TRUE(app::builtinText(Lang_Text_Count).isNull());
    EXPECT_TRUE(app::builtinText(-1).isNull());

    EXPECT_EQ(table.count(), 800);
    EXPECT_EQ(table.texts().size(), 800);
    // Out-of-range ids give an empty text rather than failing.
    EXPECT_TRUE(table.text(static_cast<TextId>(800)).isEmpty());
    EXPECT_TRUE(table.text(static_cast<TextId>(-1)).isEmpty());
}

// One line for parseLngLine, with the index and text it should give.
struct LineCase {
    const char *line; // UTF-8
    int index;        // -1: the line is ignored
    // The expected text, checked only when index is not -1.
    const char *text;
};

TEST(LngLine, FollowsTheGrammar)
{
    // The grammar is "STR", a number, one character dropped before "=", then the text with a "/#/"
    // note cut and the rest trimmed. Pilcrows then keep blanks: text runs from the first pilcrow
    // to the next. For example, in "STR 17= seventeen" the 7 before "=" is dropped, leaving index
    // 1. Indexes outside 0..799, lines with no text or only a note, and anything but "STR" at the
    // start set nothing.
    const LineCase cases[] = {
        {"STR 9 = \xC2\xB6None Configuration Opened \xC2\xB6", 9, "None Configuration Opened "},
        {"STR 9 = None Configuration Opened ", 9, "None Configuration Opened"},
        {"STR 20 = Set Communication /#/ note for translators", 20, "Set Communication"},
        {"   STR  7  =  the value  ", 7, "the value"},
        {"\tSTR 3 = tab\t\r", 3, "tab"},
        // The character before "=" is dropped whatever it is: this sets 1.
        {"STR 17= seventeen", 1, "seventeen"},
        {"STR 5 = a = b", 5, "a = b"},
        {"STR 5 = \xC2\xB6\xC2\xB6", 5, ""},
        {"STR 5 = \xC2\xB6 lead", 5, " lead"},
        // The comment is cut and the rest trimmed before the pilcrow goes.
        {"STR 5 = \xC2\xB6 word /#/ other \xC2\xB6", 5, " word"},
        {"STR 5 = \xC2\xB6 kept \xC2\xB6 dropped", 5, " kept "},
        {"STR 0 = first", 0, "first"},
        {"STR 799 = last", 799, "last"},
        {"STR 800 = beyond", -1, ""},
        {"STR -1 = below", -1, ""},
        {"STR 5 =", -1, ""},
        {"STR 5 =    ", -1, ""},
        {"STR 5 = /#/ only a note", -1, ""},
        // Only a whole "/#/" starts the note.
        {"STR 5 = a/b /# c //#/ note", 5, "a/b /# c /"},
        {"STR 5 = ends in /#", 5, "ends in /#"},
        {"STR 5 = ends in /", 5, "ends in /"},
        {"STR 5 no equals", -1, ""},
        {"STR abc = x", -1, ""},
        {"STR = x", -1, ""},
        {"STR=x", -1, ""},
        {"str 5 = lower case", -1, ""},
        {"XSTR 5 = other letters", -1, ""},
        {"/#/ STR 5 = commented out", -1, ""},
        {"", -1, ""},
    };
    for (const LineCase &c : cases) {
        // parseLngLine returns an optional pair of index and text, empty for a line that sets
        // nothing.
        const auto entry = app::parseLngLine(QString::fromUtf8(c.line));
        if (c.index < 0) {
            EXPECT_FALSE(entry.has_value()) << c.line;
        } else {
            ASSERT_TRUE(entry.has_value()) << c.line;
            EXPECT_EQ(entry->first, c.index) << c.line;
            EXPECT_EQ(entry->second, QString::fromUtf8(c.text)) << c.line;
        }
    }
}

TEST(LngFile, OverlaysLineByLineWithAnyLineEnd)
{
    app::LanguageTable table;
    // CR, LF and CRLF all end a line; "STR 7 = " has no text, so Step 7 stays, and 1000 is out of
    // range.
    table.applyLngText(QStringLiteral("STR 5 = first\r\nSTR 6 = six\rSTR 5 = second\nSTR 7 = \nSTR 1000 = x\n"));
    EXPECT_EQ(table.text(TextId::MainStep5), "second"); // the later line wins
    EXPECT_EQ(table.text(TextId::MainStep6), "six");
    EXPECT_EQ(table.text(TextId::MainStep7), "Step 7");
    EXPECT_EQ(table.text(TextId::MainBegin), "Begin");
    EXPECT_EQ(table.count(), 800);

    // Load_Default_Texts puts back every built-in text.
    table.Load_Default_Texts();
    EXPECT_EQ(table.text(TextId::MainStep5), "Step 5");
}

TEST(LngFile, DecodesUtf8AndFallsBackToWindows1252)
{
    // Pilcrow and e-acute as UTF-8 and as Windows-1252 bytes.
    EXPECT_EQ(app::decodeLngBytes("STR 1 = \xC2\xB6"
                                  "caf\xC3\xA9 \xC2\xB6"),
              QString::fromUtf8("STR 1 = \xC2\xB6"
                                "caf\xC3\xA9 \xC2\xB6"));
    // Bytes that are not valid UTF-8 are read as Windows-1252, where 0x80 is the euro sign.
    EXPECT_EQ(app::decodeLngBytes("STR 1 = \xB6"
                                  "caf\xE9 \xB6 \x80"),
              QString::fromUtf8("STR 1 = \xC2\xB6"
                                "caf\xC3\xA9 \xC2\xB6 \xE2\x82\xAC"));
    // A UTF-8 byte order mark is dropped, and a UTF-16 mark in either byte order selects UTF-16.
    EXPECT_EQ(app::decodeLngBytes("\xEF\xBB\xBFSTR 1 = x"), "STR 1 = x");
    EXPECT_EQ(app::decodeLngBytes(QByteArray("\xFF\xFES\0T\0R\0", 8)), "STR");
    EXPECT_EQ(app::decodeLngBytes(QByteArray("\xFE\xFF\0S\0T\0R", 8)), "STR");
    // A truncated UTF-8 sequence at the end is not UTF-8.
    EXPECT_EQ(app::decodeLngBytes("ab\xC3"), QString::fromUtf8("ab\xC3\x83"));
}

// Builds UTF-16 bytes behind their byte order mark, splitting each QChar into two bytes in the
// chosen order.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
        out += littleEndian ? QByteArray{low, high} : QByteArray{high, low};
    }
    return out;
}

// Read a piece at a time, a file sets what it sets when read whole, whatever
// the piece size and wherever a line, a CR LF or a character is cut.
TEST(LngFile, ReadInPiecesSetsWhatTheWholeFileSets)
{
    // These lines mix CRLF, CR and LF and include a repeated index, a note and an empty line.
    const QString lines =
        QString::fromUtf8("STR 1 = caf\xC3\xA9\r\nSTR 2 = \xC2\xB6 two \xC2\xB6\rSTR 3 = \xE2\x82\xAC three\n"
                          "STR 1 = again /#/ note\r\n\r\nSTR 4 = four\r\nSTR 5 = last");
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"utf-8", lines.toUtf8()},
        {"utf-8 marked", "\xEF\xBB\xBF" + lines.toUtf8()},
        {"utf-16le", utf16(lines, true)},
        {"utf-16be", utf16(lines, false)},
        // Valid UTF-8 at first, then a lone Windows-1252 byte in a later piece.
        {"windows-1252",
         QByteArray("STR 1 = first\r\nSTR 6 = six\r\n") + lines.toLatin1() + "\r\nSTR 7 = \x80 euro\xE9"},
        {"crlf cut", "STR 8 = a\r\nSTR 9 = b\r\nSTR 10 = c\r\n"},
        // A byte order mark inside the file is a character wherever a piece
        // starts: the line it leads is no entry.
        {"a mark inside", "STR 11 = a\n\xEF\xBB\xBFSTR 12 = b\r"},
        {"a mark inside a marked file", "\xEF\xBB\xBFSTR 11 = a\n\xEF\xBB\xBFSTR 12 = b\n"},
        {"a second mark", "\xEF\xBB\xBF\xEF\xBB\xBFSTR 12 = b\n"},
        {"empty", ""},
    };
    // Each case is read whole, then in pieces of several sizes, up to one that takes the file at
    // once; the tables must match every time.
    for (const Case &c : cases) {
        app::LanguageTable whole;
        whole.applyLngText(app::decodeLngBytes(c.bytes));
        for (const qsizetype piece : {2, 3, 5, 7, 13, 64, 1 << 20}) {
            app::LanguageTable pieces;
            pieces.applyLngBytes(c.bytes, piece);
            EXPECT_EQ(pieces.texts(), whole.texts()) << c.name << " in pieces of " << piece;
        }
    }
    // The fallback starts again from the texts before the file.
    app::LanguageTable table;
    table.applyLngBytes(QByteArray("STR 1 = caf\xC3\xA9\r\nSTR 2 = caf\xE9"), 4);
    EXPECT_EQ(table.text(TextId::MainStep1), QString::fromUtf8("caf\xC3\x83\xC2\xA9"));
    EXPECT_EQ(table.text(TextId::MainStep2), QString::fromUtf8("caf\xC3\xA9"));
}

// A language file of far more lines than any real one loads every line, the
// last line for an index winning.
// The table writes a text over the characters it holds where it can: a
// copy handed out earlier keeps the text it had.
TEST(LngFile, ACopyOfATextKeepsItsValueWhenAFileSetsItAgain)
{
    app::LanguageTable table;
    table.applyLngBytes("STR 5 = a first text of some length\r\n");
    // The text and the list are copied before the second file is read.
    const QString held = table.text(TextId::MainStep5);
    const QStringList all = table.texts();
    table.applyLngBytes("STR 5 = short\r\nSTR 6 = six\r\nSTR 5 = second\r\n");
    EXPECT_EQ(held, "a first text of some length");
    EXPECT_EQ(all.at(5), "a first text of some length");
    EXPECT_EQ(all.at(6), "Step 6");
    EXPECT_EQ(table.text(TextId::MainStep5), "second");
    EXPECT_EQ(table.text(TextId::MainStep6), "six");
}

TEST(LngFile, LargeFileLoadsEveryLine)
{
    // 300000 lines cycle through the 800 indexes, so each index is written 375 times.
    constexpr int lines = 300000;
    QByteArray bytes;
    bytes.reserve(lines * 40);
    for (int i = 0; i < lines; ++i)
        bytes += "STR " + QByteArray::number(i % Lang_Text_Count) + " = Text number " + QByteArray::number(i)
                 + " /#/ note\r\n";
    // This last line has no line end and must still override index 3.
    bytes += "STR 3 = \xE2\x82\xAC last";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Large.lng");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    app::LanguageTable table;
    table.Load_Lng_File(path);
    for (int index = 0; index < Lang_Text_Count; ++index) {
        // The last line that wrote an index: for index 0 this is 299999 - (299999 % 800) = 299999
        // - 799 = 299200, and for index 799 it is 299999.
        const int lastLine = (lines - 1) - ((lines - 1 - index) % Lang_Text_Count);
        const QString expected =
            index == 3 ? QString::fromUtf8("\xE2\x82\xAC last") : QStringLiteral("Text number %1").arg(lastLine);
        ASSERT_EQ(table.texts().at(index), expected) << index;
    }
}

class LanguageLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        appState.setUpFolders(dir.path());
    }
    // Restores the shared table so later tests see the English texts.
    void TearDown() override { app::languageTable().Load_Default_Texts(); }

    void writeLng(const QString &name, const QByteArray &content)
    {
        testsupport::writeFile(appState.languageFile(name), content);
    }

    QTemporaryDir dir;
    app::AppState appState;
};

TEST_F(LanguageLoading, ChosenFileOverlaysAndEachLoadStartsFromEnglish)
{
    writeLng("Italiano", "STR 0 = Inizio\nSTR 18 = Errore! Progetto non valido\n");
    writeLng("Deutsch", "STR 0 = Anfang\n");
    appState.Language_Name = "Italiano";
    app::Load_Language(appState);
    EXPECT_EQ(appState.Language_Name, "Italiano");
    EXPECT_EQ(app::text(TextId::MainBegin), "Inizio");
    EXPECT_EQ(app::text(TextId::ErrorProjectNotValid), "Errore! Progetto non valido");

    appState.Language_Name = "Deutsch";
    app::Load_Language(appState);
    EXPECT_EQ(app::text(TextId::MainBegin), "Anfang");
    // Deutsch sets only 0, so 18 is English again, which shows that each load starts from the
    // built-in texts.
    EXPECT_EQ(app::text(TextId::ErrorProjectNotValid), "Error! Project not Valid");
}

TEST_F(LanguageLoading, MissingChosenFileFallsBackToEnglish)
{
    writeLng("English", "STR 1 = Step One\n");
    // An unknown name, an empty name and a path-like name all fall back to English.lng and set
    // Language_Name to English.
    for (const char *name : {"Klingon", "", "../LANGUAGE/English"}) {
        // The stale text shows the table is reset before the fallback file is applied.
        app::languageTable().applyLngText("STR 2 = stale");
        appState.Language_Name = QString::fromUtf8(name);
        app::Load_Language(appState);
        EXPECT_EQ(appState.Language_Name, "English") << name;
        EXPECT_EQ(app::text(TextId::MainStep1), "Step One") << name;
        EXPECT_EQ(app::text(TextId::MainStep2), "Step 2") << name;
    }
}

TEST_F(LanguageLoading, WithoutAnyFileTheBuiltInTextsStay)
{
    appState.Language_Name = "English";
    // With no English.lng on disk, the table keeps the built-in texts.
    app::Load_Language(appState);
    EXPECT_EQ(appState.Language_Name, "English");
    for (int i = 0; i < Lang_Text_Count; ++i)
        ASSERT_EQ(app::languageTable().texts().at(i), app::builtinText(i)) << i;
}

TEST_F(LanguageLoading, UnreadableFileChangesNothing)
{
    // A folder where the file should be cannot be read as one.
    ASSERT_TRUE(QDir().mkdir(appState.languageFile("Folder")));
    // Both a folder and a missing file leave the table as it was.
    app::languageTable().Load_Lng_File(appState.languageFile("Folder"));
    app::languageTable().Load_Lng_File(appState.languageFile("Nowhere"));
    EXPECT_EQ(app::text(TextId::MainBegin), "Begin");
}

} // namespace
