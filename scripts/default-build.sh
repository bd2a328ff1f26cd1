#!/usr/bin/env bash
# Builds every target as a newcomer's or an IDE's build makes it: CMake's
# defaults (no unity batches, no build type, no sanitizers) with the tests and
# the benchmarks. The test command compiles eight files to a unit, where a
# file that does not include what it uses still compiles beside its
# neighbours; here each file compiles alone, so such a file fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
. "$root/scripts/build-env.sh"
build="$root/build/plain"
cmake -S "$root" --preset plain
cmake --build "$build" -j "$(build_jobs)"
