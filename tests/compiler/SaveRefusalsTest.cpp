// The compiler's writers against a disk that refuses them (a file that
// cannot grow, a folder that cannot be written): the banks of one update are
// refused all together with the file and the reason, and the banks already
// there are whole.
#include "compiler/ProjectCompiler.h"
#include "support/RefusedSave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

void keptBanks(const QString &folder)
{
    for (const char *name : {"bank.bin", "bank1.bin", "bank2.bin"})
        testsupport::writeFile(folder + u'/' + QLatin1String(name), QByteArray("old ") + name);
}

TEST(CompilerSaveRefusals, TheBanksAreRefusedAllTogetherAndTheOldOnesKept)
{
    const testsupport::RefusedSave banks{"Save_Project_Banks", keptBanks, [](const QString &f) {
                                             const QByteArray bytes(4096, '\x5a');
                                             const compiler::SaveResult result =
                                                 compiler::Save_Project_Banks({{QStringLiteral("bank1.bin"), bytes},
                                                                               {QStringLiteral("bank2.bin"), bytes},
                                                                               {QStringLiteral("bank.bin"), bytes}},
                                                                              f);
                                             EXPECT_TRUE(result.written.isEmpty());
                                             return result.ok ? QString() : result.message;
                                         }};
    testsupport::checkRefusedSave(banks);
}

} // namespace
