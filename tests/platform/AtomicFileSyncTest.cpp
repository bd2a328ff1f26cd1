// A save outlives a power cut: after the rename the target's folder is
// synced, so that the new name is on the disk as the bytes are. A power cut
// cannot be made here; what the save asks of the disk can be seen. This
// program's own fsync stands in front of the C library's, passes every call
// on, and notes each folder synced and what the targets held at that moment.
#include "platform/AtomicFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <mutex>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

struct FolderSync {
    QString folder;
    QStringList targetTexts; // of the watched targets, in order
    friend bool operator==(const FolderSync &, const FolderSync &) = default;
    friend void PrintTo(const FolderSync &sync, std::ostream *out)
    {
        *out << sync.folder.toStdString() << " synced, the targets holding "
             << sync.targetTexts.join(", ").toStdString();
    }
};

// The folders synced while the watched targets are set. Its members are
// constant-initialised: an fsync before main finds them ready.
struct SyncLog {
    static void watch(const QStringList &targets)
    {
        std::lock_guard lock(mutex);
        watched = targets;
        log.clear();
    }
    static QList<FolderSync> taken()
    {
        std::lock_guard lock(mutex);
        watched.clear();
        return std::exchange(log, {});
    }
    static void note(int fd)
    {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode))
            return;
        std::lock_guard lock(mutex);
        if (watched.isEmpty())
            return;
        FolderSync sync{QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget(), {}};
        for (const QString &target : watched)
            sync.targetTexts << QString::fromUtf8(testsupport::readFile(target));
        log.append(sync);
    }

    static inline std::mutex mutex;
    static inline QStringList watched;
    static inline QList<FolderSync> log;
};

QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

TEST(AtomicFileSync, TheTargetsFolderIsSyncedOnceTheNewFileIsInPlace)
{
    struct Case {
        const char *name;
        QStringList written;  // in the first folder ("a/") or the second ("b/")
        QStringList synced;   // the folders, each once
        QString linkedFrom{}; // written through a link in "a/" to this file
    };
    const Case cases[] = {
        {"one file", {"a/M_Bus.xml"}, {"a"}},
        {"a set in one folder", {"a/bank1.bin", "a/bank2.bin"}, {"a"}},
        {"a set in two folders", {"a/ParGen.xml", "b/M_Bus.xml"}, {"a", "b"}},
        // The rename happens where the link leads.
        {"through a link", {"b/real.xml"}, {"b"}, "a/M_Bus.xml"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath("a") && QDir(dir.path()).mkpath("b"));
        std::vector<platform::FileToWrite> files;
        QStringList targets;
        for (const QString &name : c.written) {
            testsupport::writeFile(dir.filePath(name), "old");
            targets << dir.filePath(name);
            files.push_back({dir.filePath(name), "new"});
        }
        if (!c.linkedFrom.isEmpty()) {
            ASSERT_TRUE(QFile::link(dir.filePath(c.written[0]), dir.filePath(c.linkedFrom)));
            files[0].path = dir.filePath(c.linkedFrom);
        }
        SyncLog::watch(targets);
        ASSERT_TRUE(platform::writeFilesAtomically(files));
        QList<FolderSync> expected;
        for (const QString &folder : c.synced)
            expected.append({canonical(dir.filePath(folder)), QStringList(targets.size(), QStringLiteral("new"))});
        EXPECT_EQ(SyncLog::taken(), expected);
    }
}

} // namespace

// Every fsync of this program comes here first.
extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    SyncLog::note(fd);
    return next(fd);
}
