#include "controls/grid/model/core/office/MdbLibrary.h"

#include <QLibrary>

namespace controls {

namespace {

struct TLoadedMdb {
    TMdbLibrary functions;
    QString error;
    bool loaded = false;
};

// Every function or none: a library that lacks one is not the mdbtools the
// code was built against.
template <class F>
bool resolveMdb(QLibrary &library, const char *name, F &function)
{
    function = reinterpret_cast<F>(library.resolve(name));
    return function != nullptr;
}

TLoadedMdb loadMdb()
{
    TLoadedMdb mdb;
    // The name the linker records; the plain name is for a system that has
    // another version than the one built against.
    QLibrary library(QStringLiteral(CONFIGURATOR_MDBSQL_SONAME));
    if (!library.load()) {
        library.setFileName(QStringLiteral("mdbsql"));
        if (!library.load()) {
            mdb.error = QStringLiteral("mdbtools cannot be loaded: ") + library.errorString();
            return mdb;
        }
    }
    TMdbLibrary &f = mdb.functions;
    const bool whole =
        resolveMdb(library, "mdb_sql_init", f.sql_init) && resolveMdb(library, "mdb_sql_open", f.sql_open)
        && resolveMdb(library, "mdb_sql_run_query", f.sql_run_query)
        && resolveMdb(library, "mdb_sql_fetch_row", f.sql_fetch_row)
        && resolveMdb(library, "mdb_sql_reset", f.sql_reset) && resolveMdb(library, "mdb_sql_exit", f.sql_exit);
    if (!whole) {
        mdb.error = QStringLiteral("mdbtools cannot be used: ") + library.errorString();
        library.unload();
        return mdb;
    }
    // Kept loaded for the rest of the run.
    mdb.loaded = true;
    return mdb;
}

} // namespace

const TMdbLibrary *mdbLibrary(QString &error)
{
    // Imports may run on worker threads.
    static const TLoadedMdb mdb = loadMdb();
    if (!mdb.loaded) {
        error = mdb.error;
        return nullptr;
    }
    return &mdb.functions;
}

} // namespace controls
