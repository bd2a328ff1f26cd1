#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps the low twelve bits (permissions plus set-id and sticky), so a regular file's 0100644
// compares as 0644; a failed stat is reported by EXPECT_EQ and then yields 0 from the zeroed
// struct.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

// The umask is process-wide, so this restores the previous mask on destruction even when an ASSERT
// leaves the loop body early.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }

private:
    mode_t m_old;
};

QStringList filesIn(const QTemporaryDir &dir)
{
    // Hidden is included so dot-files would also be listed, and Name order lets the result be
    // compared with a sorted QStringList.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(AtomicFileMode, ANewFileTakesTheUmasksModeAndAnExistingOneKeepsItsOwn)
{
    struct Case {
        mode_t umask;
        mode_t fresh;
    };
    // Each fresh mode is 0666 with the mask's bits cleared, e.g. 0666 & ~0022 = 0644 and 0666 &
    // ~0077 = 0600.
    for (const Case c : {Case{0022, 0644}, Case{0077, 0600}, Case{0027, 0640}}) {
        SCOPED_TRACE(c.umask);
        QTemporaryDir dir;
        const UmaskScope scope(c.umask);
        // One file alone and a set (the banks) take the same road.
        ASSERT_TRUE(platform::writeFileAtomically(dir.filePath("M_Bus.xml"), "<M-Bus_Network/>"));
        ASSERT_TRUE(platform::writeFilesAtomically(
            {{dir.filePath("bank1.bin"), "1"}, {dir.filePath("bank2.bin"), "2"}, {dir.filePath("bank.bin"), "0"}}));
        for (const char *name : {"M_Bus.xml", "bank1.bin", "bank2.bin", "bank.bin"})
            EXPECT_EQ(modeOf(dir.filePath(name)), c.fresh) << name;

        // The user's own choice survives every later save.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("M_Bus.xml")).constData(), 0604), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("bank1.bin")).constData(), 0664), 0);
        ASSERT_TRUE(platform::writeFileAtomically(dir.filePath("M_Bus.xml"), "<M-Bus_Network></M-Bus_Network>"));
        ASSERT_TRUE(
            platform::writeFilesAtomically({{dir.filePath("bank1.bin"), "11"}, {dir.filePath("bank2.bin"), "22"}}));
        // 0604 cannot come from any of the three masks, so matching it proves the existing mode
        // was carried over rather than recomputed.
        EXPECT_EQ(modeOf(dir.filePath("M_Bus.xml")), 0604u);
        EXPECT_EQ(modeOf(dir.filePath("bank1.bin")), 0664u);
        // bank2.bin was not chmod-ed, so it keeps the mode its first save got under this case's
        // umask.
        EXPECT_EQ(modeOf(dir.filePath("bank2.bin")), c.fresh);
        EXPECT_EQ(testsupport::readFile(dir.filePath("bank1.bin")), "11");
    }
}

// The save must go through the link: the link remains a symlink and its target receives the new
// bytes.
TEST(AtomicFileMode, ALinkStaysALinkAndItsFileIsReplaced)
{
    QTemporaryDir dir;
    testsupport::writeFile(dir.filePath("real.xml"), "old");
    ASSERT_TRUE(QFile::link(dir.filePath("real.xml"), dir.filePath("M_Bus.xml")));
    ASSERT_TRUE(platform::writeFileAtomically(dir.filePath("M_Bus.xml"), "new"));
    EXPECT_TRUE(QFileInfo(dir.filePath("M_Bus.xml")).isSymLink());
    EXPECT_EQ(testsupport::readFile(dir.filePath("real.xml")), "new");
}

TEST(AtomicFileLeftovers, TheNextSaveOfTheFileRemovesThem)
{
    QTemporaryDir dir;
    // What saves killed before their rename leave, and names that only look alike.
    const QStringList leftovers{"M_Bus.xml.saving-Ab12Cd", "M_Bus.xml.saving-zzzzzz"};
    // Each kept name breaks the pattern in one way: another suffix, five or seven characters, a
    // dash, another base name, a prefix on the base name, or an extra extension.
    const QStringList kept{"M_Bus.xml.backup",         "M_Bus.xml.saving-Ab12C",   "M_Bus.xml.saving-Ab12Cd7",
                           "M_Bus.xml.saving-Ab-2Cd",  "ParGen.xml.saving-Ab12Cd", "XM_Bus.xml.saving-Ab12Cd",
                           "M_Bus.xml.saving-Ab12Cd.x"};
    for (const QString &name : leftovers + kept)
        testsupport::writeFile(dir.filePath(name), "half a file");
    testsupport::writeFile(dir.filePath("M_Bus.xml"), "<M-Bus_Network/>");

    // A save that is still running holds its file locked: not a leftover.
    const QString running = dir.filePath("M_Bus.xml.saving-RUN123");
    testsupport::writeFile(running, "being written");
    // The lock sits on a separate open file description, as a save in another process would hold
    // it, so the writer's cleanup must treat this file as busy.
    const int fd = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    // The save runs while the lock is still held; closing the descriptor only afterwards is what
    // keeps RUN123 in the listing.
    ASSERT_TRUE(platform::writeFileAtomically(dir.filePath("M_Bus.xml"), "<M-Bus_Network></M-Bus_Network>"));
    ::close(fd);
    // Only the two unlocked leftovers vanish; the kept names, the target and the locked temporary
    // remain, sorted to match filesIn's order.
    QStringList expected = kept;
    expected << "M_Bus.xml"
             << "M_Bus.xml.saving-RUN123";
    expected.sort();
    EXPECT_EQ(filesIn(dir), expected);

    // A set cleans up after each of its files.
    testsupport::writeFile(dir.filePath("bank1.bin.saving-000000"), "");
    testsupport::writeFile(dir.filePath("bank2.bin.saving-111111"), "");
    ASSERT_TRUE(platform::writeFilesAtomically({{dir.filePath("bank1.bin"), "1"}, {dir.filePath("bank2.bin"), "2"}}));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("bank1.bin.saving-000000")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("bank2.bin.saving-111111")));
}

TEST(AtomicFileLeftovers, TheNextLoadOfTheFileRemovesThemToo)
{
    // A save killed before its rename, of a file that is there and of one
    // that never was; a name that only looks alike stays.
    QTemporaryDir dir;
    testsupport::writeFile(dir.filePath("grid.txt"), "cells");
    for (const char *name : {"grid.txt.saving-Ab12Cd", "new.txt.saving-Ab12Cd", "grid.txt.saving-Ab12C"})
        testsupport::writeFile(dir.filePath(name), "half a file");
    EXPECT_EQ(platform::readWholeFile(dir.filePath("grid.txt")).bytes, "cells");
    // A load of a file that does not exist reports missing, yet still removes the leftover named
    // after it, as the listing below shows.
    EXPECT_TRUE(platform::readWholeFile(dir.filePath("new.txt")).missing);
    EXPECT_EQ(filesIn(dir), QStringList({"grid.txt", "grid.txt.saving-Ab12C"}));
}

TEST(AtomicFileLeftovers, TheWritersOwnTemporaryNamesAreTheOnesRemoved)
{
    struct Case {
        const char *name;
        bool temporary;
    };
    // Only the exact pattern counts: an empty suffix, a non-ASCII letter, a capital S, another tag
    // or the bare name itself are all rejected.
    const Case cases[] = {
        {"M_Bus.xml.saving-aZ09bY", true},  {"M_Bus.xml.saving-", false}, {"M_Bus.xml.saving-aZ09b\u00e9", false},
        {"M_Bus.xml.Saving-aZ09bY", false}, {"M_Bus.xml.XXXXXX", false},  {"M_Bus.xml", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::isTemporaryNameOf(QString::fromUtf8(c.name), "M_Bus.xml"), c.temporary) << c.name;
}

TEST(AtomicFile, AReadOnlyFileIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes over any mode";
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    testsupport::writeFile(path, "mine");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    QString error;
    EXPECT_FALSE(platform::writeFileAtomically(path, "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(testsupport::readFile(path), "mine");
    // A failed save leaves no temporary file behind.
    EXPECT_EQ(filesIn(dir), QStringList{"ParGen.xml"});
}

// A save that makes its file before it writes: the file that cannot be made
// fails at once, and one dropped before its commit leaves all as it was.
TEST(AtomicFileWriter, TheFileIsMadeFirstAndReplacedOnlyAtTheCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.xml");
    testsupport::writeFile(path, "old");
    {
        platform::AtomicFileWriter writer;
        ASSERT_TRUE(writer.open(path));
        // Opening already creates the temporary file beside the target, so two files exist before
        // any commit.
        EXPECT_EQ(filesIn(dir).size(), 2) << "the temporary file beside it";
    }
    // Destroying an uncommitted writer removes its temporary file and leaves the target's bytes
    // unchanged.
    EXPECT_EQ(testsupport::readFile(path), "old");
    EXPECT_EQ(filesIn(dir), QStringList{"grid.xml"});

    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.open(path));
    QString error;
    ASSERT_TRUE(writer.commit("new", &error)) << error.toStdString();
    EXPECT_EQ(testsupport::readFile(path), "new");
    EXPECT_EQ(filesIn(dir), QStringList{"grid.xml"});
    EXPECT_FALSE(writer.commit("again")) << "one commit per open";

    platform::AtomicFileWriter nowhere;
    EXPECT_FALSE(nowhere.open(dir.filePath("no/such/folder/grid.xml"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A folder occupying the file's path makes open fail as well.
    EXPECT_FALSE(nowhere.open(dir.path(), &error)) << "a folder in the file's place";
}

} // namespace
