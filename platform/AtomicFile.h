#pragma once
// Replaces a file whole or not at all: the bytes go to a temporary file in
// the same folder, synced to the disk and renamed over the target only when
// complete; then the folder is synced, so that the rename outlives a power
// cut as the bytes do. A set of files that belong together is replaced as a
// set in the same way.
//
// A new file gets the mode the user's umask gives any new file; an existing
// one keeps its mode. The temporary file is named after its target
// ("M_Bus.xml.saving-XXXXXX"); one left behind by a save that was killed
// before its rename is removed by the next save or load of that target.
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace platform {

// Returns true on success; on failure the old file is untouched and
// *error (when given) says why.
[[nodiscard]] bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

struct FileToWrite {
    QString path;
    QByteArray bytes;
};

// Every file is written under a temporary name beside its target first; only
// when all of them are complete are they renamed into place, so a reader
// never meets some files of the new set beside others of an old one. On
// failure no target has changed, no temporary file is left, and *failedPath
// and *error (when given) say which file and why.
[[nodiscard]] bool writeFilesAtomically(const std::vector<FileToWrite> &files, QString *failedPath = nullptr,
                                        QString *error = nullptr);

// One file replaced as above, made before its bytes are known: open()
// makes the temporary file beside the target, so that a save that cannot
// write there fails before it starts; commit() writes the bytes and renames
// the file into place. Dropped before its commit, it leaves the target as
// it was and takes its temporary file away.
class AtomicFileWriter {
public:
    AtomicFileWriter();
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    [[nodiscard]] bool open(const QString &path, QString *error = nullptr);
    [[nodiscard]] bool commit(const QByteArray &bytes, QString *error = nullptr);

private:
    struct Open;
    std::unique_ptr<Open> m_open;
};

// Removes the temporary files that saves of the target killed before their
// rename left beside it; a save still running keeps its own.
void removeSaveLeftovers(const QString &target);

// Whether a file name is one of the temporary names a save of target uses.
bool isTemporaryNameOf(const QString &fileName, const QString &targetFileName);

} // namespace platform
