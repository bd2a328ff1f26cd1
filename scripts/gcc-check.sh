#!/usr/bin/env bash
# The test command compiles with clang++; a newcomer's build and run.sh
# compile with g++. This checks that g++ takes every file of every target
# too, warnings as errors, without the cost of a second build: each compile
# stops after the front end and no link is made (scripts/syntax-only.sh).
# Sources go eight to a unit, which is the quick loop's way; that each file
# also compiles alone is the test command's check.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
. "$root/scripts/build-env.sh"
build="$root/build/gcc-check"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
      -DCMAKE_CXX_COMPILER_LAUNCHER="$root/scripts/syntax-only.sh" \
      -DCMAKE_CXX_LINKER_LAUNCHER="$root/scripts/syntax-only.sh" -DCMAKE_BUILD_TYPE=Debug \
      -DCONFIGURATOR_WERROR=ON -DCONFIGURATOR_TESTS=ON -DCONFIGURATOR_BENCH=ON -DCONFIGURATOR_UNITY=ON
cmake --build "$build" -j "$(build_jobs)"
