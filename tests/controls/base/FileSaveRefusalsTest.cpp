// A string list's file against a disk that refuses it (a file that cannot
// grow, a folder that cannot be written): the save answers the failure with
// its reason, and the old file is whole.
#include "controls/base/FileStringList.h"
#include "support/RefusedSave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

TEST(FileSaveRefusals, AStringListsFileAnswersTheFailureAndKeepsTheOldFile)
{
    const testsupport::RefusedSave save{
        "TFileStringList::SaveToFile",
        [](const QString &f) { testsupport::writeFile(f + QStringLiteral("/list.txt"), "old\r\n"); },
        [](const QString &f) {
            TFileStringList list;
            for (int i = 0; i < 200; ++i)
                list.WriteLn(QStringLiteral("line %1 of the list").arg(i));
            const TTextFileResult result = list.SaveToFile(f + QStringLiteral("/list.txt"));
            return result.ok ? QString() : result.message.isEmpty() ? QStringLiteral("false") : result.message;
        }};
    testsupport::checkRefusedSave(save);
}

} // namespace
