#!/usr/bin/env bash
# The telegram decoder's rate beside libmbus's on the same real frames: builds
# decoder_bench in a release build (build/bench) with libmbus built from its
# sources (scripts/fetch-libmbus.sh), runs the two in one process per round,
# ours and libmbus's alternating, pinned to one core, and prints each round's
# ratio of frames per second (ours over libmbus's), their range and median.
# Usage: compare-decoder.sh [rounds]    BENCH_CPU picks the core (default: the last).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export root
. "$root/scripts/build-env.sh"
rounds="${1:-9}"
cpu="${BENCH_CPU:-$(($(nproc) - 1))}"
build="$root/build/bench"

"$root/scripts/fetch-libmbus.sh" >/dev/null
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONFIGURATOR_BENCH=ON \
      -DCONFIGURATOR_TESTS=OFF -DCONVERTER_TYPE=1 >/dev/null
cmake --build "$build" --target decoder_bench -j "$(build_jobs)" >/dev/null
grep -q 'DECODER_BENCH_LIBMBUS=1' "$build/build.ninja" || { echo "decoder_bench was built without libmbus" >&2; exit 1; }

pin=()
command -v taskset >/dev/null 2>&1 && taskset -c "$cpu" true 2>/dev/null && pin=(taskset -c "$cpu")
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for ((i = 1; i <= rounds; ++i)); do
  "${pin[@]}" "$build/bench/decoder_bench" --benchmark_filter='^(DecodeRealFrames|LibmbusDecodeRealFrames)$' \
      --benchmark_min_time=0.5 --benchmark_out="$out/$i.json" --benchmark_out_format=json >/dev/null 2>&1
done
python3 - "$out" "$rounds" <<'PYTHON'
import json, os, statistics, sys
folder, count = sys.argv[1], int(sys.argv[2])
rounds = []
for i in range(1, count + 1):
    with open(os.path.join(folder, "%d.json" % i)) as f:
        rate = {b["name"]: b["frames/s"] for b in json.load(f)["benchmarks"]}
    rounds.append((rate["DecodeRealFrames"], rate["LibmbusDecodeRealFrames"]))
ratios = [ours / peer for ours, peer in rounds]
for i, ((ours, peer), r) in enumerate(zip(rounds, ratios), 1):
    print("round %d: ours %.0fk frames/s, libmbus %.0fk frames/s, ratio %.2f" % (i, ours / 1e3, peer / 1e3, r))
print("ours / libmbus frames/s: %.2f-%.2f, median %.2f over %d rounds (goal >= 2)"
      % (min(ratios), max(ratios), statistics.median(ratios), len(ratios)))
PYTHON
