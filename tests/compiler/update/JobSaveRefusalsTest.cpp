// The update job file against a disk that refuses it (a file that cannot
// grow, a folder that cannot be written): the error ends the update before
// the tool is started, and the job already there is whole.
#include "compiler/update/EthernetUpdateJob.h"
#include "support/RefusedSave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(JobSaveRefusals, TheJobFileRaisesAndKeepsTheOldJob)
{
    const testsupport::RefusedSave save{
        "saveEthernetUpdateJob",
        [](const QString &f) { testsupport::writeFile(f + QStringLiteral("/Ethernet_Update.xml"), "<old/>\n"); },
        [](const QString &f) {
            compiler::EthernetUpdateJob job;
            job.deviceAddress = QStringLiteral("192.168.7.12");
            job.masterDir = QStringLiteral("/opt/cfg/MASTER");
            job.projectDir = QStringLiteral("/opt/cfg/PROJECTS/Plant A");
            return testsupport::raised([&] { compiler::saveEthernetUpdateJob(job, f); });
        }};
    testsupport::checkRefusedSave(save);
}

} // namespace
