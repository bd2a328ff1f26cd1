#include "platform/WritePages.h"

#include <QVarLengthArray>
#include <QtGlobal>

#include <algorithm>
#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform {

void takePagesForWriting(void *data, std::size_t bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    static const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Below this the call costs about what the faults it saves do.
    constexpr std::uintptr_t kFewPages = 16;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + bytes) & ~(page - 1);
    if (end <= first || end - first < kFewPages * page)
        return;
    // Pages the process holds already, of a block the heap hands out
    // again, need nothing: only those from the first one it lacks are
    // asked for.
    QVarLengthArray<unsigned char, 512> resident(qsizetype((end - first) / page));
    if (mincore(reinterpret_cast<void *>(first), end - first, resident.data()) == 0) {
        const auto lacking = std::find_if(resident.begin(), resident.end(), [](unsigned char p) { return !(p & 1); });
        if (lacking == resident.end())
            return;
        first += std::uintptr_t(lacking - resident.begin()) * page;
    }
    // A range of many megabytes is given pages of 2 MiB where the system
    // has them: a first write to a page costs the virtual machine about the
    // same whatever the page's size. A settings file never comes near.
    constexpr std::uintptr_t kLargePagesFrom = std::uintptr_t(4) << 20;
    if (end - first >= kLargePagesFrom)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
    // An older kernel refuses the advice: the pages then come one fault at
    // a time, as they would without it.
    madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace platform
