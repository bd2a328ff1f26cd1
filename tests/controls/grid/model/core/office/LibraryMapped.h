#pragma once
// Whether a library whose file name holds `namePart` is mapped into this
// process: the libraries loaded with their first use are not, before it.
#include <cstring>
#include <link.h>

inline bool libraryMapped(const char *namePart)
{
    struct Search {
        const char *namePart;
        bool found;
    } search{namePart, false};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *s = static_cast<Search *>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->namePart))
                s->found = true;
            return 0;
        },
        &search);
    return search.found;
}
