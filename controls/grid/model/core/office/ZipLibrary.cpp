/*
 * Loads libzip at run time on first need and fills a table with the libzip functions the package
 * code calls, so that no call reaches libzip through the linker. The loading is attempted once per
 * process, and every later call answers from that one attempt.
 */
#include "controls/grid/model/core/office/ZipLibrary.h"

#include "controls/grid/model/core/office/LibraryOnDemand.h"

namespace controls {

namespace {

bool resolveZip(QLibrary &library, TZipLibrary &f)
{
    // Resolves each name into the field for the same function; the chain stops at the first name
    // that cannot be resolved and gives false, so the fields after it are not touched.
    return resolveFunction(library, "zip_close", f.close) && resolveFunction(library, "zip_discard", f.discard)
           && resolveFunction(library, "zip_error_fini", f.error_fini)
           && resolveFunction(library, "zip_error_init", f.error_init)
           && resolveFunction(library, "zip_error_strerror", f.error_strerror)
           && resolveFunction(library, "zip_fclose", f.fclose) && resolveFunction(library, "zip_file_add", f.file_add)
           && resolveFunction(library, "zip_file_set_mtime", f.file_set_mtime)
           && resolveFunction(library, "zip_file_strerror", f.file_strerror)
           && resolveFunction(library, "zip_fopen_index", f.fopen_index)
           && resolveFunction(library, "zip_fread", f.fread) && resolveFunction(library, "zip_get_name", f.get_name)
           && resolveFunction(library, "zip_get_num_entries", f.get_num_entries)
           && resolveFunction(library, "zip_name_locate", f.name_locate)
           && resolveFunction(library, "zip_open_from_source", f.open_from_source)
           && resolveFunction(library, "zip_set_file_compression", f.set_file_compression)
           && resolveFunction(library, "zip_source_buffer", f.source_buffer)
           && resolveFunction(library, "zip_source_buffer_create", f.source_buffer_create)
           && resolveFunction(library, "zip_source_close", f.source_close)
           && resolveFunction(library, "zip_source_free", f.source_free)
           && resolveFunction(library, "zip_source_function_create", f.source_function_create)
           && resolveFunction(library, "zip_source_keep", f.source_keep)
           && resolveFunction(library, "zip_source_open", f.source_open)
           && resolveFunction(library, "zip_source_read", f.source_read)
           && resolveFunction(library, "zip_source_seek", f.source_seek)
           && resolveFunction(library, "zip_source_tell", f.source_tell)
           && resolveFunction(library, "zip_source_zip", f.source_zip)
           && resolveFunction(library, "zip_stat_index", f.stat_index)
           && resolveFunction(library, "zip_stat_init", f.stat_init)
           && resolveFunction(library, "zip_strerror", f.strerror);
}

} // namespace

const TZipLibrary *zipLibrary(QString &error)
{
    // Packages are read on worker threads too.
    static const TLibraryOnDemand<TZipLibrary> zip = loadLibraryOnDemand<TZipLibrary>(
        QStringLiteral(CONFIGURATOR_LIBZIP_SONAME), QStringLiteral("zip"), QStringLiteral("libzip"), resolveZip);
    // The local static is built once, on the first call from any thread, as the language
    // guarantees; its answer, the table or null with the reason, is handed back as is.
    return zip.usable(error);
}

} // namespace controls
