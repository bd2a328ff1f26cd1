// The print settings file against a disk that refuses it (a file that
// cannot grow, a folder that cannot be written): saving, and loading (which
// writes the file back), raise, and the file already there is whole.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/print/GridPrinting.h"
#include "support/RefusedSave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

void keptPrintSettings(const QString &f)
{
    testsupport::writeFile(f + QStringLiteral("/print.ini"), "[Print]\nTitle=Y\nTitleText=old\n");
}

QString refusedPrintSettings(const QString &f, bool load)
{
    TExStringGrid grid;
    const QString key = f + QStringLiteral("/print.ini");
    return testsupport::raised([&] {
        if (load)
            grid.Printing().LoadPrintSettings(key, QStringLiteral("Print"));
        else
            grid.Printing().SavePrintSettings(key, QStringLiteral("Print"));
    });
}

TEST(PrintSettingsRefusals, SavingAndLoadingRaiseAndKeepTheOldFile)
{
    const testsupport::RefusedSave saves[] = {
        {"SavePrintSettings", keptPrintSettings, [](const QString &f) { return refusedPrintSettings(f, false); }},
        {"LoadPrintSettings", keptPrintSettings, [](const QString &f) { return refusedPrintSettings(f, true); }},
    };
    for (const testsupport::RefusedSave &save : saves)
        testsupport::checkRefusedSave(save);
}

} // namespace
