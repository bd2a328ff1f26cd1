/*
 * Loads mdbtools' query functions once, on the first call, and hands out the shared table, or null
 * with the reason.
 */
#include "controls/grid/model/core/office/MdbLibrary.h"

#include "controls/grid/model/core/office/LibraryOnDemand.h"

namespace controls {

namespace {

bool resolveMdb(QLibrary &library, TMdbLibrary &f)
{
    // All six symbols must resolve; a single missing one unloads the library and leaves the table
    // unusable.
    return resolveFunction(library, "mdb_sql_init", f.sql_init) && resolveFunction(library, "mdb_sql_open", f.sql_open)
           && resolveFunction(library, "mdb_sql_run_query", f.sql_run_query)
           && resolveFunction(library, "mdb_sql_fetch_row", f.sql_fetch_row)
           && resolveFunction(library, "mdb_sql_reset", f.sql_reset)
           && resolveFunction(library, "mdb_sql_exit", f.sql_exit);
}

} // namespace

const TMdbLibrary *mdbLibrary(QString &error)
{
    // Imports may run on worker threads.
    static const TLibraryOnDemand<TMdbLibrary> mdb = loadLibraryOnDemand<TMdbLibrary>(
        QStringLiteral(CONFIGURATOR_MDBSQL_SONAME), QStringLiteral("mdbsql"), QStringLiteral("mdbtools"), resolveMdb);
    return mdb.usable(error);
}

} // namespace controls
