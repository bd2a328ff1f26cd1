#include "support/RefusedSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <linux/capability.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// Run by the child on itself, before the save: the limit holds for the
// save and not for the test process that started it.
void limitSelf(DiskRefusal refusal)
{
    if (refusal == DiskRefusal::FileCannotGrow) {
        // Ignored, the write returns EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit oneByte{1, 1};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &oneByte), 0);
    } else {
        // Without it, root writes into a read-only folder. A test run by
        // another user has no such power, and dropping it changes nothing.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
        data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        data[0].permitted &= ~(1u << CAP_DAC_OVERRIDE);
        ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
    }
}

// Starts the test binary again on `filter` with `env`, and returns its exit
// status (-1 when it did not start) and what it wrote. posix_spawn runs
// nothing of ours between the fork and the exec, so that no thread of the
// test process is copied; ThreadSanitizer's runtime follows it, where it
// stops at QProcess's own fork.
std::pair<int, QString> runTestAgain(const QString &filter, const QStringList &env)
{
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray argument = QStringLiteral("--gtest_filter=%1").arg(filter).toLocal8Bit();
    std::vector<QByteArray> envBytes;
    for (const QString &entry : env)
        envBytes.push_back(entry.toLocal8Bit());
    std::vector<char *> argv{const_cast<char *>(program.constData()), const_cast<char *>(argument.constData()),
                             nullptr};
    std::vector<char *> envp;
    for (QByteArray &entry : envBytes)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return {-1, QStringLiteral("no pipe")};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    QByteArray written;
    char chunk[4096];
    for (ssize_t n; started == 0 && (n = ::read(out[0], chunk, sizeof chunk)) != 0;)
        if (n > 0)
            written.append(chunk, n);
        else if (errno != EINTR)
            break;
    ::close(out[0]);
    if (started != 0)
        return {-1, QString::fromLocal8Bit(std::strerror(started))};
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), QString::fromLocal8Bit(written)};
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

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(CaseVariable), QString::fromUtf8(save.name));
    env.insert(QString::fromLatin1(FolderVariable), folder);
    env.insert(QString::fromLatin1(RefusalVariable), QString::number(int(refusal)));
    const auto [status, output] = runTestAgain(filter, env.toStringList());
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    EXPECT_EQ(status, 0) << "the save in the child:\n" << output.toStdString();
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
        limitSelf(refusal);
        if (::testing::Test::HasFatalFailure())
            return;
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
