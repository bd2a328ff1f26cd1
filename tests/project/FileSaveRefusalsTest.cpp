// The configuration's files against a disk that refuses them (a file that
// cannot grow, a folder that cannot be written): ParGen.xml and M_Bus.xml,
// written from the dialogs or imported, report the failure to the window,
// and the file already there is whole.
#include "project/NetworkFile.h"
#include "project/ParGenFile.h"
#include "support/RefusedSave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace project;

namespace {

QString refusedFileReport(const std::optional<FileError> &error) { return error ? error->message() : QString(); }

const QByteArray kKeptParGen = "<GeneralParameter>\n  <Sel_Dev>1</Sel_Dev>\n</GeneralParameter>\n";
const QByteArray kKeptNetworkFile = "<M-Bus_Network>\n</M-Bus_Network>\n";

TNodoList refusedNetwork()
{
    TNodo node;
    node.Description = QStringLiteral("Heat meter");
    node.Node_Pri = 5;
    TVariabile variable;
    variable.Description = QStringLiteral("Energy");
    node.Var_List = {variable, variable, variable};
    return {node, node, node};
}

TEST(ProjectSaveRefusals, EveryConfigurationFileReportsTheRefusalAndKeepsTheOldFile)
{
    const testsupport::RefusedSave saves[] = {
        {"writeParGenFile", [](const QString &f) { testsupport::writeFile(f + "/ParGen.xml", kKeptParGen); },
         [](const QString &f) { return refusedFileReport(writeParGenFile(f + "/ParGen.xml", ParGenValues(1))); }},
        {"writeNetworkFile", [](const QString &f) { testsupport::writeFile(f + "/M_Bus.xml", kKeptNetworkFile); },
         [](const QString &f) { return refusedFileReport(writeNetworkFile(f + "/M_Bus.xml", refusedNetwork(), 1)); }},
        {"importNetworkFile",
         [](const QString &f) {
             testsupport::writeFile(f + "/M_Bus.xml", kKeptNetworkFile);
             testsupport::writeFile(f + "/other.xml", serializeNetwork(refusedNetwork(), 1));
         },
         [](const QString &f) { return refusedFileReport(importNetworkFile(f + "/other.xml", f + "/M_Bus.xml", 1)); }},
    };
    for (const testsupport::RefusedSave &save : saves)
        testsupport::checkRefusedSave(save);
}

} // namespace
