#!/usr/bin/env bash
# Drags between programs under Xvfb with real mouse events (XDND): cells
# dragged from the grid demo into another program's window, and a text and
# a file dragged from that program onto the grid. Each step checks what the
# receiving program printed; screenshots land in the output folder.
#   tools/grid-demo/xdnd-check.sh BUILD_DIR [DISPLAY] [OUT_DIR]
# Needs Xvfb, xdotool and ImageMagick's import. Exits non-zero on the first
# drag whose content did not arrive: the receiving program prints what it
# got, and each step looks for the content, not only for the drop.
set -euo pipefail
build=${1:?usage: xdnd-check.sh BUILD_DIR [DISPLAY] [OUT_DIR]}
display=${2:-:37}
out=${3:-$(mktemp -d)}
mkdir -p "$out"
export DISPLAY=$display
unset QT_QPA_PLATFORM

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp &
    pids+=($!)
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
fi

demo=$build/tools/grid-demo/grid_demo
peer=$build/tools/grid-demo/xdnd_peer

# A slow drag: press, move in steps so that both programs see the motion,
# release.
drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4
    xdotool mousemove "$x1" "$y1"; sleep 0.3
    xdotool mousedown 1; sleep 0.3
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $((x1 + (x2 - x1) * i / 10)) $((y1 + (y2 - y1) * i / 10))
        sleep 0.15
    done
    sleep 0.5
    xdotool mouseup 1
    sleep 1
}

# Waits up to 10 s for a line in a log.
expect() {
    local log=$1 pattern=$2
    for _ in $(seq 100); do grep -q -- "$pattern" "$log" && { echo "ok: $pattern"; return 0; }; sleep 0.1; done
    echo "FAILED: no \"$pattern\" in $log:"; cat "$log"
    import -window root "$out/failed.png" || true
    exit 1
}

start() { # log, program and arguments
    local log=$1; shift
    "$@" >"$log" 2>&1 &
    pids+=($!)
}

window() { xdotool search --sync --onlyvisible --name "$1" | head -1; }

# 1. Cells of the grid into the other program.
start "$out/grid.log" "$demo" --exchange
start "$out/peer.log" "$peer"
gw=$(window '^String grid$')
pw=$(window '^xdnd peer$')
xdotool windowmove "$gw" 0 0
xdotool windowmove "$pw" 900 100
sleep 1
import -window root "$out/start.png"
# The demo's columns 1 and 2 span x 111-332, its rows are 23 pixels high:
# select cells (1,2)..(2,3) with a click and a shift-click, then drag the
# selection out by a cell inside it.
read -r gx gy < <(xdotool getwindowgeometry "$gw" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
xdotool mousemove $((gx + 150)) $((gy + 57)) click 1; sleep 0.3
xdotool keydown shift mousemove $((gx + 260)) $((gy + 80)) click 1 keyup shift; sleep 0.3
import -window root "$out/selected.png"
drag $((gx + 150)) $((gy + 80)) 1000 200
expect "$out/peer.log" "peer got text: [^ (]"
import -window root "$out/cells-dropped.png"
kill "${pids[-1]}"; unset 'pids[-1]'

# 2. A text from the other program onto the grid.
start "$out/peer-text.log" "$peer" --offer-text $'dropped\ttext'
pw=$(window '^xdnd peer$')
xdotool windowmove "$pw" 900 100; sleep 1
drag 1000 200 $((gx + 220)) $((gy + 150))
expect "$out/grid.log" "dropped [0-9,-]*: dropped|text"
expect "$out/peer-text.log" "peer drag ended, action 1"
import -window root "$out/text-dropped.png"
kill "${pids[-1]}"; unset 'pids[-1]'

# 3. A file from the other program onto the grid: the grid loads it.
printf 'a,b\nfrom,file\n' > "$out/dropped.csv"
start "$out/peer-file.log" "$peer" --offer-file "$out/dropped.csv"
pw=$(window '^xdnd peer$')
xdotool windowmove "$pw" 900 100; sleep 1
drag 1000 200 $((gx + 220)) $((gy + 150))
expect "$out/grid.log" "dropped file $out/dropped.csv"
import -window root "$out/file-dropped.png"
echo "all drags arrived; logs and screenshots in $out"
