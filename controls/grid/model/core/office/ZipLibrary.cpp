#include "controls/grid/model/core/office/ZipLibrary.h"

#include <QLibrary>

namespace controls {

namespace {

struct TLoadedZip {
    TZipLibrary functions;
    QString error;
    bool loaded = false;
};

// Every function or none: a library that lacks one is not the libzip the
// code was built against.
template <class F>
bool resolve(QLibrary &library, const char *name, F &function)
{
    function = reinterpret_cast<F>(library.resolve(name));
    return function != nullptr;
}

TLoadedZip load()
{
    TLoadedZip zip;
    // The name the linker records for libzip; the plain name is for a
    // system that has another version than the one built against.
    QLibrary library(QStringLiteral(CONFIGURATOR_LIBZIP_SONAME));
    if (!library.load()) {
        library.setFileName(QStringLiteral("zip"));
        if (!library.load()) {
            zip.error = QStringLiteral("libzip cannot be loaded: ") + library.errorString();
            return zip;
        }
    }
    TZipLibrary &f = zip.functions;
    const bool whole = resolve(library, "zip_close", f.close) && resolve(library, "zip_discard", f.discard)
                       && resolve(library, "zip_error_fini", f.error_fini)
                       && resolve(library, "zip_error_init", f.error_init)
                       && resolve(library, "zip_error_strerror", f.error_strerror)
                       && resolve(library, "zip_fclose", f.fclose) && resolve(library, "zip_file_add", f.file_add)
                       && resolve(library, "zip_file_set_mtime", f.file_set_mtime)
                       && resolve(library, "zip_file_strerror", f.file_strerror)
                       && resolve(library, "zip_fopen_index", f.fopen_index) && resolve(library, "zip_fread", f.fread)
                       && resolve(library, "zip_get_name", f.get_name)
                       && resolve(library, "zip_get_num_entries", f.get_num_entries)
                       && resolve(library, "zip_name_locate", f.name_locate)
                       && resolve(library, "zip_open_from_source", f.open_from_source)
                       && resolve(library, "zip_set_file_compression", f.set_file_compression)
                       && resolve(library, "zip_source_buffer", f.source_buffer)
                       && resolve(library, "zip_source_buffer_create", f.source_buffer_create)
                       && resolve(library, "zip_source_close", f.source_close)
                       && resolve(library, "zip_source_free", f.source_free)
                       && resolve(library, "zip_source_keep", f.source_keep)
                       && resolve(library, "zip_source_open", f.source_open)
                       && resolve(library, "zip_source_read", f.source_read)
                       && resolve(library, "zip_source_seek", f.source_seek)
                       && resolve(library, "zip_source_tell", f.source_tell)
                       && resolve(library, "zip_stat_index", f.stat_index)
                       && resolve(library, "zip_stat_init", f.stat_init) && resolve(library, "zip_strerror", f.strerror);
    if (!whole) {
        zip.error = QStringLiteral("libzip cannot be used: ") + library.errorString();
        library.unload();
        return zip;
    }
    // Kept loaded for the rest of the run.
    zip.loaded = true;
    return zip;
}

} // namespace

const TZipLibrary *zipLibrary(QString &error)
{
    // Packages are read on worker threads too.
    static const TLoadedZip zip = load();
    if (!zip.loaded) {
        error = zip.error;
        return nullptr;
    }
    return &zip.functions;
}

} // namespace controls
