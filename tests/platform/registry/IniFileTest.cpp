/*
 * Tests TMemIniFile, an INI document held in memory. They read it from bytes with fromBytes,
 * change it through the Write, Delete and Erase calls, and turn it back into bytes with toBytes.
 * Section and value names match in any case, including letters beyond ASCII. The first spelling of
 * a name and its first value are kept, and writes that would read back as something else are
 * refused. Several tests build the same content two ways, by parsing and by writing, and compare
 * the results with operator== and toBytes. TIniFileOnDisk ties such a document to a path, and
 * UpdateFile leaves alone a file that exists but cannot be read.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace platform;

TEST(IniFile, ReadsWhatWindowsReads)
{
    // The input packs in the cases: a UTF-8 byte-order mark, a name before any section, a comment,
    // a padded section name, a repeated name, a line without '=', a quoted value, an empty value,
    // and the same section again in lower case with LF line ends.
    const TMemIniFile ini = TMemIniFile::fromBytes("\xEF\xBB\xBF"
                                                   "stray=before any section\r\n"
                                                   "; a comment\r\n"
                                                   "[ Layout ]\r\n"
                                                   "  Col0 = 64  \r\n"
                                                   "Col0=99\r\n"
                                                   "no equals sign\r\n"
                                                   "Title=\" padded \"\r\n"
                                                   "Empty=\r\n"
                                                   "[layout]\n"
                                                   "Col1=70\n");
    // "[ Layout ]" reads as "Layout" with the blanks trimmed, and "[layout]" later joins it under
    // the first spelling.
    EXPECT_EQ(ini.ReadSections(), QStringList{"Layout"}) << "sections of one name merge";
    // The comment line and the line without '=' give no names, and the second Col0 adds no entry.
    EXPECT_EQ(ini.ReadSection("LAYOUT"), (QStringList{"Col0", "Title", "Empty", "Col1"}));
    // "  Col0 = 64  " is trimmed on both sides of '=', giving 64; the later 99 is ignored.
    EXPECT_EQ(ini.ReadInteger("layout", "col0", -1), 64) << "the first of two equal names wins";
    EXPECT_EQ(ini.ReadString("Layout", "Title", "x"), " padded ") << "quotes keep the blanks";
    EXPECT_EQ(ini.ReadString("Layout", "Empty", "x"), "");
    EXPECT_EQ(ini.ReadString("Layout", "Missing", "x"), "x");
    EXPECT_EQ(ini.ReadInteger("Layout", "Title", 7), 7) << "no integer";
    // The line before any section belongs to no section, so Layout does not gain it.
    EXPECT_FALSE(ini.ValueExists("Layout", "stray"));
}

TEST(IniFile, EveryValueThatCanBeWrittenReadsBack)
{
    // Each value holds something that trimming, quoting or line parsing could alter: outer blanks,
    // quotes, a lone quote, '=', an empty text, ';' or brackets.
    const QStringList values = {"plain", " leading", "trailing\t", "\"quoted\"", "\"", "a = b", "", "x;y", "[z]"};
    TMemIniFile ini;
    for (int i = 0; i < values.size(); ++i)
        ASSERT_TRUE(ini.WriteString("S", QString("v%1").arg(i), values[i])) << i;
    ASSERT_TRUE(ini.WriteInteger("S", "n", -12));
    ASSERT_TRUE(ini.WriteBool("S", "b", true));
    // The text written is parsed again; every value, including those with outer blanks and quotes,
    // must come back unchanged.
    const TMemIniFile back = TMemIniFile::fromBytes(ini.toBytes());
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(back.ReadString("S", QString("v%1").arg(i), "?"), values[i]) << i;
    EXPECT_EQ(back.ReadInteger("S", "n", 0), -12);
    EXPECT_TRUE(back.ReadBool("S", "b", false));
    EXPECT_EQ(back, ini);
}

TEST(IniFile, RefusesWhatWouldReadBackAsSomethingElse)
{
    struct Case {
        const char *section;
        const char *name;
        const char *value;
    };
    // Each case would read back differently: a line break splits the line, '=' ends a name, a
    // leading blank is trimmed, ';' and '[' start a comment or a section line, ']' ends a section
    // name, and an empty name or section cannot be written.
    const Case refused[] = {
        {"S", "name", "two\nlines"},
        {"S", "name", "cr\ronly"},
        {"S", "a=b", "v"},
        {"S", "", "v"},
        {"S", " padded", "v"},
        {"S", ";comment", "v"},
        {"S", "[section", "v"},
        {"a]b", "n", "v"},
        {"", "n", "v"},
        {"two\nlines", "n", "v"},
    };
    for (const Case &c : refused) {
        TMemIniFile ini;
        EXPECT_FALSE(ini.WriteString(c.section, c.name, c.value)) << c.section << "/" << c.name;
        // A refused write leaves nothing behind, not even an empty section.
        EXPECT_TRUE(ini.ReadSections().isEmpty()) << "nothing stored";
    }
}

TEST(IniFile, ErasesSectionsAndEntriesByAnyCase)
{
    TMemIniFile ini;
    ini.WriteString("A", "x", "1");
    ini.WriteString("A", "y", "2");
    ini.WriteString("B", "z", "3");
    // Deleting and erasing match names in any case: "a"/"X" removes A's x, and "b" removes section
    // B.
    ini.DeleteKey("a", "X");
    ini.EraseSection("b");
    EXPECT_EQ(ini.ReadSections(), QStringList{"A"});
    EXPECT_EQ(ini.ReadSection("A"), QStringList{"y"});
}

TEST(IniFile, NamesAreStillFoundAfterOthersGo)
{
    // The names after an erased one move up: each is still found, by any
    // case, and written in its place.
    TMemIniFile ini = TMemIniFile::fromBytes("[A]\nk1=1\nk2=2\nK3=3\n[B]\nb=4\n[C]\nÄ=5\n");
    // These removals shift the names that follow, which must still be found by their folded forms.
    ini.DeleteKey("A", "K1");
    ini.EraseSection("b");
    EXPECT_EQ(ini.ReadString("a", "k3", "?"), "3");
    EXPECT_EQ(ini.ReadString("c", "ä", "?"), "5");
    EXPECT_FALSE(ini.SectionExists("B"));
    ASSERT_TRUE(ini.WriteString("A", "k2", "two"));
    ASSERT_TRUE(ini.WriteString("B", "new", "6"));
    // Sections are separated by a blank line. A keeps k2's place and K3's spelling, the re-added B
    // goes after C at the end, and Ä is written as its UTF-8 bytes C3 84.
    EXPECT_EQ(ini.toBytes(), QByteArray("[A]\nk2=two\nK3=3\n\n[C]\n\xC3\x84=5\n\n[B]\nnew=6\n"));
}

TEST(IniFile, ManySectionsOfOneKeyEachReadInFileOrder)
{
    // The shape of a file that grows by sections: many of one key each,
    // the last one named again, in another case, further down.
    constexpr int Sections = 200000;
    // 200000 sections "[sN]" with k=N, then "[S0]" again with k=again and K2=2.
    QByteArray bytes;
    for (int i = 0; i < Sections; ++i)
        bytes += "[s" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + "\n";
    bytes += "[S0]\nk=again\nK2=2\n";
    const TMemIniFile ini = TMemIniFile::fromBytes(bytes);

    const QStringList sections = ini.ReadSections();
    ASSERT_EQ(sections.size(), Sections);
    // Every 997th section is checked, in file order, and looked up with upper-case names.
    for (int i = 0; i < Sections; i += 997) {
        EXPECT_EQ(sections[i], QStringLiteral("s%1").arg(i));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("S%1").arg(i), QStringLiteral("K"), -1), i);
    }
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("s%1").arg(Sections - 1), "k", -1), Sections - 1);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("s%1").arg(Sections)));
    EXPECT_EQ(ini.ReadSection("s0"), (QStringList{"k", "K2"})) << "a section named again goes on";
    EXPECT_EQ(ini.ReadString("s0", "k", "?"), "0") << "the first of two equal names wins";
    // The large file must survive a write and a second read unchanged.
    EXPECT_EQ(TMemIniFile::fromBytes(ini.toBytes()), ini);
}

namespace {
// Declared here so that the test below can call the helper defined after it.
void readsAsWrittenOneByOne(int lines, int rounds);
} // namespace

TEST(IniFile, AFileReadsAsItsLinesWrittenOneByOne)
{
    // Reading indexes all names at once; writing finds each name as it
    // comes. Lines of few names in many cases, so that sections and names
    // come again and again, must give the same file either way: the first
    // of each section and name in its place, every value the first one.
    // Files of many lines are read in pieces: names come again across them.
    struct Size {
        int lines;
        int rounds;
    };
    // 400 lines over 20 rounds, and 8000 lines over 2 rounds; per the comment above, the larger
    // files are read in pieces.
    for (const Size size : {Size{400, 20}, Size{8000, 2}})
        readsAsWrittenOneByOne(size.lines, size.rounds);
}

TEST(IniFile, ByteOrderMarksAndLineEndsReadAlike)
{
    // 6000 lines over sections s0 to s6, each key holding ä as the UTF-8 bytes C3 A4, so only 7
    // sections remain.
    QByteArray bytes;
    for (int i = 0; i < 6000; ++i)
        bytes += "[s" + QByteArray::number(i % 7) + "]\nkey\xC3\xA4" + QByteArray::number(i) + "=v"
                 + QByteArray::number(i) + "\n";
    const TMemIniFile plain = TMemIniFile::fromBytes(bytes);
    ASSERT_EQ(plain.ReadSections().size(), 7);
    // 5997 % 7 is 5, so KEYÄ5997 lies in s5; it is asked for in upper case.
    EXPECT_EQ(plain.ReadString("S5", "KEYÄ5997", "?"), "v5997");
    QByteArray crlf = bytes;
    crlf.replace("\n", "\r\n");
    // CRLF line ends after a UTF-8 mark must give the same document as the plain bytes.
    EXPECT_EQ(TMemIniFile::fromBytes("\xEF\xBB\xBF" + crlf), plain);
    const QString text = QString::fromUtf8(bytes);
    // The UTF-16 little-endian mark is followed by the text's code units, two bytes each.
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    EXPECT_EQ(TMemIniFile::fromBytes(utf16), plain);
    // Only the first mark is removed. The second stays as text on the "[s0]" line, so that line is
    // no section line and the first section read is s1.
    EXPECT_EQ(TMemIniFile::fromBytes("\xEF\xBB\xBF\xEF\xBB\xBF" + bytes).ReadSections().first(), "s1")
        << "a second byte-order mark is text, and its line no section line";
}

namespace {

void readsAsWrittenOneByOne(int lines, int rounds)
{
    // A fixed seed makes every run build the same files.
    std::mt19937 random(7);
    const auto pick = [&](int below) { return int(random() % unsigned(below)); };
    // Several names differ only in case, some beyond ASCII, so repeats arrive in other spellings.
    const QStringList sectionNames{"Main", "MAIN", "main", "Other", "öl", "ÖL", "x"};
    const QStringList keyNames{"k", "K", "key", "Key", "Σ", "σ", "n1", "n2", "n3"};
    for (int round = 0; round < rounds; ++round) {
        QByteArray bytes;
        TMemIniFile written;
        QString section;
        for (int line = 0; line < lines; ++line) {
            // A section line starts on about one line in eight, and always first. AddSection
            // mirrors it even when no name follows it.
            if (pick(8) == 0 || section.isEmpty()) {
                section = sectionNames[pick(int(sectionNames.size()))];
                bytes += "[" + section.toUtf8() + "]\n";
                ASSERT_TRUE(written.AddSection(section));
                continue;
            }
            // Nine spellings fold to six names, and each takes a digit 0 to 3, so a section holds
            // at most 24 distinct names.
            const QString key = keyNames[pick(int(keyNames.size()))] + QString::number(pick(4));
            const QString value = QString::number(line);
            bytes += key.toUtf8() + "=" + value.toUtf8() + "\n";
            // Only the first value of a name is written, matching the reading rule that the first
            // one wins.
            if (!written.ValueExists(section, key)) {
                ASSERT_TRUE(written.WriteString(section, key, value));
            }
        }
        const TMemIniFile read = TMemIniFile::fromBytes(bytes);
        // The two are compared both as documents and as the bytes they write.
        EXPECT_EQ(read, written) << "round " << round;
        EXPECT_EQ(read.toBytes(), written.toBytes()) << "round " << round;
        for (const QString &s : sectionNames)
            for (const QString &k : keyNames)
                EXPECT_EQ(read.ReadString(s, k + "0", "?"), written.ReadString(s, k + "0", "?"));
    }
}

} // namespace

TEST(IniFile, NamesMatchInAnyCaseBeyondAscii)
{
    struct Case {
        const char *written;
        const char *asked;
        bool found;
    };
    // Each case pairs a written name with one asked for, and says whether simple case folding
    // should make them equal.
    const Case cases[] = {
        {"Größe", "GRÖSSE", false}, // one letter for two: no simple case folding joins them
        {"Größe", "GRÖßE", true},
        {"Σίγμα", "σΊΓΜΑ", true},
        {"ΣΙΓΜΑΣ", "σιγμασ", true},
        {"ΣΙΓΜΑΣ", "σιγμας", true},           // the final sigma folds to the plain one
        {"\U0001D400x", "\U0001D400X", true}, // beyond the 16-bit range, unchanged by case
        {"\U00010400", "\U00010428", true},   // Deseret capital and small letter
        {"key", "kez", false},
        {"key", "keys", false},
    };
    for (const Case &c : cases) {
        const QString written = QString::fromUtf8(c.written);
        const QString asked = QString::fromUtf8(c.asked);
        TMemIniFile ini;
        ASSERT_TRUE(ini.WriteString(written, written, "1"));
        EXPECT_EQ(ini.SectionExists(asked), c.found) << c.asked;
        EXPECT_EQ(ini.ValueExists(written, asked), c.found) << c.asked;
        // The expected result must also agree with Qt's own folding of the two strings.
        EXPECT_EQ(written.toCaseFolded() == asked.toCaseFolded(), c.found) << "as Qt folds " << c.asked;
    }
}

TEST(IniFile, ValuesWrittenOverAndOverKeepTheRest)
{
    // Each value written over leaves its old text behind until that is most
    // of what is held; then it is given back, and nothing else changes.
    TMemIniFile ini = TMemIniFile::fromBytes("[A]\nx=1\n[B]\ny=2\n");
    // Every write goes through other case spellings ("a", "X") to A's x.
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(ini.WriteString("a", "X", QString::number(i)));
    // After 20000 overwrites, only the last value remains, the first spellings stay, and B is
    // unchanged.
    EXPECT_EQ(ini.toBytes(), QByteArray("[A]\nx=19999\n\n[B]\ny=2\n"));
    EXPECT_EQ(ini.ReadString("b", "y", "?"), "2");
}

TEST(IniFileOnDisk, KeepsAFileThatIsThereButCannotBeRead)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("new.ini"));
    // The file does not exist yet; UpdateFile creates it with the written value.
    TIniFileOnDisk fresh(missing);
    ASSERT_TRUE(fresh.data().WriteInteger("S", "n", 1));
    EXPECT_TRUE(fresh.UpdateFile()) << "a missing file starts empty";
    EXPECT_EQ(TIniFileOnDisk(missing).data().ReadInteger("S", "n", 0), 1);

    // Reading /proc/self/mem from its start fails, even for root.
    const QString unreadable = dir.filePath(QStringLiteral("held.ini"));
    // The link sits at the path of an INI file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), unreadable));
    TIniFileOnDisk held(unreadable);
    ASSERT_TRUE(held.data().WriteInteger("S", "n", 1));
    QString error;
    // UpdateFile refuses to replace a file it cannot read, reports why, and leaves the link as it
    // was.
    EXPECT_FALSE(held.UpdateFile(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot read "))) << error.toStdString();
    EXPECT_EQ(QFileInfo(unreadable).symLinkTarget(), QStringLiteral("/proc/self/mem")) << "left in place";
}
