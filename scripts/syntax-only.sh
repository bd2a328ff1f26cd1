#!/usr/bin/env bash
# Compiler and linker launcher of the g++ check (scripts/gcc-check.sh): each
# compile stops after the front end, which reports every error and warning a
# build would, and leaves an empty object, and each link leaves an empty
# program or module, so that the build goes on as if it had made them.
# Precompiled headers are still made, since later compiles load them.
set -euo pipefail
out=""
compiles=false
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    -o) out="${args[i + 1]:-}" ;;
    -c) compiles=true ;;
  esac
done
if ! $compiles; then
  : >"$out"
  exit 0
fi
case "$out" in
  "" | *.gch) exec "$@" ;;
esac
"$@" -fsyntax-only
: >"$out"
