// Compile_Project on disk: which files each converter type writes, what it
// leaves alone, and how a failed write is reported.
#include "BankImage.h"
#include "CompilerFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace compilertest;
using Status = compiler::ProjectCompileResult::Status;

namespace {

// Runs Compile_Project for each converter type against a temporary ConfigurationFolder whose bin
// folder already holds earlier banks, then checks which files changed. Each DiskCase lists the
// banks the type writes, in order, and the banks it must leave alone. Written banks are checked
// byte for byte against an in-memory compile of the same folder, and banks left alone must keep
// their seeded contents. The other tests cover a missing ParGen.xml, an unknown type, a write that
// fails partway, a bin path that is a file or is missing, and compiling the same folder again.
struct DiskCase {
    int type;
    int boardVariant;
    QStringList written;   // in writing order
    QStringList untouched; // earlier files the type does not write
};

// Lets gtest name a failing parameter by its type and board variant instead of dumping raw bytes.
void PrintTo(const DiskCase &c, std::ostream *os) { *os << "type " << c.type << ", board " << c.boardVariant; }

class BankWriter : public ::testing::TestWithParam<DiskCase> {};

TEST_P(BankWriter, WritesTheFilesOfTheTypeAndLeavesTheOthers)
{
    const DiskCase &c = GetParam();
    ConfigurationFolder folder;
    // Sel_Dev is set to the same board variant that Compile_Project receives, so ParGen.xml and
    // the call agree on the board.
    folder.writeParGen(ParGen::standard().set("Sel_Dev", QString::number(c.boardVariant)));
    folder.writeMBus(wiredNetworkXml());
    // Each seeded file holds "earlier " followed by its name, which is how the check for untouched
    // files below tells an old bank from a rewritten one.
    folder.seedBin({"bank.bin", "bank1.bin", "bank2.bin"});

    const auto result = compiler::Compile_Project(c.type, c.boardVariant, folder.path());
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_TRUE(result.message.isEmpty());
    // written must match the case's list in writing order, not sorted.
    EXPECT_EQ(result.written, c.written);

    // An in-memory compile of the same folder, type and board is the reference that each written
    // file must equal.
    const auto compiled = folder.compile(c.type, c.boardVariant);
    for (const QString &name : c.written)
        EXPECT_EQ(folder.bin(name), bankNamed(compiled, name)) << name.toStdString();
    for (const QString &name : c.untouched)
        EXPECT_EQ(folder.bin(name), "earlier " + name.toUtf8()) << name.toStdString();
    // All three banks were seeded, so an unchanged listing means banks were replaced in place and
    // no extra file remains.
    EXPECT_EQ(folder.binFiles(), QStringList({"bank.bin", "bank1.bin", "bank2.bin"})); // no temporary files left
}

// Types 1 and 1001 write all three banks with bank.bin last, types 2, 6 and 1007 write only
// bank1.bin and bank2.bin, and types 3, 4 and 5 write only bank.bin.
INSTANTIATE_TEST_SUITE_P(AllTypes, BankWriter,
                         ::testing::Values(DiskCase{1, 0, {"bank1.bin", "bank2.bin", "bank.bin"}, {}},
                                           DiskCase{1001, 1, {"bank1.bin", "bank2.bin", "bank.bin"}, {}},
                                           DiskCase{2, 1, {"bank1.bin", "bank2.bin"}, {"bank.bin"}},
                                           DiskCase{3, 0, {"bank.bin"}, {"bank1.bin", "bank2.bin"}},
                                           DiskCase{4, 0, {"bank.bin"}, {"bank1.bin", "bank2.bin"}},
                                           DiskCase{5, 1, {"bank.bin"}, {"bank1.bin", "bank2.bin"}},
                                           DiskCase{6, 0, {"bank1.bin", "bank2.bin"}, {"bank.bin"}},
                                           DiskCase{1007, 0, {"bank1.bin", "bank2.bin"}, {"bank.bin"}}));

// With neither XML file and an empty bin folder, type 1 on board 1 still succeeds and creates all
// three banks, with fixed sizes and fixed bank.bin bytes.
TEST(BankWriterFolder, TypeOneWithoutParGenWritesTheSerialBoardLayout)
{
    ConfigurationFolder folder; // no ParGen.xml, no M_Bus.xml, an empty bin folder
    const auto result = compiler::Compile_Project(1, 1, folder.path());
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(folder.binFiles(), QStringList({"bank.bin", "bank1.bin", "bank2.bin"}));
    EXPECT_EQ(folder.bin("bank.bin").toHex(' '), QByteArray("0c 00 00 00 0c 00 00 00 0c 00 00 00"));
    EXPECT_EQ(folder.bin("bank1.bin").size(), 3072);
    EXPECT_EQ(folder.bin("bank2.bin").size(), 21);
}

// Type 8 has no banks, so the result is NoBanks with a message, and the seeded bank.bin is neither
// rewritten nor removed.
TEST(BankWriterFolder, AnUnknownTypeWritesNothing)
{
    ConfigurationFolder folder;
    folder.writeParGen(ParGen::standard());
    folder.seedBin({"bank.bin"});
    const auto result = compiler::Compile_Project(8, 0, folder.path());
    EXPECT_EQ(result.status, Status::NoBanks);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_EQ(folder.binFiles(), QStringList({"bank.bin"}));
    EXPECT_EQ(folder.bin("bank.bin"), "earlier bank.bin");

    // Saving an empty list of banks is reported as not ok as well.
    const auto saved = compiler::Save_Project_Banks({}, folder.binPath());
    EXPECT_FALSE(saved.ok);
}

TEST(BankWriterFolder, TheBanksAreReplacedAsASetOrNotAtAll)
{
    ConfigurationFolder folder;
    folder.writeParGen(ParGen::standard());
    folder.writeMBus(wiredNetworkXml());
    folder.seedBin({"bank.bin", "bank1.bin"});
    // A directory named bank2.bin makes that one write fail, and in type 1's order it falls
    // between bank1.bin and bank.bin.
    ASSERT_TRUE(QDir().mkpath(folder.binPath() + "/bank2.bin")); // a folder where the bank must go

    const auto result = compiler::Compile_Project(1, 0, folder.path());
    EXPECT_EQ(result.status, Status::WriteFailed);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.message.contains("bank2.bin")) << result.message.toStdString();
    // written stays empty on failure, even though bank1.bin comes before the failing file.
    EXPECT_TRUE(result.written.isEmpty());
    // bank1.bin comes before bank2.bin and bank.bin after it: neither is new.
    EXPECT_EQ(folder.bin("bank1.bin"), "earlier bank1.bin");
    EXPECT_EQ(folder.bin("bank.bin"), "earlier bank.bin");
    EXPECT_EQ(folder.binFiles(), QStringList({"bank.bin", "bank1.bin"})) << "no temporary file is left";

    // Once the directory is gone, the same folder compiles: bank2.bin is created and the earlier
    // bank1.bin is replaced.
    ASSERT_TRUE(QDir(folder.binPath()).rmdir("bank2.bin"));
    ASSERT_TRUE(compiler::Compile_Project(1, 0, folder.path()).ok());
    EXPECT_EQ(folder.binFiles(), QStringList({"bank.bin", "bank1.bin", "bank2.bin"}));
    EXPECT_NE(folder.bin("bank1.bin"), "earlier bank1.bin");
}

TEST(BankWriterFolder, ABinPathThatIsAFileIsAWriteFailure)
{
    ConfigurationFolder folder;
    // The bin path is made into a regular file, so no bank can be placed under it.
    ASSERT_TRUE(QDir(folder.binPath()).removeRecursively());
    testsupport::writeFile(folder.binPath(), "not a folder");
    const auto result = compiler::Compile_Project(5, 0, folder.path());
    EXPECT_EQ(result.status, Status::WriteFailed);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_TRUE(result.written.isEmpty());
}

TEST(BankWriterFolder, AMissingBinFolderIsAWriteFailure)
{
    ConfigurationFolder folder;
    folder.writeParGen(ParGen::standard());
    ASSERT_TRUE(QDir(folder.binPath()).removeRecursively());
    // With the bin folder deleted, the compile fails on bank.bin and does not create the folder.
    const auto result = compiler::Compile_Project(5, 0, folder.path());
    EXPECT_EQ(result.status, Status::WriteFailed);
    EXPECT_TRUE(result.message.contains("bank.bin")) << result.message.toStdString();
    EXPECT_TRUE(result.written.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.binPath()));
}

TEST(BankWriterFolder, CompilingAgainGivesTheSameFilesAndNothingOfAnEarlierNetwork)
{
    ConfigurationFolder folder;
    folder.writeParGen(ParGen::standard().set("Sel_Dev", "1"));
    folder.writeMBus(wiredNetworkXml());
    ASSERT_TRUE(compiler::Compile_Project(1, 1, folder.path()).ok());
    const QByteArray first = folder.bin("bank2.bin");
    // A second compile of an unchanged folder must give the identical bank2.bin.
    ASSERT_TRUE(compiler::Compile_Project(1, 1, folder.path()).ok());
    EXPECT_EQ(folder.bin("bank2.bin"), first);

    // The same configuration, emptied: the banks shrink to their empty form.
    QFile::remove(folder.path() + "/M_Bus.xml");
    // Once M_Bus.xml is deleted, the compile still succeeds, and the size checks that follow show
    // that no node of the earlier network survives in the banks.
    ASSERT_TRUE(compiler::Compile_Project(1, 1, folder.path()).ok());
    const QByteArray bank = folder.bin("bank.bin");
    ASSERT_EQ(bank.size(), 2085);
    EXPECT_EQ(u32At(bank, 2053), 2061u);
    EXPECT_EQ(u8At(bank, -4), 0); // node count
    EXPECT_EQ(folder.bin("bank2.bin").size(), 52);
}

} // namespace
