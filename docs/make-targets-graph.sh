#!/usr/bin/env bash
# Draws docs/targets.svg from CMake's own graph of the targets, or, with
# --check, says whether the committed picture still shows that graph.
#
#   docs/make-targets-graph.sh           draw it again (needs graphviz's dot)
#   docs/make-targets-graph.sh --check   compare only (needs no graphviz)
#
# The picture carries the list it was drawn from (one line per target and per
# link, in a comment at its top), so the check compares lists, never pixels:
# it configures the tree in a scratch folder, lists CMake's graph the same way
# and names every line the two lists do not share. What the graph leaves out
# (Qt, the system's libraries, tests, benchmarks, tools) is set in
# docs/CMakeGraphVizOptions.cmake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
svg="$root/docs/targets.svg"

mode=draw
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# CMake reads the options from the build folder it writes the graph for.
mkdir -p "$work/build"
cp "$root/docs/CMakeGraphVizOptions.cmake" "$work/build/"
if ! cmake -S "$root" -B "$work/build" -G Ninja -DCONFIGURATOR_TESTS=OFF -DCONFIGURATOR_BENCH=OFF \
      --graphviz="$work/targets.dot" > "$work/configure.log" 2>&1; then
  cat "$work/configure.log" >&2
  echo "$0: the tree does not configure, so there is no graph to draw or compare" >&2
  exit 1
fi

# One line per target ("target NAME KIND") and per link ("link FROM -> TO
# public|private|interface"), sorted, from CMake's dot file; the legend's
# nodes are CMake's own and left out.
list_graph() {
  awk '
    /legendNode/ { next }
    /^ *"node[0-9]+" \[ label = / {
      match($0, /"node[0-9]+"/); id = substr($0, RSTART + 1, RLENGTH - 2)
      match($0, /label = "[^"]*"/); name = substr($0, RSTART + 9, RLENGTH - 10)
      match($0, /shape = [a-z]+/); shape = substr($0, RSTART + 8, RLENGTH - 8)
      kind = "unknown"
      if (shape == "egg") kind = "executable"
      else if (shape == "octagon") kind = "static"
      else if (shape == "doubleoctagon") kind = "shared"
      else if (shape == "tripleoctagon") kind = "module"
      else if (shape == "pentagon") kind = "interface"
      else if (shape == "hexagon") kind = "object"
      else if (shape == "box") kind = "custom"
      names[id] = name
      print "target " name " " kind
      next
    }
    /^ *"node[0-9]+" -> "node[0-9]+"/ {
      split($0, f, "\"")
      style = "public"
      if ($0 ~ /style = dotted/) style = "private"
      else if ($0 ~ /style = dashed/) style = "interface"
      edges[++n] = f[2] " " f[4] " " style
    }
    END {
      for (i = 1; i <= n; i++) {
        split(edges[i], e, " ")
        print "link " names[e[1]] " -> " names[e[2]] " " e[3]
      }
    }' "$1" | LC_ALL=C sort -u
}

# The list a picture was drawn from, as its comment holds it.
list_of_picture() {
  awk '/^<!-- targets-graph/ { inside = 1; next }
       inside && /^-->/ { exit }
       inside && NF { print }' "$1" | LC_ALL=C sort -u
}

list_graph "$work/targets.dot" > "$work/cmake.list"

if [ "$mode" = check ]; then
  if [ ! -f "$svg" ]; then
    echo "$0: $svg is missing; draw it with $0" >&2
    exit 1
  fi
  list_of_picture "$svg" > "$work/picture.list"
  if [ ! -s "$work/picture.list" ]; then
    echo "$0: $svg carries no list of targets; draw it again with $0" >&2
    exit 1
  fi
  if cmp -s "$work/picture.list" "$work/cmake.list"; then
    exit 0
  fi
  {
    echo "docs/targets.svg no longer shows CMake's graph of the targets:"
    LC_ALL=C comm -13 "$work/picture.list" "$work/cmake.list" | sed 's/^/  only in CMake:   /'
    LC_ALL=C comm -23 "$work/picture.list" "$work/cmake.list" | sed 's/^/  only in picture: /'
    echo "Draw it again with docs/make-targets-graph.sh (needs graphviz) and commit it."
  } >&2
  exit 1
fi

if ! command -v dot > /dev/null; then
  echo "$0: drawing needs graphviz's dot (apt-get install graphviz); --check does not" >&2
  exit 1
fi

# Our own drawing of the list: the program at the bottom, the platform layer
# at the top, one look per kind of target, a private link dotted.
{
  cat <<'EOF'
digraph targets {
  graph [rankdir=BT, fontname="DejaVu Sans", fontsize=11, nodesep=0.25, ranksep=0.7,
         labelloc=b, labeljust=l,
         label="An arrow points from a target to one it links; dotted: only its sources include it. Box: library; rounded: program; double border: module loaded at run time."];
  node  [fontname="DejaVu Sans", fontsize=11, shape=box, style=filled, fillcolor="#eef3fb", color="#4a6a9a", margin="0.12,0.04"];
  edge  [color="#5a6a8099", penwidth=0.8, arrowsize=0.6];
EOF
  awk '
    $1 == "target" {
      look = ""
      if ($3 == "executable") look = " [style=\"filled,rounded\", fillcolor=\"#fdf1dc\", color=\"#9a6a2a\"]"
      else if ($3 == "module" || $3 == "shared") look = " [peripheries=2, fillcolor=\"#eaf6ea\", color=\"#3f7a3f\"]"
      else if ($3 == "interface") look = " [style=\"filled,dashed\"]"
      printf "  \"%s\"%s;\n", $2, look
    }
    $1 == "link" {
      look = ""
      if ($5 == "private") look = " [style=dotted]"
      else if ($5 == "interface") look = " [style=dashed]"
      printf "  \"%s\" -> \"%s\"%s;\n", $2, $4, look
    }' "$work/cmake.list"
  echo "}"
} > "$work/targets.gv"

dot -Tsvg -o "$work/targets.svg" "$work/targets.gv"
{
  head -n 1 "$work/targets.svg"
  echo "<!-- targets-graph: the targets and links this picture shows, one a line (docs/make-targets-graph.sh compares them with CMake's graph)"
  cat "$work/cmake.list"
  echo "-->"
  tail -n +2 "$work/targets.svg"
} > "$svg"
echo "Drew $svg: $(grep -c '^target ' "$work/cmake.list") targets, $(grep -c '^link ' "$work/cmake.list") links"
