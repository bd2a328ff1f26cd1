#!/usr/bin/env bash
# The test command compiles with clang++; run.sh builds the program with the
# system compiler (g++ on Debian), optimised and eight files to a unit. This
# builds run.sh's targets exactly so (the program, its HTTP module, the
# simulated converter: CMakePresets.json's release build), with warnings as
# errors: g++'s optimiser warnings (array bounds, string operations,
# uninitialised reads, use after free) show only in an optimised build, and
# the release program is linked as a user's is.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
. "$root/scripts/build-env.sh"
cmake -S "$root" --preset release-check
cmake --build "$root/build/release-check" --target configurator configurator_http sim_converter \
      -j "$(build_jobs)"
