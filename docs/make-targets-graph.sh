#!/usr/bin/env bash
# Draws docs/targets.svg from CMake's own graph of the targets (needs the
# graphviz package: apt-get install graphviz).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root/docs/CMakeGraphVizOptions.cmake" "$work/"
cmake -S "$root" -B "$work" -G Ninja -DCONFIGURATOR_TESTS=OFF -DCONFIGURATOR_BENCH=OFF \
      --graphviz="$work/targets.dot" > /dev/null
dot -Tsvg -Grankdir=BT -o "$root/docs/targets.svg" "$work/targets.dot"
