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
else
    mapfile -t files < <(git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.cxx' '*.c')
fi
[ ${#files[@]} -eq 0 ] && exit 0

# Each worker prints the files of its batch whose laid-out text differs.
export CHECK_FORMAT_TOOL="$tool"
differing="$(printf '%s\0' "${files[@]}" |
    xargs -0 -r -n 16 -P "$(nproc)" sh -c '
        for f; do
            "$CHECK_FORMAT_TOOL" --style=file "$f" | cmp -s - "$f" || printf "%s\n" "$f"
        done' sh | sort)"

if [ -n "$differing" ]; then
    count="$(printf '%s\n' "$differing" | wc -l)"
    printf '%s\n' "$differing" | sed 's/^/  /' >&2
    echo "check-format: $count file(s) differ from .clang-format; lay them out with: $tool -i FILE..." >&2
    exit 1
fi
