/*
 * Checks two helpers of the control layer. TControlList links grid cells to controls without
 * owning them. TFileStringList builds lines from pieces, reads them back one at a time, and loads
 * and saves text files while keeping their encoding. The list check covers lookups, removal,
 * indices out of range, and a control destroyed while still listed. The file checks run raw bytes,
 * and files in a temporary folder, through loading and saving.
 */
#include "controls/base/ControlList.h"
#include "controls/base/FileStringList.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace controls;

TEST(ControlList, FindsTheFirstControlOfACellAndOwnsNoControl)
{
    // Both objects are owned here, so the test alone decides when each one dies, and the list can
    // be seen to leave them alone.
    auto a = std::make_unique<QObject>(), b = std::make_unique<QObject>();
    {
        TControlList list;
        list.AddControl(1, 2, a.get());
        list.AddControl(3, 4, b.get());
        // Entries keep their insertion order: 0 is (1,2,a), 1 is (3,4,b) and 2 is (1,2,b).
        // ControlIndex therefore returns 0 for cell (1,2).
        list.AddControl(1, 2, b.get());
        EXPECT_EQ(list.ControlIndex(1, 2), 0) << "the first of two for the cell";
        EXPECT_EQ(list.ControlIndex(3, 4), 1);
        EXPECT_EQ(list.ControlIndex(2, 1), -1);
        // Control takes an entry index, not a cell, so index 1 is the entry for cell (3,4), which
        // holds b.
        ASSERT_NE(list.Control(1), nullptr);
        EXPECT_EQ(list.Control(1)->Control, b.get());
        // With three entries, index 3 is one past the end and yields null.
        EXPECT_EQ(list.Control(3), nullptr);
        // Removing entry 0 shifts the others down, so the second (1,2) entry becomes index 1.
        // Index 7 is out of range and removes nothing, which leaves a count of 2.
        list.RemoveControl(0);
        list.RemoveControl(7);
        EXPECT_EQ(list.ControlIndex(1, 2), 1);
        EXPECT_EQ(list.Count(), 2);
        // Entry 0 is now the (3,4) entry. It stays listed after b is destroyed, but its control
        // reads as null.
        b.reset();
        EXPECT_EQ(list.Control(0)->Control, nullptr) << "a destroyed control reads as none";
    }
    EXPECT_EQ(a->parent(), nullptr) << "alive after the list is gone";
    EXPECT_FALSE(TControlList().HasHandle(a.get()));
}

// Write adds to a pending line that the next WriteLn completes. Reset rewinds reading to the first
// line, and Eof turns true once the last line has been read.
TEST(FileStringList, WritePiecesMakeOneLineAndReadingStopsAtTheEnd)
{
    TFileStringList list;
    list.Write("a");
    list.Write("b");
    list.WriteLn("c");
    list.WriteLn("d");
    EXPECT_EQ(list.Strings(), (QStringList{"abc", "d"}));
    list.Reset();
    EXPECT_EQ(list.ReadLn(), "abc");
    EXPECT_FALSE(list.Eof());
    EXPECT_EQ(list.ReadLn(), "d");
    EXPECT_TRUE(list.Eof());
    EXPECT_EQ(list.ReadLn(), "") << "past the end";
    EXPECT_TRUE(list.Eof());
    // The Write is never completed, so Reset must discard it. Otherwise the last line would be
    // "pendinge".
    list.Write("pending");
    list.Reset();
    list.WriteLn("e");
    EXPECT_EQ(list.Strings().last(), "e") << "Reset drops the pending text";
}

TEST(FileStringList, ReadsFilesAsWindowsProgramsWroteThem)
{
    // Each case gives raw file bytes, the lines LoadFromBytes should produce, and the encoding it
    // should detect. Empty input gives no lines and counts as Ansi.
    const struct {
        const char *what;
        QByteArray bytes;
        QStringList lines;
        TTextFileEncoding encoding;
    } cases[] = {
        {"ANSI with CR LF",
         QByteArray("caf\xE9\r\n\x80 5\r\n"),
         {QStringLiteral("café"), QStringLiteral("€ 5")},
         TTextFileEncoding::Ansi},
        {"lone CR and LF", "a\rb\nc", {"a", "b", "c"}, TTextFileEncoding::Ansi},
        {"empty lines kept", "a\r\n\r\nb\r\n", {"a", "", "b"}, TTextFileEncoding::Ansi},
        {"UTF-8 mark", QByteArray("\xEF\xBB\xBF\xE2\x82\xAC\r\n"), {QStringLiteral("€")}, TTextFileEncoding::UTF8},
        {"a second mark is text",
         QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"),
         {QString(QChar(0xFEFF)) + "x"},
         TTextFileEncoding::UTF8},
        {"UTF-16 mark", QByteArray("\xFF\xFEx\0\r\0\n\0y\0", 10), {"x", "y"}, TTextFileEncoding::UTF16LE},
        {"UTF-16 big-endian", QByteArray("\xFE\xFF\0x", 4), {"x"}, TTextFileEncoding::UTF16BE},
        {"odd byte dropped", QByteArray("\xFF\xFEx\0y", 5), {"x"}, TTextFileEncoding::UTF16LE},
        {"nothing", "", {}, TTextFileEncoding::Ansi},
    };
    for (const auto &c : cases) {
        // A fresh list per case, so neither lines nor a detected encoding carry over into the next
        // case.
        TFileStringList list;
        list.LoadFromBytes(c.bytes);
        EXPECT_EQ(list.Strings(), c.lines) << c.what;
        EXPECT_EQ(list.Encoding(), c.encoding) << c.what;
    }
}

TEST(FileStringList, SavesInItsEncodingAndLosesNoCharacter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("export.txt");
    TFileStringList list;
    list.WriteLn(QStringLiteral("café"));
    // Text that the ANSI code page can hold is saved single-byte, with CR LF after each line.
    ASSERT_TRUE(list.SaveToFile(path).ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("caf\xE9\r\n"));
    file.close();

    // This line cannot be written in ANSI, so saving must choose an encoding that keeps it. The
    // reload checks both the encoding and every line.
    list.WriteLn(QStringLiteral("Ωmega"));
    ASSERT_TRUE(list.SaveToFile(path).ok);
    TFileStringList back;
    ASSERT_TRUE(back.LoadFromFile(path).ok);
    EXPECT_EQ(back.Encoding(), TTextFileEncoding::UTF8) << "the ANSI code page has no omega";
    EXPECT_EQ(back.Strings(), list.Strings());

    // For each byte order, the bytes are loaded and saved again and then reloaded. The second load
    // must find the same lines and the same byte order.
    for (const TTextFileEncoding encoding : {TTextFileEncoding::UTF16LE, TTextFileEncoding::UTF16BE}) {
        TFileStringList wide;
        wide.LoadFromBytes(encodeTextFile(QStringLiteral("Ωx\r\n"), encoding));
        TFileStringList again;
        again.LoadFromBytes(wide.SaveToBytes());
        EXPECT_EQ(again.Strings(), QStringList{QStringLiteral("Ωx")});
        EXPECT_EQ(again.Encoding(), encoding);
    }
    // Failures to open or create a file are reported through the result's ok flag.
    EXPECT_FALSE(TFileStringList().LoadFromFile(dir.filePath("missing.txt")).ok);
    EXPECT_FALSE(list.SaveToFile(dir.filePath("no/such/folder/x.txt")).ok);
}
