/*
 * Checks serialUpdateCommand, which picks the update program for a model in the application folder
 * and builds its arguments. These are the serial device for a port number, four option words, the
 * image path and the project's bin folder. Models without a serial board and port numbers with no
 * device get no command.
 */
#include "compiler/update/SerialUpdateCommand.h"

#include <gtest/gtest.h>

namespace {

using compiler::UpdateOptions;

const QString AppDir = "/opt/cfg";
const QString MasterDir = "/opt/cfg/MASTER";
const QString ProjectDir = "/opt/cfg/PROJECTS/Plant \"A\"";

TEST(SerialUpdateCommand, EachModelStartsItsToolWithPortOptionsImageAndBinFolder)
{
    struct Case {
        int type;
        const char *tool;
        QString image;
    };
    // Type 2 is given the MASTER folder instead of an image, and 1001 uses type 1's tool and
    // image.
    const Case cases[] = {
        {1, "Ser_QuorLyxa_Update.exe", MasterDir + "/simQuorLyxa.sim"},
        {1001, "Ser_QuorLyxa_Update.exe", MasterDir + "/simQuorLyxa.sim"},
        {2, "Ser_QuorKvoz_Update.exe", MasterDir + "/"}, // the MASTER folder itself
        {3, "Ser_QuorNqib_Update.exe", MasterDir + "/simQuorNqib.sim"},
        {4, "Ser_QuorMzul_Update.exe", MasterDir + "/simQuorMzul.sim"},
        {5, "Ser_QuorPwoj_Update.exe", MasterDir + "/simQuorPwoj.sim"},
    };
    for (const Case &c : cases) {
        // Port 3 gives /dev/ttyS2 and default options give all four words. The quotes in
        // ProjectDir pass through unchanged inside a single argument.
        const auto command = compiler::serialUpdateCommand(c.type, 3, UpdateOptions{}, AppDir, MasterDir, ProjectDir);
        ASSERT_TRUE(command) << c.type;
        EXPECT_EQ(command->program, AppDir + "/" + c.tool) << c.type;
        EXPECT_EQ(command->arguments,
                  (QStringList{"/dev/ttyS2", "FW", "FR", "PW", "PR", c.image, ProjectDir + "/bin/"}))
            << c.type;
    }
}

TEST(SerialUpdateCommand, ModelsWithoutASerialBoardOrAnUnmappedPortGetNoCommand)
{
    for (const int type : {6, 7, 1007, 0, 8})
        EXPECT_FALSE(compiler::serialUpdateCommand(type, 1, UpdateOptions{}, AppDir, MasterDir, ProjectDir)) << type;
    // Port numbers 97 and 0 map to no device, while 40 maps to /dev/ttyUSB7.
    EXPECT_FALSE(compiler::serialUpdateCommand(1, 97, UpdateOptions{}, AppDir, MasterDir, ProjectDir));
    EXPECT_FALSE(compiler::serialUpdateCommand(1, 0, UpdateOptions{}, AppDir, MasterDir, ProjectDir));
    EXPECT_EQ(compiler::serialUpdateCommand(1, 40, UpdateOptions{}, AppDir, MasterDir, ProjectDir)->arguments.front(),
              "/dev/ttyUSB7");
}

TEST(SerialUpdateCommand, OptionWordsFollowTheTicks)
{
    // Each tick gives its word, or NO, in the fixed order FW FR PW PR.
    EXPECT_EQ(compiler::serialUpdateOptionWords({false, false, true, true}), (QStringList{"NO", "NO", "PW", "PR"}));
    EXPECT_EQ(compiler::serialUpdateOptionWords({true, false, false, true}), (QStringList{"FW", "NO", "NO", "PR"}));
    EXPECT_EQ(compiler::serialUpdateOptionWords({false, true, false, false}), (QStringList{"NO", "FR", "NO", "NO"}));
}

TEST(SerialUpdateCommand, FoldersGiveExactlyOneSeparator)
{
    // Folders that already end in a slash get no second one; arguments from index 5 on are the
    // image path and the bin folder.
    const auto command =
        compiler::serialUpdateCommand(2, 1, UpdateOptions{}, AppDir + "/", MasterDir + "/", ProjectDir + "/");
    ASSERT_TRUE(command);
    EXPECT_EQ(command->program, AppDir + "/Ser_QuorKvoz_Update.exe");
    EXPECT_EQ(command->arguments.mid(5), (QStringList{MasterDir + "/", ProjectDir + "/bin/"}));
}

} // namespace
