#pragma once
// A system library opened with its first use rather than linked, so that a
// start that never needs it neither maps nor relocates it; its functions
// are looked up by name into a table of pointers, every one of them or
// none, and the library stays loaded for the rest of the run.
#include <QLibrary>
#include <QString>

namespace controls {

template <class Functions>
struct TLibraryOnDemand {
    Functions functions;
    QString error; // why it cannot be used, when it cannot
    bool loaded = false;

    // The functions; null, with the reason in `why`, when not loaded.
    const Functions *usable(QString &why) const
    {
        if (!loaded) {
            why = error;
            return nullptr;
        }
        return &functions;
    }
};

// Points `function` at the library's symbol `name`; false when it lacks it.
template <class F>
bool resolveFunction(QLibrary &library, const char *name, F &function)
{
    function = reinterpret_cast<F>(library.resolve(name));
    return function != nullptr;
}

// Opens the library by the name the linker records (`soname`), or by its
// plain name on a system with another version than the one built against,
// and fills the table with `resolveAll(library, functions)`. `what` names
// the library in the error.
template <class Functions, class ResolveAll>
TLibraryOnDemand<Functions> loadLibraryOnDemand(const QString &soname, const QString &plainName, const QString &what,
                                                ResolveAll resolveAll)
{
    TLibraryOnDemand<Functions> loaded;
    QLibrary library(soname);
    if (!library.load()) {
        library.setFileName(plainName);
        if (!library.load()) {
            loaded.error = what + QStringLiteral(" cannot be loaded: ") + library.errorString();
            return loaded;
        }
    }
    // A library that lacks a function is not the one the code was built
    // against.
    if (!resolveAll(library, loaded.functions)) {
        loaded.error = what + QStringLiteral(" cannot be used: ") + library.errorString();
        library.unload();
        return loaded;
    }
    loaded.loaded = true;
    return loaded;
}

} // namespace controls
