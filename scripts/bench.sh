#!/usr/bin/env bash
# Builds every benchmark program in a release build (build/bench, or the
# one BENCH_BUILD names), runs each in full several times pinned to one
# core, and prints one table of the pairs the programs declare (ours beside
# its peer, the ratio's range over the runs and the goal), also written to
# figures.md in the build folder.
#
# A bench file declares its pairs in comment lines of the form
#   // pair: <ours> vs <peer> [goal <= 1.5] [cpu-goal <= 2] [higher-is-better] [counter <name>]
# with the benchmark names as the program prints them, each declaration one
# whole line (clang-format leaves such lines unwrapped); a comment naming a
# pair in any other way is reported beneath the table. The ratio is ours over
# the peer's real time per iteration; for higher-is-better pairs it is ours
# over the peer's first rate counter (a counter named ".../s"); for a pair
# with a counter (a memory figure such as peak_MB, lower is better) ours over
# the peer's value of that counter. A cpu-goal holds the ratio of CPU times.
#
# Within a run, the repetitions of every benchmark of the program are
# interleaved in a random order (--benchmark_enable_random_interleaving), so
# that ours and its peer meet the same moments of the machine; a run's ratio
# is that of the two sides' means over its repetitions. A goal is met when
# every run's ratio meets it. Pairs timed by hand (manual_time) take their
# CPU time from the counter cpu_seconds, the CPU time of the timed step
# alone (bench/support/ManualTimes.h): Google Benchmark's own counts the
# untimed set-up too. A program that ends with an error, leaves no figures
# or has a benchmark stop with an error (a missing input, a failed check)
# is shown as failed, and so is a pair with a goal that did not run (a peer
# that is missing fails its goal).
#
# The program name "startup" stands for the start-up pair: the configurator's
# first window beside a stock Qt window that shows the same, measured by
# tools/startup-probe on an Xvfb display of its own (BENCH_DISPLAY, default
# :95), BENCH_STARTUP_ROUNDS rounds per run (default 15), each round's figure
# the median of BENCH_STARTUP_LAUNCHES launches a side (default 3). The probe
# runs both sides on the benchmark core, and itself and the X server on a
# core beside it (BENCH_DISPLAY_CPU, default the core below), so that the
# server's drawing and the probe's reading of frames neither share the
# measured processes' core nor run on the cores others use.
#
# Usage: scripts/bench.sh [program ...]   (default: every bench/*_bench.cpp, then startup)
# BENCH_CPU picks the core (default: the last one); BENCH_CPUS a list of
# cores to run the programs on side by side (below); BENCH_RUNS the runs of
# each program (default 3); BENCH_REPETITIONS the repetitions within a run
# (default 3); BENCH_TIMEOUT the seconds a run may take (900). BENCH_BUILD
# names a build folder configured already (with CONFIGURATOR_BENCH on):
# its settings are kept, the programs are built there and its runs and
# table written there; without it, build/bench is configured as a release
# build and used.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export root
. "$root/scripts/build-env.sh"

build="${BENCH_BUILD:-$root/build/bench}"
build="$(cd "$(dirname "$build")" && pwd)/$(basename "$build")"
if [ -n "${BENCH_BUILD:-}" ] && [ ! -f "$build/CMakeCache.txt" ]; then
  echo "BENCH_BUILD=$BENCH_BUILD is no configured build folder" >&2
  exit 2
fi
repetitions="${BENCH_REPETITIONS:-3}"
program_runs="${BENCH_RUNS:-3}"
[ "$program_runs" -ge 1 ] || program_runs=1
cpu="${BENCH_CPU:-$(($(nproc) - 1))}"
limit="${BENCH_TIMEOUT:-900}"

if [ $# -gt 0 ]; then
  programs=("$@")
else
  programs=()
  for f in "$root"/bench/*_bench.cpp; do programs+=("$(basename "$f" .cpp)"); done
  programs+=(startup)
fi
targets=()
for p in "${programs[@]}"; do
  if [ "$p" = startup ]; then
    targets+=(configurator startup_probe)
  else
    [ -f "$root/bench/$p.cpp" ] || { echo "no bench/$p.cpp" >&2; exit 2; }
    targets+=("$p")
  fi
done

if [ -z "${BENCH_TABLE_ONLY:-}" ]; then
  # The decoder's peer is built from libmbus's sources when they can be had.
  "$root/scripts/fetch-libmbus.sh" >/dev/null 2>&1 || echo "libmbus's sources could not be had: the decoder runs without its peer" >&2

  if [ -z "${BENCH_BUILD:-}" ]; then
    cmake -S "$root" --preset bench >/dev/null
  fi
  cmake --build "$build" -j "$(build_jobs)" --target "${targets[@]}" >&2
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
  local pinning="${pin[*]:-unpinned}"
  [ -n "${BENCH_CPUS:-}" ] && pinning="each program pinned by taskset to a free core of $BENCH_CPUS, side by side"
  python3 - "$root" "$runs" "$build/figures.md" "$pinning" "$repetitions" "$program_runs" "$show" "$@" <<'PYTHON'
import json, os, re, sys

root, runs, out, pinning, repetitions, program_runs, show = sys.argv[1:8]
programs = sys.argv[8:]
program_runs = int(program_runs)
# A declaration is one whole line; any other line that names a pair is
# reported, so that no declared pair silently stays out of the table.
PAIR = re.compile(r'^\s*//\s*pair:\s*(\S+)\s+vs\s+(\S+)((?:\s+goal\s*(?:<=|>=)\s*[0-9]*\.?[0-9]+)?'
                  r'(?:\s+cpu-goal\s*<=\s*[0-9]*\.?[0-9]+)?(?:\s+higher-is-better)?(?:\s+counter\s+\w+)?)\s*$')
MENTION = re.compile(r'//.*\bpair:')
GOAL = re.compile(r'(?<!cpu-)goal\s*(<=|>=)\s*([0-9]*\.?[0-9]+)')
CPU_GOAL = re.compile(r'cpu-goal\s*<=\s*([0-9]*\.?[0-9]+)')
COUNTER = re.compile(r'counter\s+(\w+)')
# What Google Benchmark appends to a name for settings made in the program.
SETTING = re.compile(r'^(iterations:\d+|repeats:\d+|min_time:[0-9.]+s?|min_warmup_time:[0-9.]+s?|'
                     r'manual_time|real_time|process_time|threads:\d+)$')
TO_NS = {'ns': 1.0, 'us': 1e3, 'ms': 1e6, 's': 1e9}

def pairs_of(program):
    found = []
    with open(os.path.join(root, 'bench', program + '.cpp'), encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            m = PAIR.match(line)
            if not m:
                if MENTION.search(line):
                    unreadable.append('bench/%s.cpp:%d: %s' % (program, number, line.strip()))
                continue
            rest = m.group(3)
            goal = GOAL.search(rest)
            cpu_goal = CPU_GOAL.search(rest)
            counter = COUNTER.search(rest)
            found.append({'ours': m.group(1), 'peer': m.group(2),
                          'higher': 'higher-is-better' in rest,
                          'counter': counter.group(1) if counter else None,
                          'goal': (goal.group(1), float(goal.group(2))) if goal else None,
                          'cpu_goal': float(cpu_goal.group(1)) if cpu_goal else None})
    return found

def matches(run_name, wanted):
    if run_name == wanted:
        return True
    if not run_name.startswith(wanted + '/'):
        return False
    return all(SETTING.match(part) for part in run_name[len(wanted) + 1:].split('/'))

def timed_by_hand(runs_of_program, wanted):
    return any('manual_time' in run.get('run_name', run['name']).split('/') for run in runs_of_program
               if matches(run.get('run_name', run['name']), wanted))

def samples(runs_of_program, wanted, higher, clock='real_time', counter=None):
    values = []
    for run in runs_of_program:
        if run.get('run_type', 'iteration') != 'iteration' or run.get('error_occurred'):
            continue
        if not matches(run.get('run_name', run['name']), wanted):
            continue
        if counter:
            if isinstance(run.get(counter), (int, float)):
                values.append(float(run[counter]))
        elif higher:
            rate = next((v for k, v in run.items() if k.endswith('/s') and isinstance(v, (int, float))), None)
            if rate is not None:
                values.append(float(rate))
        elif clock == 'cpu_seconds':
            if isinstance(run.get(clock), (int, float)):
                values.append(float(run[clock]) * 1e9)
        else:
            values.append(float(run[clock]) * TO_NS.get(run.get('time_unit', 'ns'), 1.0))
    return values

# A side's CPU time per iteration: the timed step's own (the counter
# cpu_seconds) when it is timed by hand, else Google Benchmark's.
def cpu_samples(runs_of_program, wanted):
    clock = 'cpu_seconds' if timed_by_hand(runs_of_program, wanted) else 'cpu_time'
    return samples(runs_of_program, wanted, False, clock)

def errors(runs_of_program, wanted):
    return [run.get('error_message', '') for run in runs_of_program
            if run.get('error_occurred') and matches(run.get('run_name', run['name']), wanted)]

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

def mean(values):
    return sum(values) / len(values)

def ratio_text(ratios):
    return '%.2f (%.2f-%.2f)' % (mean(ratios), min(ratios), max(ratios))

def median(values):
    values = sorted(values)
    return values[len(values) // 2]

def startup_rows():
    found = []
    for i in range(1, program_runs + 1):
        status_file = os.path.join(runs, 'startup.%d.status' % i)
        status = open(status_file).read().strip() if os.path.exists(status_file) else '?'
        if status != '0':
            failed.append('startup run %d (%s)' % (i, 'timed out' if status == '124' else 'status ' + status))
        try:
            with open(os.path.join(runs, 'startup.%d.json' % i), encoding='utf-8') as f:
                found.append(json.load(f))
        except (OSError, ValueError):
            pass
    base = {'program': 'startup', 'runs': str(len(found)), 'cpu': ''}
    if not found:
        return [dict(base, pair='configurator vs stock Qt start window', ours='not run', peer='not run',
                     ratio='', runs='', goal='', met='')]
    def ratio_row(pair, ours_key, peer_key, per_run, goal, unit):
        ratios = [per_run(r[ours_key], r[peer_key]) for r in found]
        ours = [v for r in found for v in r[ours_key]]
        peer = [v for r in found for v in r[peer_key]]
        return dict(base, pair=pair, ours='%.1f %s' % (median(ours), unit), peer='%.1f %s' % (median(peer), unit),
                    ratio=ratio_text(ratios), goal='<= %g' % goal, met='yes' if max(ratios) <= goal else 'no')
    per_round = lambda o, p: [a / b for a, b in zip(o, p) if b > 0]
    rows = [
        ratio_row('first content frame, median round: configurator vs stock Qt start window', 'ours_content_ms',
                  'peer_content_ms', lambda o, p: median(per_round(o, p)), 1.0, 'ms'),
        ratio_row('peak memory: configurator vs stock Qt start window', 'ours_peak_mb', 'peer_peak_mb',
                  lambda o, p: median(o) / median(p), 1.05, 'MB'),
    ]
    # A single round's ratio follows the machine's noise, not the program:
    # each run's rounds are shown as their median and spread, with no goal.
    spreads = []
    for r in found:
        each = per_round(r['ours_content_ms'], r['peer_content_ms'])
        if each:
            spreads.append('%.2f (%.2f-%.2f)' % (median(each), min(each), max(each)))
    rows.append(dict(base, pair='first content frame, each run\'s rounds: median ratio (spread)', ours='', peer='',
                     ratio='; '.join(spreads), goal='', met=''))
    # Content painted after the map: each round's ratio to the stock
    # window, which maps and paints the same content, so that a machine
    # under load slows both alike.
    rows.append(ratio_row('content painted after the map, median round: configurator vs stock Qt start window',
                          'ours_after_map_ms', 'peer_after_map_ms', lambda o, p: median(per_round(o, p)), 1.1, 'ms'))
    return rows

rows, silent, failed, unreadable, unmeasured = [], [], [], [], []
for program in programs:
    if program == 'startup':
        rows += startup_rows()
        continue
    declared = pairs_of(program)
    results = []
    for i in range(1, program_runs + 1):
        status_file = os.path.join(runs, '%s.%d.status' % (program, i))
        status = open(status_file).read().strip() if os.path.exists(status_file) else '?'
        if status != '0':
            failed.append('%s run %d (%s)' % (program, i, 'timed out' if status == '124' else 'status ' + status))
        try:
            with open(os.path.join(runs, '%s.%d.json' % (program, i)), encoding='utf-8') as f:
                results.append(json.load(f).get('benchmarks', []))
        except (OSError, ValueError):
            if status == '0':
                failed.append('%s run %d (no figures)' % (program, i))
            continue
        stopped = sorted({'%s: %s' % (run.get('run_name', run['name']), run.get('error_message', ''))
                          for run in results[-1] if run.get('error_occurred')})
        if stopped:
            failed.append('%s run %d (%s)' % (program, i, '; '.join(stopped)))
    if any(f.startswith(program + ' run ') for f in failed):
        rows.append({'program': program, 'pair': 'the program', 'ours': 'failed', 'peer': '', 'ratio': '',
                     'runs': '', 'goal': '', 'met': 'no', 'cpu': ''})
    if not declared:
        silent.append(program)
        continue
    for pair in declared:
        row = {'program': program, 'pair': '%s vs %s%s' % (pair['ours'], pair['peer'],
                                                           ', ' + pair['counter'] if pair['counter'] else '')}
        goal = pair['goal']
        cpu_goal = pair['cpu_goal']
        row['goal'] = '; '.join(([('%s %g' % goal)] if goal else []) + (['CPU <= %g' % cpu_goal] if cpu_goal else []))
        ours_all, peer_all, ratios, cpu_ratios, refused = [], [], [], [], []
        for benchmarks in results:
            ours = samples(benchmarks, pair['ours'], pair['higher'], counter=pair['counter'])
            peer = samples(benchmarks, pair['peer'], pair['higher'], counter=pair['counter'])
            refused += errors(benchmarks, pair['ours']) + errors(benchmarks, pair['peer'])
            if not ours or not peer or mean(peer) <= 0:
                continue
            ours_all += ours
            peer_all += peer
            ratios.append(mean(ours) / mean(peer))
            if not pair['higher'] and not pair['counter']:
                ours_cpu = cpu_samples(benchmarks, pair['ours'])
                peer_cpu = cpu_samples(benchmarks, pair['peer'])
                if ours_cpu and peer_cpu and mean(peer_cpu) > 0:
                    cpu_ratios.append(mean(ours_cpu) / mean(peer_cpu))
        if refused:
            # A side whose check failed did other work than its partner.
            row.update(ours='check failed', peer='; '.join(sorted(set(refused))), ratio='', runs='', cpu='',
                       met='no' if row['goal'] else '')
            rows.append(row)
            continue
        if not ratios:
            # A goal that could not be measured is not met: a missing peer
            # must not pass for one that keeps up.
            row.update(ours='not run', peer='not run', ratio='', runs='', cpu='', met='no' if row['goal'] else '')
            if row['goal']:
                unmeasured.append('%s: %s' % (program, row['pair']))
            rows.append(row)
            continue
        fmt = rate_text if pair['higher'] else time_text
        if pair['counter']:
            fmt = lambda value, name=pair['counter']: '%.4g %s' % (value, name)
        row['ours'] = fmt(mean(ours_all))
        row['peer'] = fmt(mean(peer_all))
        row['ratio'] = ratio_text(ratios)
        row['runs'] = str(len(ratios))
        row['cpu'] = ratio_text(cpu_ratios) if cpu_ratios else ''
        met = []
        if goal:
            op, value = goal
            met.append(max(ratios) <= value if op == '<=' else min(ratios) >= value)
        if cpu_goal:
            # Every run must have its CPU figure, or the goal is not met.
            met.append(len(cpu_ratios) == len(ratios) and max(cpu_ratios) <= cpu_goal)
        row['met'] = ('yes' if all(met) else 'no') if met else ''
        rows.append(row)

head = ['program', 'pair (ours vs peer)', 'ours', 'peer', 'ratio mean (range over runs)', 'runs', 'goal',
        'met in every run', 'CPU-time ratio (range)']
keys = ['program', 'pair', 'ours', 'peer', 'ratio', 'runs', 'goal', 'met', 'cpu']
lines = ['| ' + ' | '.join(head) + ' |', '|' + '---|' * len(head)]
for row in rows:
    lines.append('| ' + ' | '.join(row[k].replace('|', '\\|') for k in keys) + ' |')
notes = ['', 'Release build, %s; each program run %d times, %s repetitions each, interleaved at random within a run. '
         'A run\'s ratio is ours/peer of the mean real time per iteration (of the rate for higher-is-better pairs, '
         'marked by a goal with >=); the range is over the runs, and a goal is met only when every run meets it. '
         'The last column gives the same of CPU time, which other work on the core does not stretch; for pairs '
         'timed by hand (manual_time) the CPU time of the timed step alone. A goal marked CPU holds that column.'
         % (pinning, program_runs, repetitions)]
if failed:
    notes.append('Runs that did not end cleanly: ' + ', '.join(failed) + '.')
if unmeasured:
    notes.append('Pairs with a goal that did not run (their goal counts as missed): ' + ', '.join(unmeasured) + '.')
if silent:
    notes.append('Programs that declare no pair: ' + ', '.join(silent) + '.')
if unreadable:
    notes.append('Pair lines that could not be read (a declaration is one line, '
                 '"// pair: <ours> vs <peer> [goal <= N] [cpu-goal <= N] [higher-is-better] [counter NAME]"): '
                 + '; '.join(unreadable) + '.')
    if show == '1':
        sys.stderr.write('bench.sh: unreadable pair lines:\n' + ''.join('  %s\n' % u for u in unreadable))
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

# The start-up pair's display: an Xvfb of its own, started with the first
# run and ended with the script.
display="${BENCH_DISPLAY:-:95}"
display_pin=()
if [ ${#pin[@]} -gt 0 ]; then
  display_cpu="${BENCH_DISPLAY_CPU:-$((cpu > 0 ? cpu - 1 : cpu + 1))}"
  taskset -c "$display_cpu" true 2>/dev/null && display_pin=(taskset -c "$display_cpu")
fi
xvfb_pid=""
start_display() {
  [ -n "$xvfb_pid" ] && return 0
  "${display_pin[@]}" Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null' EXIT
  for _ in $(seq 50); do
    DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb on $display did not start" >&2
  return 1
}

run_program() { # program run pinning...
  local p="$1" i="$2" status=0
  shift 2
  rm -f "$runs/$p.$i.json" "$runs/$p.$i.status"
  echo "== $p, run $i of $program_runs${1:+ on core ${*: -1}}" >&2
  if [ "$p" = startup ]; then
    [ -n "$xvfb_pid" ] || status=1
    # The measured processes go on the run's core, the probe beside the
    # display's server.
    local core=() prober=("${display_pin[@]}")
    [ $# -gt 0 ] && core=(--cpu "${*: -1}")
    [ ${#prober[@]} -gt 0 ] || prober=("$@")
    [ "$status" -eq 0 ] && { DISPLAY="$display" QT_QPA_PLATFORM=xcb timeout "$limit" "${prober[@]}" "$build/tools/startup-probe/startup_probe" \
        --runs "${BENCH_STARTUP_ROUNDS:-15}" --launches "${BENCH_STARTUP_LAUNCHES:-3}" "${core[@]}" --peer start \
        --json "$runs/$p.$i.json" "$build/configurator" \
        >"$runs/$p.$i.log" 2>&1 || status=$?; }
    echo "$status" >"$runs/$p.$i.status"
    [ "$status" -eq 0 ] || echo "   $p ended with status $status (see $runs/$p.$i.log)" >&2
    return 0
  fi
  timeout "$limit" "$@" "$build/bench/$p" --benchmark_repetitions="$repetitions" \
      --benchmark_enable_random_interleaving=true \
      --benchmark_out="$runs/$p.$i.json" --benchmark_out_format=json >"$runs/$p.$i.log" 2>&1 || status=$?
  echo "$status" >"$runs/$p.$i.status"
  [ "$status" -eq 0 ] || echo "   $p ended with status $status (see $runs/$p.$i.log)" >&2
}

if [[ " ${programs[*]} " == *" startup "* ]]; then
  start_display || true
fi

# The runs of the whole set one after the other, so that a run's figures
# and the next one's of the same program lie minutes apart.
if [ -z "${BENCH_CPUS:-}" ]; then
  for ((i = 1; i <= program_runs; ++i)); do
    for p in "${programs[@]}"; do
      run_program "$p" "$i" "${pin[@]}"
      [ "$i" -eq 1 ] && done_programs+=("$p")
      table 0 "${done_programs[@]}"
    done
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
for ((i = 1; i <= program_runs; ++i)); do
  for p in "${programs[@]}"; do
    while [ "${#free[@]}" -eq 0 ]; do
      finished=""
      wait -n -p finished || true
      # The display's server is a child too: only a program frees a core.
      [ -n "$finished" ] && [ -n "${core_of[$finished]+set}" ] || continue
      free+=("${core_of[$finished]}")
      unset "core_of[$finished]"
    done
    run_program "$p" "$i" taskset -c "${free[0]}" &
    core_of[$!]="${free[0]}"
    free=("${free[@]:1}")
  done
done
for pid in "${!core_of[@]}"; do wait "$pid" || true; done
table 1 "${programs[@]}"
