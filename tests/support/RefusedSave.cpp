#include "support/RefusedSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace testsupport {
namespace {

const char CaseVariable[] = "CONFIGURATOR_REFUSED_SAVE";
const char FolderVariable[] = "CONFIGURATOR_REFUSED_FOLDER";
const char RefusalVariable[] = "CONFIGURATOR_REFUSED_BY";

const char *refusalName(DiskRefusal refusal)
{
    return refusal == DiskRefusal::FileCannotGrow ? "a file that cannot grow" : "a folder that cannot be written";
}

// Every file below the folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(QDir(folder).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return files;
}

// Runs in the child between fork and exec: system calls only.
void limitChild(DiskRefusal refusal)
{
    if (refusal == DiskRefusal::FileCannotGrow) {
        // Ignored, the signal stays ignored across the exec, and the write
        // returns EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit oneByte{1, 1};
        setrlimit(RLIMIT_FSIZE, &oneByte);
    } else {
        // Without it, root writes into a read-only folder. A test run by
        // another user has no such power to drop, and the call fails harmlessly.
        prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    }
}

void runChild(const RefusedSave &save, DiskRefusal refusal)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/files");
    ASSERT_TRUE(QDir().mkpath(folder));
    save.prepare(folder);
    const QMap<QString, QByteArray> before = snapshot(folder);
    ASSERT_FALSE(before.isEmpty()) << "the case prepares no file to keep";
    if (refusal == DiskRefusal::FolderReadOnly) {
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    }

    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--gtest_filter=") + filter});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(CaseVariable), QString::fromUtf8(save.name));
    env.insert(QString::fromLatin1(FolderVariable), folder);
    env.insert(QString::fromLatin1(RefusalVariable), QString::number(int(refusal)));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([refusal] { limitChild(refusal); });
    child.start();
    const bool finished = child.waitForFinished(120000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    EXPECT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        << "the save in the child:\n"
        << output.toStdString();
    EXPECT_EQ(snapshot(folder), before) << "the files the save met are whole, and nothing is left beside them";
}

} // namespace

bool inRefusedChild() { return qEnvironmentVariableIsSet(FolderVariable); }

QString raised(const std::function<void()> &save)
{
    try {
        save();
    } catch (const std::exception &e) {
        const QString what = QString::fromUtf8(e.what());
        return what.isEmpty() ? QStringLiteral("(an exception without text)") : what;
    }
    return {};
}

void checkRefusedSave(const RefusedSave &save)
{
    if (inRefusedChild()) {
        if (qEnvironmentVariable(CaseVariable) != QString::fromUtf8(save.name))
            return;
        const auto refusal = DiskRefusal(qEnvironmentVariableIntValue(RefusalVariable));
        const QString reported = save.save(qEnvironmentVariable(FolderVariable));
        EXPECT_FALSE(reported.isEmpty()) << save.name << " over " << refusalName(refusal) << " reports success";
        // The parent shows what the save said.
        std::printf("%s over %s: %s\n", save.name, refusalName(refusal), qPrintable(reported));
        return;
    }
    for (const DiskRefusal refusal : {DiskRefusal::FileCannotGrow, DiskRefusal::FolderReadOnly}) {
        SCOPED_TRACE(std::string(save.name) + " over " + refusalName(refusal));
        runChild(save, refusal);
    }
}

} // namespace testsupport
