#!/usr/bin/env bash
# Writes app/startup-order.txt: the functions of the configurator that its
# start runs (the main window made, shown and painted, and a few seconds of
# its event loop), which the release link places together at the front of
# the program's code. Runs the release build's program (build/bench) under
# valgrind's callgrind on the X display in DISPLAY (an Xvfb will do).
# Run it again when the start's code has changed much; names that are gone
# are passed over by the link, new ones are merely not placed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export root
. "$root/scripts/build-env.sh"
build="$root/build/bench"
[ -n "${DISPLAY:-}" ] || { echo "startup-order.sh: no DISPLAY" >&2; exit 2; }

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONFIGURATOR_BENCH=ON \
      -DCONFIGURATOR_TESTS=OFF -DCONVERTER_TYPE=1 >/dev/null
cmake --build "$build" -j "$(build_jobs)" --target configurator >&2

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=xcb timeout -s INT 30 valgrind --tool=callgrind --demangle=no \
    --callgrind-out-file="$out/start.cg" "$build/configurator" >/dev/null 2>&1 || true

python3 - "$out/start.cg" "$root/app/startup-order.txt" <<'PYTHON'
import re, sys
source, target = sys.argv[1:3]
names, objects, taken, current = {}, {}, set(), None
definition = re.compile(r'^(ob|cob|fn|cfn)=\((\d+)\)(?: (.*))?$')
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
if not taken:
    sys.exit('startup-order.sh: the run listed no function of the program')
with open(target, 'w', encoding='utf-8') as f:
    f.write('\n'.join(sorted(taken)) + '\n')
print('%d functions in %s' % (len(taken), target))
PYTHON
