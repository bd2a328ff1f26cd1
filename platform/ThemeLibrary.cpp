/*
 * Keeps the installed theme library and the broadcast callback in function-local statics.
 * Installing swaps the library, broadcasts the change, and hands back a copy of the library it
 * replaced.
 */
#include "platform/ThemeLibrary.h"

namespace platform {
namespace {

std::shared_ptr<const TThemeEntryPoints> &installed()
{
    static std::shared_ptr<const TThemeEntryPoints> library;
    return library;
}

std::function<void()> &changeBroadcast()
{
    static std::function<void()> broadcast;
    return broadcast;
}

} // namespace

std::optional<TThemeEntryPoints> installThemeLibrary(std::optional<TThemeEntryPoints> library)
{
    // Moving out leaves the slot empty, so an empty argument uninstalls. Holders of the old
    // shared_ptr keep that library alive.
    std::shared_ptr<const TThemeEntryPoints> previous = std::move(installed());
    if (library)
        installed() = std::make_shared<const TThemeEntryPoints>(std::move(*library));
    broadcastThemeChange();
    if (!previous)
        return std::nullopt;
    return *previous;
}

std::shared_ptr<const TThemeEntryPoints> installedThemeLibrary() { return installed(); }

void setThemeChangeBroadcast(std::function<void()> broadcast) { changeBroadcast() = std::move(broadcast); }

void broadcastThemeChange()
{
    if (const std::function<void()> &broadcast = changeBroadcast())
        broadcast();
}

} // namespace platform
