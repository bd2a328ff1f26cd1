// The string tree's CSV file against a disk that refuses it (a file that
// cannot grow, a folder that cannot be written): the save raises the file's
// error rather than answering True, and the old file is whole.
#include "TreeDataFixture.h"

#include "support/RefusedSave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vtreetest {
namespace {

TEST(CsvSaveRefusals, TheCsvFileRaisesAndKeepsTheOldFile)
{
    const testsupport::RefusedSave save{
        "SaveToCSVFile",
        [](const QString &f) { testsupport::writeFile(f + QStringLiteral("/meters.csv"), "\"old\"\r\n"); },
        [](const QString &f) {
            TextTree tree;
            for (int i = 0; i < 100; ++i)
                tree.add(nullptr, {QStringLiteral("Meter %1").arg(i)});
            bool answered = false;
            QString reported =
                testsupport::raised([&] { answered = tree.SaveToCSVFile(f + QStringLiteral("/meters.csv"), false); });
            EXPECT_FALSE(answered);
            return reported;
        }};
    testsupport::checkRefusedSave(save);
}

} // namespace
} // namespace vtreetest
