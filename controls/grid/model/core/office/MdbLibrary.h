#pragma once
// mdbtools' query functions, loaded with the first Access query. Linked
// into the program, its two libraries are mapped and relocated at every
// start, before the main window shows; most runs open no database.
#include <QString>

#include <mdbsql.h>

namespace controls {

struct TMdbLibrary {
    decltype(&::mdb_sql_init) sql_init = nullptr;
    decltype(&::mdb_sql_open) sql_open = nullptr;
    decltype(&::mdb_sql_run_query) sql_run_query = nullptr;
    decltype(&::mdb_sql_fetch_row) sql_fetch_row = nullptr;
    decltype(&::mdb_sql_reset) sql_reset = nullptr;
    decltype(&::mdb_sql_exit) sql_exit = nullptr;
};

// The functions, loaded on the first call; null, with the reason in error,
// when the library cannot be loaded.
const TMdbLibrary *mdbLibrary(QString &error);

} // namespace controls
