#!/usr/bin/env bash
# Builds every benchmark program in a release build (build/bench), runs each
# in full pinned to one core, and prints one table of the pairs the programs
# declare (ours beside its peer, the ratio over the repetitions and the goal),
# also written to build/bench/figures.md.
#
# A bench file declares its pairs in comment lines of the form
#   // pair: <ours> vs <peer> [goal <= 1.5] [higher-is-better]
# with the benchmark names as the program prints them. The ratio is ours over
# the peer's real time per iteration; for higher-is-better pairs it is ours
# over the peer's first rate counter (a counter named ".../s").
#
# Usage: scripts/bench.sh [program ...]   (default: every bench/*_bench.cpp)
# BENCH_CPU picks the core (default: the last one); BENCH_CPUS a list of
# cores to run the programs on side by side (below); BENCH_REPETITIONS the
# repetitions (default 3); BENCH_TIMEOUT the seconds a program may run (900).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export root
. "$root/scripts/build-env.sh"

build="$root/build/bench"
repetitions="${BENCH_REPETITIONS:-3}"
cpu="${BENCH_CPU:-$(($(nproc) - 1))}"
limit="${BENCH_TIMEOUT:-900}"

if [ $# -gt 0 ]; then
  programs=("$@")
else
  programs=()
  for f in "$root"/bench/*_bench.cpp; do programs+=("$(basename "$f" .cpp)"); done
fi
for p in "${programs[@]}"; do
  [ -f "$root/bench/$p.cpp" ] || { echo "no bench/$p.cpp" >&2; exit 2; }
done

if [ -z "${BENCH_TABLE_ONLY:-}" ]; then
  # The decoder's peer is built from libmbus's sources when they can be had.
  "$root/scripts/fetch-libmbus.sh" >/dev/null 2>&1 || echo "libmbus's sources could not be had: the decoder runs without its peer" >&2

  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONFIGURATOR_BENCH=ON \
        -DCONFIGURATOR_TESTS=OFF -DCONVERTER_TYPE=1 >/dev/null
  cmake --build "$build" -j "$(build_jobs)" --target "${programs[@]}" >&2
fi

pin=()
if command -v taskset >/dev/null 2>&1 && taskset -c "$cpu" true 2>/dev/null; then
  pin=(taskset -c "$cpu")
fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

runs="$build/runs"
mkdir -p "$runs"
done_programs=()
# The table of the programs run so far: written after each program, so that
# a run cut short still leaves the figures it has.
table() { # stdout too: 1 or 0; the programs
  local show="$1"
  shift
  python3 - "$root" "$runs" "$build/figures.md" "${pin[*]:-unpinned}" "$repetitions" "$show" "$@" <<'PYTHON'
import json, os, re, sys

root, runs, out, pinning, repetitions, show = sys.argv[1:7]
programs = sys.argv[7:]
PAIR = re.compile(r'^\s*//\s*pair:\s*(\S+)\s+vs\s+(\S+)(.*)$')
GOAL = re.compile(r'goal\s*(<=|>=)\s*([0-9]*\.?[0-9]+)')
# What Google Benchmark appends to a name for settings made in the program.
SETTING = re.compile(r'^(iterations:\d+|repeats:\d+|min_time:[0-9.]+s?|min_warmup_time:[0-9.]+s?|'
                     r'manual_time|real_time|process_time|threads:\d+)$')
TO_NS = {'ns': 1.0, 'us': 1e3, 'ms': 1e6, 's': 1e9}

def pairs_of(program):
    found = []
    with open(os.path.join(root, 'bench', program + '.cpp'), encoding='utf-8') as f:
        for line in f:
            m = PAIR.match(line)
            if not m:
                continue
            rest = m.group(3)
            goal = GOAL.search(rest)
            found.append({'ours': m.group(1), 'peer': m.group(2),
                          'higher': 'higher-is-better' in rest,
                          'goal': (goal.group(1), float(goal.group(2))) if goal else None})
    return found

def matches(run_name, wanted):
    if run_name == wanted:
        return True
    if not run_name.startswith(wanted + '/'):
        return False
    return all(SETTING.match(part) for part in run_name[len(wanted) + 1:].split('/'))

def samples(runs_of_program, wanted, higher, clock='real_time'):
    values = []
    for run in runs_of_program:
        if run.get('run_type', 'iteration') != 'iteration' or run.get('error_occurred'):
            continue
        if not matches(run.get('run_name', run['name']), wanted):
            continue
        if higher:
            rate = next((v for k, v in run.items() if k.endswith('/s') and isinstance(v, (int, float))), None)
            if rate is not None:
                values.append(float(rate))
        else:
            values.append(float(run[clock]) * TO_NS.get(run.get('time_unit', 'ns'), 1.0))
    return values

def time_text(ns):
    for unit, scale in (('s', 1e9), ('ms', 1e6), ('us', 1e3)):
        if ns >= scale:
            return '%.3g %s' % (ns / scale, unit)
    return '%.3g ns' % ns

def rate_text(rate):
    for unit, scale in (('G/s', 1e9), ('M/s', 1e6), ('k/s', 1e3)):
        if rate >= scale:
            return '%.3g %s' % (rate / scale, unit)
    return '%.3g /s' % rate

rows, silent, failed = [], [], []
for program in programs:
    declared = pairs_of(program)
    status_file = os.path.join(runs, program + '.status')
    status = open(status_file).read().strip() if os.path.exists(status_file) else '?'
    if status != '0':
        failed.append('%s (%s)' % (program, 'timed out' if status == '124' else 'status ' + status))
    if not declared:
        silent.append(program)
        continue
    try:
        with open(os.path.join(runs, program + '.json'), encoding='utf-8') as f:
            benchmarks = json.load(f).get('benchmarks', [])
    except (OSError, ValueError):
        benchmarks = []
    for pair in declared:
        ours = samples(benchmarks, pair['ours'], pair['higher'])
        peer = samples(benchmarks, pair['peer'], pair['higher'])
        row = {'program': program, 'pair': '%s vs %s' % (pair['ours'], pair['peer'])}
        goal = pair['goal']
        row['goal'] = '%s %g' % goal if goal else ''
        if not ours or not peer:
            row.update(ours='' if ours else 'not run', peer='' if peer else 'not run', ratio='', cpu='', met='')
            rows.append(row)
            continue
        fmt = rate_text if pair['higher'] else time_text
        mean_ours, mean_peer = sum(ours) / len(ours), sum(peer) / len(peer)
        paired = [o / p for o, p in zip(ours, peer) if p > 0]
        low, high = min(paired), max(paired)
        row['ours'] = fmt(mean_ours)
        row['peer'] = fmt(mean_peer)
        row['ratio'] = '%.2f (%.2f-%.2f)' % (mean_ours / mean_peer, low, high)
        row['cpu'] = ''
        if not pair['higher']:
            ours_cpu = samples(benchmarks, pair['ours'], False, 'cpu_time')
            peer_cpu = samples(benchmarks, pair['peer'], False, 'cpu_time')
            cpu_paired = [o / p for o, p in zip(ours_cpu, peer_cpu) if p > 0]
            if cpu_paired:
                cpu_mean = (sum(ours_cpu) / len(ours_cpu)) / (sum(peer_cpu) / len(peer_cpu))
                row['cpu'] = '%.2f (%.2f-%.2f)' % (cpu_mean, min(cpu_paired), max(cpu_paired))
        if goal:
            op, value = goal
            row['met'] = 'yes' if (high <= value if op == '<=' else low >= value) else 'no'
        else:
            row['met'] = ''
        rows.append(row)

head = ['program', 'pair (ours vs peer)', 'ours', 'peer', 'ratio mean (range)', 'goal', 'met in every run',
        'CPU-time ratio (range)']
keys = ['program', 'pair', 'ours', 'peer', 'ratio', 'goal', 'met', 'cpu']
lines = ['| ' + ' | '.join(head) + ' |', '|' + '---|' * len(head)]
for row in rows:
    lines.append('| ' + ' | '.join(row[k].replace('|', '\\|') for k in keys) + ' |')
notes = ['', 'Release build, %s, %s repetitions each; ratios are ours/peer of real time per iteration '
         '(of the rate for higher-is-better pairs, marked by a goal with >=); the last column gives the same '
         'of CPU time, which other work on the core does not stretch.' % (pinning, repetitions)]
if failed:
    notes.append('Programs that did not end cleanly: ' + ', '.join(failed) + '.')
if silent:
    notes.append('Programs that declare no pair: ' + ', '.join(silent) + '.')
text = '\n'.join(lines + notes) + '\n'
if show == '1':
    sys.stdout.write(text)
with open(out, 'w', encoding='utf-8') as f:
    f.write(text)
PYTHON
}

# BENCH_TABLE_ONLY=1 tables what earlier runs left, running nothing (e.g.
# after runs on several cores at once).
if [ -n "${BENCH_TABLE_ONLY:-}" ]; then
  table 1 "${programs[@]}"
  exit 0
fi

run_program() { # program pinning...
  local p="$1" status=0
  shift
  rm -f "$runs/$p.json" "$runs/$p.status"
  echo "== $p${1:+ on core ${*: -1}}" >&2
  timeout "$limit" "$@" "$build/bench/$p" --benchmark_repetitions="$repetitions" \
      --benchmark_out="$runs/$p.json" --benchmark_out_format=json >"$runs/$p.log" 2>&1 || status=$?
  echo "$status" >"$runs/$p.status"
  [ "$status" -eq 0 ] || echo "   $p ended with status $status (see $runs/$p.log)" >&2
}

if [ -z "${BENCH_CPUS:-}" ]; then
  for p in "${programs[@]}"; do
    run_program "$p" "${pin[@]}"
    done_programs+=("$p")
    table 0 "${done_programs[@]}"
  done
  table 1 "${programs[@]}"
  exit 0
fi

# BENCH_CPUS (e.g. 0-7 or 2,3,5) runs the programs side by side, each pinned
# to a core of the list that is free: a full run then takes minutes instead
# of the twenty-odd one after another, at the price of the cores sharing the
# memory bus. Each pair still runs in one process, so its ratio compares
# like with like.
cores=()
IFS=, read -ra parts <<<"$BENCH_CPUS"
for part in "${parts[@]}"; do
  if [[ $part == *-* ]]; then
    for ((c = ${part%-*}; c <= ${part#*-}; c++)); do cores+=("$c"); done
  else
    cores+=("$part")
  fi
done
for c in "${cores[@]}"; do
  taskset -c "$c" true 2>/dev/null || { echo "BENCH_CPUS: no core $c here" >&2; exit 2; }
done
declare -A core_of
free=("${cores[@]}")
for p in "${programs[@]}"; do
  while [ "${#free[@]}" -eq 0 ]; do
    finished=""
    wait -n -p finished || true
    free+=("${core_of[$finished]}")
    unset "core_of[$finished]"
  done
  run_program "$p" taskset -c "${free[0]}" &
  core_of[$!]="${free[0]}"
  free=("${free[@]:1}")
done
wait
table 1 "${programs[@]}"
