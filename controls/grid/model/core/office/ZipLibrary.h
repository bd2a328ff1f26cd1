#pragma once
// libzip's functions, loaded with the first zip package. Linked into the
// program, libzip and the crypto library it needs are mapped and relocated
// at every start, before the main window shows; most runs open no package.
#include <QString>

#include <zip.h>

namespace controls {

struct TZipLibrary {
    decltype(&::zip_close) close = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_error_fini) error_fini = nullptr;
    decltype(&::zip_error_init) error_init = nullptr;
    decltype(&::zip_error_strerror) error_strerror = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;
    decltype(&::zip_file_add) file_add = nullptr;
    decltype(&::zip_file_set_mtime) file_set_mtime = nullptr;
    decltype(&::zip_file_strerror) file_strerror = nullptr;
    decltype(&::zip_fopen_index) fopen_index = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_get_name) get_name = nullptr;
    decltype(&::zip_get_num_entries) get_num_entries = nullptr;
    decltype(&::zip_name_locate) name_locate = nullptr;
    decltype(&::zip_open_from_source) open_from_source = nullptr;
    decltype(&::zip_set_file_compression) set_file_compression = nullptr;
    decltype(&::zip_source_buffer) source_buffer = nullptr;
    decltype(&::zip_source_buffer_create) source_buffer_create = nullptr;
    decltype(&::zip_source_close) source_close = nullptr;
    decltype(&::zip_source_free) source_free = nullptr;
    decltype(&::zip_source_function_create) source_function_create = nullptr;
    decltype(&::zip_source_keep) source_keep = nullptr;
    decltype(&::zip_source_open) source_open = nullptr;
    decltype(&::zip_source_read) source_read = nullptr;
    decltype(&::zip_source_seek) source_seek = nullptr;
    decltype(&::zip_source_tell) source_tell = nullptr;
    decltype(&::zip_source_zip) source_zip = nullptr;
    decltype(&::zip_stat_index) stat_index = nullptr;
    decltype(&::zip_stat_init) stat_init = nullptr;
    decltype(&::zip_strerror) strerror = nullptr;
};

// The functions, loaded on the first call; null, with the reason in error,
// when libzip cannot be loaded.
const TZipLibrary *zipLibrary(QString &error);

} // namespace controls
