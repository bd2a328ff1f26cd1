#include "controls/vtree/TreeGlobals.h"
#include "controls/vtree/ClipboardFormatList.h"

#include <atomic>
#include <mutex>

namespace vtree {

namespace {
std::once_flag globalsOnce;
std::atomic<bool> globalsReady{false};
} // namespace

// The trees' clipboard formats are registered here, once, whichever thread
// or tree comes first; a later call does nothing. The check and utility
// pictures belong to the window library, which loads them with the first
// tree window (SharedImages.cpp): a tree without a window paints nothing.
void InitTreeGlobals()
{
    std::call_once(globalsOnce, [] {
        RegisterTreeClipboardFormats();
        globalsReady.store(true, std::memory_order_release);
    });
}

bool TreeGlobalsInitialized() { return globalsReady.load(std::memory_order_acquire); }

} // namespace vtree
