#!/usr/bin/env bash
# Lists the tracked C++ sources whose layout differs from .clang-format and
# fails when there is one. The layout is clang-format 14's: another major
# version lays some constructs out differently, so with no clang-format-14 the
# check says so and fails once instead of naming nearly every file.
#   scripts/check-format.sh          check every tracked source
#   scripts/check-format.sh FILE...  check these
# To lay a file out: clang-format-14 -i FILE
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

major=14
tool=""
for candidate in "clang-format-$major" clang-format; do
    if command -v "$candidate" >/dev/null 2>&1; then
        tool="$candidate"
        break
    fi
done
if [ -z "$tool" ]; then
    echo "check-format: clang-format $major is not installed (scripts/install-deps.sh installs clang-format-$major)" >&2
    exit 2
fi
found="$("$tool" --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')"
if [ "$found" != "$major" ]; then
    echo "check-format: $tool is version ${found:-unknown}; the layout is kept with clang-format $major" \
         "(install clang-format-$major): not checked" >&2
    exit 2
fi

if [ $# -gt 0 ]; then
    files=("$@")
    for f in "${files[@]}"; do
        [ -f "$f" ] || { echo "check-format: $f: no such file" >&2; exit 2; }
    done
else
    mapfile -t files < <(git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.cxx' '*.c')
fi
[ ${#files[@]} -eq 0 ] && exit 0

# clang-format checks a whole batch of files in one start (--dry-run names each
# file that would change as a violation), so the check costs one process per
# batch, not one per file; the batches run side by side, as many at once as
# BUILD_JOBS allows on a shared machine (one per core when it is not set).
export CHECK_FORMAT_TOOL="$tool"
report="$(printf '%s\0' "${files[@]}" |
    xargs -0 -r -n 64 -P "${BUILD_JOBS:-$(nproc)}" sh -c '"$CHECK_FORMAT_TOOL" --style=file --dry-run -Werror "$@" 2>&1 || true' sh)"
differing="$(printf '%s\n' "$report" |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)"
# Anything else clang-format says (a file it cannot read, a bad style file) is
# a failure of the check itself, not a layout to fix.
other="$(printf '%s\n' "$report" | grep -E '^[^ ].*(error|warning):' | grep -v 'code should be clang-formatted' || true)"
if [ -n "$other" ]; then
    printf '%s\n' "$other" >&2
    echo "check-format: $tool failed on the files above" >&2
    exit 2
fi

if [ -n "$differing" ]; then
    count="$(printf '%s\n' "$differing" | wc -l)"
    printf '%s\n' "$differing" | sed 's/^/  /' >&2
    echo "check-format: $count file(s) differ from .clang-format; lay them out with: $tool -i FILE..." >&2
    exit 1
fi
