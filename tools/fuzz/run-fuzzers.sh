#!/usr/bin/env bash
# Builds fuzz targets with clang (in build/fuzz) and runs each in turn on a
# corpus that starts from its seeds, tools/fuzz/seeds/NAME for NAME_fuzzer.
# Usage: run-fuzzers.sh SECONDS-EACH TARGET... [-- extra libFuzzer options]
#   e.g. run-fuzzers.sh 300 version_reply_fuzzer
#        run-fuzzers.sh 60 ini_file_fuzzer xml_file_fuzzer -- -max_len=1024
# (a later -max_len overrides the 4096 given first). Targets that need more
# than their seeds (real frames, leak suppressions) have scripts of their own.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
[ $# -ge 2 ] || { sed -n 4,7p "$0" >&2; exit 2; }
seconds="$1"
shift
targets=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    targets+=("$1")
    shift
done
[ $# -gt 0 ] && shift
export QT_QPA_PLATFORM=offscreen
for target in "${targets[@]}"; do
    fuzzer="$("$root/tools/fuzz/build-fuzzer.sh" "$target")"
    name="${target%_fuzzer}"
    corpus="$root/build/fuzz/$name-corpus"
    mkdir -p "$corpus"
    cp "$root/tools/fuzz/seeds/$name/"* "$corpus/"
    "$fuzzer" "$corpus" -max_total_time="$seconds" -max_len=4096 "$@"
done
