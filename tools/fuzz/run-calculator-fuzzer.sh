#!/usr/bin/env bash
# Builds the calculator key fuzz target with clang and runs it.
# Usage: run-calculator-fuzzer.sh [seconds] [extra libFuzzer options]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-300}"
shift || true
fuzzer="$("$root/tools/fuzz/build-fuzzer.sh" calculator_keys_fuzzer)"
corpus="$root/build/fuzz/calculator-corpus"
mkdir -p "$corpus"
# Seeds (seeds/calculator_keys/): 2 + 3 * 4 = on the keypad, then 5 / 0 =
# typed; a separator typed over an error.
cp "$root/tools/fuzz/seeds/calculator_keys/"* "$corpus/"
exec "$fuzzer" "$corpus" -max_total_time="$seconds" -max_len=1024 "$@"
