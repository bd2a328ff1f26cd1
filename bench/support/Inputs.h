#pragma once
// A benchmark without its input measures nothing and would still print a
// figure: its program stops first, naming what it lacks, and fails.
#include <cstdio>
#include <cstdlib>

namespace bench {

inline void requireInput(bool present, const char *what)
{
    if (present)
        return;
    std::fprintf(stderr, "missing input: %s\n", what);
    std::exit(2);
}

} // namespace bench
