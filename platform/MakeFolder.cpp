/*
 * Calls mkdir with the path in the file system's encoding and turns a failure's errno into a code
 * and the system's message.
 */
#include "platform/MakeFolder.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace platform {

bool FolderError::nameRefused() const
{
    return code == EEXIST || code == ENAMETOOLONG || code == EINVAL || code == EILSEQ;
}

std::optional<FolderError> makeFolder(const QString &path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return std::nullopt;
    // errno is read at once, before the text conversion below can change it.
    const int code = errno;
    return FolderError{code, QString::fromLocal8Bit(std::strerror(code))};
}

} // namespace platform
