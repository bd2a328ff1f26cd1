#!/usr/bin/env bash
# Installs what is missing, builds the configurator for one converter type
# (CONVERTER_TYPE, 1 when none is asked) and starts it from that type's own
# folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
type="${CONVERTER_TYPE:-1}"
"$root/scripts/install-deps.sh"
. "$root/scripts/build-env.sh"
build="$root/build/release"
# The type is passed every time: the cache would otherwise keep the last one.
# The first configure is shown; later ones only when they fail.
configure=(cmake -S "$root" --preset release -DCONVERTER_TYPE="$type")
if [ -f "$build/CMakeCache.txt" ]; then
  "${configure[@]}" >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
else
  "${configure[@]}"
fi
# The program, its HTTP module and the simulated converter
# (build/release/tools/sim-converter/sim_converter --help). Only the first
# build is announced: a dry run cannot tell a later one from no work, since
# it stops at the check of the source lists that every build makes first,
# and a later build shows what it builds (or "no work to do") itself.
targets=(configurator configurator_http sim_converter)
if [ ! -x "$build/configurator" ]; then
  echo "Building the configurator with $(build_jobs) jobs (the first build takes a while; later ones only what changed)"
fi
cmake --build "$build" --target "${targets[@]}" -j "$(build_jobs)"

# The program keeps its configurations (PROJECTS), settings (Rostavelin.xml),
# firmware images (MASTER) and language files beside itself: one folder per
# type, outside build/, so types never mix and a clean build loses nothing.
home="${CONFIGURATOR_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/configurator}/type-$type"
mkdir -p "$home"
# Copied beside and renamed over, so that a copy still running keeps its file.
# The HTTP client's module and the .xls reader's helper go beside it: the
# program finds them there.
for built in configurator libconfigurator_http.so controls/grid/model/core/office/xlscells/xls_cells; do
  f="$(basename "$built")"
  cp "$build/$built" "$home/.$f.new"
  mv -f "$home/.$f.new" "$home/$f"
done
exec "$home/configurator" "$@"
