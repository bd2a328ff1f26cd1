// The settings file against a disk that refuses it (a file that cannot grow,
// a folder that cannot be written): the failure reaches the main window,
// which tells the user and still closes, and the file already there is whole.
#include "app/Settings.h"
#include "support/RefusedSave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsSaveRefusals, TheSettingsFileReportsTheRefusalAndKeepsTheOldFile)
{
    const testsupport::RefusedSave save{
        "writeSettings",
        [](const QString &f) {
            testsupport::writeFile(f + QStringLiteral("/Rostavelin.xml"),
                                   "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
                                   "</Conf_Settings>\n");
        },
        [](const QString &f) {
            app::Settings settings;
            settings.projectName = QStringLiteral("Plant B");
            QString error;
            return app::writeSettings(f + QStringLiteral("/Rostavelin.xml"), settings, &error) ? QString()
                   : error.isEmpty()                                                           ? QStringLiteral("false")
                                                                                               : error;
        }};
    testsupport::checkRefusedSave(save);
}

} // namespace
