#!/usr/bin/env bash
# Writes app/startup-order.txt: the functions of the configurator that its
# start runs (the main window made, shown and painted, and a few seconds of
# its event loop), which the release link places together at the front of
# the program's code. Runs each named release build's program (folders
# configured already; default build/bench, configured as scripts/bench.sh
# does) under valgrind's callgrind on the X display in DISPLAY (an Xvfb will
# do), and writes the functions of all the runs together: name a unity build
# and a plain one, since their static initialisers are named after different
# files. Run it again whenever the start's code has changed: names that are
# gone are passed over by the link, and a function the start runs that is
# not in the list lies elsewhere in the code, each such one mapping pages of
# its own (a list behind the code costs the first window megabytes).
# Each run is stopped after STARTUP_ORDER_SECONDS (default 30); a run
# stopped before the start made its dialogs (a loaded machine, valgrind
# being slow) fails the script rather than leave a list that misses the
# start's end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export root
. "$root/scripts/build-env.sh"
[ -n "${DISPLAY:-}" ] || { echo "startup-order.sh: no DISPLAY" >&2; exit 2; }

builds=("$@")
if [ ${#builds[@]} -eq 0 ]; then
  builds=("$root/build/bench")
  cmake -S "$root" --preset bench >/dev/null
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
runs=()
for build in "${builds[@]}"; do
  [ -f "$build/CMakeCache.txt" ] || { echo "startup-order.sh: $build is no configured build folder" >&2; exit 2; }
  cmake --build "$build" -j "$(build_jobs)" --target configurator >&2
  run="$out/start.${#runs[@]}.cg"
  QT_QPA_PLATFORM=xcb timeout -s INT "${STARTUP_ORDER_SECONDS:-30}" valgrind --tool=callgrind --demangle=no \
      --callgrind-out-file="$run" "$build/configurator" >/dev/null 2>&1 || true
  runs+=("$run")
done

python3 - "$root/app/startup-order.txt" "${runs[@]}" <<'PYTHON'
import re, sys
target, sources = sys.argv[1], sys.argv[2:]
taken = set()
definition = re.compile(r'^(ob|cob|fn|cfn)=\((\d+)\)(?: (.*))?$')
for source in sources:
    names, objects, current, found = {}, {}, None, 0
    for line in open(source, encoding='utf-8', errors='replace'):
        m = definition.match(line.rstrip('\n'))
        if not m:
            continue
        kind, key, name = m.groups()
        if kind in ('ob', 'cob'):
            if name:
                objects[key] = name
            if kind == 'ob':
                current = objects.get(key)
        else:
            if name:
                names[key] = name
            name = names.get(key)
            if kind == 'fn' and current and current.endswith('/configurator') and name \
                    and not name.startswith('0x') and not name.startswith('('):
                taken.add(name)
                found += 1
    if not found:
        sys.exit('startup-order.sh: the run of %s listed no function of the program' % source)
    # The dialogs are made once the first frame is on the screen: the last
    # step of the start.
    if not any(n.startswith('_ZN3app13createDialogs') for n in names.values()):
        sys.exit('startup-order.sh: the run of %s stopped before the start made its dialogs; '
                 'give it more time (STARTUP_ORDER_SECONDS)' % source)
with open(target, 'w', encoding='utf-8') as f:
    f.write('\n'.join(sorted(taken)) + '\n')
print('%d functions in %s' % (len(taken), target))
PYTHON
