#!/usr/bin/env bash
# The test command compiles with clang++; run.sh compiles the program with
# g++. This checks that g++ takes every file of the program, its HTTP module
# and the simulated converter too, warnings as errors, without the cost of a
# second build: each compile stops after the front end and no link is made
# (scripts/syntax-only.sh). Sources go eight to a unit, as run.sh builds
# them; that each file also compiles alone is the test command's check.
# The suites and benchmarks are left to the quick loop, which compiles them
# with g++ on every developer's machine: checking them here too would take
# more than the rest of a 2-core CI run leaves (docs/timings.md).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
. "$root/scripts/build-env.sh"
build="$root/build/gcc-check"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
      -DCMAKE_CXX_COMPILER_LAUNCHER="$root/scripts/syntax-only.sh" \
      -DCMAKE_CXX_LINKER_LAUNCHER="$root/scripts/syntax-only.sh" -DCMAKE_BUILD_TYPE=Debug \
      -DCONFIGURATOR_WERROR=ON -DCONFIGURATOR_TESTS=OFF -DCONFIGURATOR_BENCH=OFF -DCONFIGURATOR_UNITY=ON
cmake --build "$build" --target configurator configurator_http sim_converter -j "$(build_jobs)"
