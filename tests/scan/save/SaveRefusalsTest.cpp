// The scan's writers against a disk that refuses them (a file that cannot
// grow, a folder that cannot be written): the results into M_Bus.xml, new
// or appended, and the scan-result exports report the failure, and the file
// they would have replaced is whole.
#include "SaveFixture.h"

#include "scan/SaveConfXML.h"
#include "scan/ScanExport.h"
#include "support/RefusedSave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace scan;
using namespace savetest;

namespace {

const QByteArray kKeptNetwork = "<M-Bus_Network>\n</M-Bus_Network>\n<!--SW_VERSION-->\n";

QString refusedSaveReport(const std::optional<project::FileError> &error)
{
    return error ? error->message() : QString();
}

QString refusedConfReport(const TSaveConfResult &result)
{
    if (result.written())
        return {};
    return result.error ? result.error->message() : QStringLiteral("not written");
}

TSaveConfXML refusedConfRequest(const QString &folder, int append)
{
    TSaveConfXML in;
    in.Append = append;
    in.XML_Code_Dev = 1;
    in.Mod_Start = 100;
    in.File_Name = folder + QStringLiteral("/M_Bus.xml");
    return in;
}

void keptNetwork(const QString &folder) { testsupport::writeFile(folder + QStringLiteral("/M_Bus.xml"), kKeptNetwork); }

void keptExport(const QString &folder) { testsupport::writeFile(folder + QStringLiteral("/scan.xml"), "<old/>\n"); }

TEST(ScanSaveRefusals, EveryWriterReportsTheRefusalAndKeepsTheOldFile)
{
    const testsupport::RefusedSave saves[] = {
        {"Save_XML_Conf_Wired", keptNetwork,
         [](const QString &f) {
             TSlaveMBusList slaves;
             slaves.lock().append(kamstrupSlave());
             return refusedConfReport(Save_XML_Conf_Wired(refusedConfRequest(f, 0), false, slaves));
         }},
        {"Save_XML_Conf_Wired appending", keptNetwork,
         [](const QString &f) {
             TSlaveMBusList slaves;
             slaves.lock().append(kamstrupSlave());
             return refusedConfReport(Save_XML_Conf_Wired(refusedConfRequest(f, 1), false, slaves));
         }},
        {"Save_XML_Conf_Wireless", keptNetwork,
         [](const QString &f) {
             TSlaveWMBusList meters;
             meters.lock().append(kamstrupMeter());
             return refusedConfReport(Save_XML_Conf_Wireless(refusedConfRequest(f, 0), false, meters));
         }},
        {"Save_XML_File_DLL", keptExport,
         [](const QString &f) {
             TSlaveMBusList slaves;
             slaves.lock().append(kamstrupSlave());
             return refusedSaveReport(Save_XML_File_DLL(f + QStringLiteral("/scan.xml"), slaves));
         }},
        {"Save_Wireless_XML_File_DLL", keptExport,
         [](const QString &f) {
             TSlaveWMBusList meters;
             meters.lock().append(kamstrupMeter());
             return refusedSaveReport(Save_Wireless_XML_File_DLL(f + QStringLiteral("/scan.xml"), meters));
         }},
    };
    for (const testsupport::RefusedSave &save : saves)
        testsupport::checkRefusedSave(save);
}

} // namespace
