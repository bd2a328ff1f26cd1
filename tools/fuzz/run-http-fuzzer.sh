#!/usr/bin/env bash
# Builds the HTTP response reader's fuzz target with clang and runs it.
# Usage: run-http-fuzzer.sh [seconds] [extra libFuzzer options]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-300}"
shift || true
fuzzer="$("$root/tools/fuzz/build-fuzzer.sh" http_response_fuzzer)"
corpus="$root/build/fuzz/http-response-corpus"
mkdir -p "$corpus"
# Seeds: a reply sized by Content-Length, a chunked one with extensions and
# trailers, one read to the close past the cap, an interim reply before a
# folded redirect, and both lengths at once (option byte first).
cp "$root/tools/fuzz/seeds/http_response/"* "$corpus/"
exec "$fuzzer" "$corpus" -max_total_time="$seconds" -max_len=4096 "$@"
