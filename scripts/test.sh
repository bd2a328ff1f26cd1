#!/usr/bin/env bash
# Installs what is missing, checks every source's layout, builds everything with
# the sanitizers (each file compiled alone) and runs every test; then builds
# the threaded suites with ThreadSanitizer and runs them again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
. "$root/scripts/build-env.sh"
# A layout that differs from .clang-format fails before the long build.
"$root/scripts/check-format.sh"
# What g++'s batches of eight stop at and clang++'s lone files pass: one name
# defined by two files of a target, an assertion as a bare if's body.
python3 "$root/scripts/unit-check.py"

export QT_QPA_PLATFORM=offscreen
# The leak checker (g++ 12's and clang++ 14's) guesses the bounds of a library's thread-local
# block loaded at run time (libjpeg's, under Qt's JPEG plugin) from a header
# that glibc no longer writes, and its tracer crashes on the bounds it reads
# when the block falls at that offset in a page: it is told not to follow
# those blocks, which hold no pointers of ours.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan.supp"

# No folder includes another that includes it back, directly or round a ring.
python3 "$root/scripts/include-cycles.py"
python3 "$root/scripts/check-virtual-gates.py"
# docs/targets.svg carries the list of targets and links it shows: it is
# compared with CMake's graph (a configure in a scratch folder, no graphviz),
# before the long build, so that a stale picture fails at once.
"$root/docs/make-targets-graph.sh" --check

# The sanitized trees are compiled by clang++: for unoptimised, instrumented
# code it takes about half the time of g++, and its precompiled headers load
# at once where g++'s cost seconds a file, which is what lets a 2-core
# machine run all of this (docs/timings.md). The test tree compiles each file
# alone, as CMake's defaults do, so a file that does not include what it uses
# fails here; the ThreadSanitizer tree compiles its few suites in batches.
# Both trees are named in CMakePresets.json.
build="$root/build/test"
cmake -S "$root" --preset test
cmake --build "$build" -j "$(build_jobs)"
# BUILD_JOBS bounds the tests run at once too: on a machine shared with
# others the suites take no more cores than the build did.
test_jobs="${BUILD_JOBS:-$(nproc)}"
(cd "$build" && ctest --output-on-failure -j "$test_jobs" "$@")
# The suites that read and write numbers and dates run once more under a
# comma-decimal, day-first locale, as a user's desktop may have it: a test
# that silently takes C's "." and "d MMM yyyy" fails here, and so does code
# that ignores the user's separators. Qt takes its locale from these
# variables even where the C library has no such locale installed.
if [ $# -eq 0 ]; then
    (cd "$build" && env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ctest --output-on-failure -j "$test_jobs" \
        -R '^(dropdown|dropdown_core|griddropdown|grid_core|string_grid|string_grid_view|scan)_tests$')
fi

tsan="$root/build/tsan"
cmake -S "$root" --preset tsan
cmake --build "$tsan" --target tsan_suites -j "$(build_jobs)"
(cd "$tsan" && ctest --output-on-failure -j "$test_jobs" -L tsan "$@")
