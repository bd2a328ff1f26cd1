#include "platform/ThemeLibrary.h"

namespace platform {
namespace {

TThemeLibraryLoader &platformLoader()
{
    static TThemeLibraryLoader loader;
    return loader;
}

} // namespace

void setPlatformThemeLibrary(TThemeLibraryLoader loader) { platformLoader() = std::move(loader); }

std::optional<TThemeEntryPoints> platformThemeLibrary()
{
    const TThemeLibraryLoader &loader = platformLoader();
    return loader ? loader() : std::nullopt;
}

} // namespace platform
