#pragma once
// Making one folder with the system's reason when it cannot be made, so that
// a caller can tell a name the file system refuses from a place where
// nothing can be written (a read-only or immutable folder, a full disk).
#include <QString>
#include <optional>

namespace platform {

struct FolderError {
    int code = 0;   // errno
    QString reason; // the system's words for it ("Permission denied")

    // The name itself is refused (an entry of that name exists, it is too
    // long, or it holds what the file system takes in no name), not the place.
    bool nameRefused() const;
};

// Makes the folder `path`, one level, with the mode the umask gives any new
// folder; nothing when it was made.
[[nodiscard]] std::optional<FolderError> makeFolder(const QString &path);

} // namespace platform
