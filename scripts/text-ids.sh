#!/usr/bin/env bash
# Writes app/TextIds.h, the names of the language texts, from the TEXT lines
# of app/BuiltinTexts.cpp. With --check it writes nothing and fails, showing
# the difference, when the header is not what it would write.
#
#   scripts/text-ids.sh [--check] [texts.cpp header.h]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
texts="${1:-$root/app/BuiltinTexts.cpp}"
header="${2:-$root/app/TextIds.h}"

enumerators() {
  awk '
    /^[ \t]*TEXT\(/ {
      line = $0
      sub(/^[ \t]*TEXT\([ \t]*/, "", line)
      split(line, part, ",")
      number = part[1]; name = part[2]
      gsub(/[ \t]/, "", number); gsub(/[ \t]/, "", name)
      if (number !~ /^[0-9]+$/ || name !~ /^[A-Z][A-Za-z0-9]*$/) {
        print FILENAME ":" FNR ": a TEXT line starts with its number and a PascalCase name" > "/dev/stderr"
        failed = 1
        exit 1
      }
      printf "    %s = %s,\n", name, number
      ++count
    }
    END {
      if (!failed && count == 0) {
        print FILENAME ": no TEXT line" > "/dev/stderr"
        exit 1
      }
    }' "$texts"
}

generate() {
  local body
  body="$(enumerators)"
  cat <<'EOF'
#pragma once
// Written by scripts/text-ids.sh from the TEXT lines of app/BuiltinTexts.cpp:
// add or rename a text there and run the script again.

namespace app {

// The language table's texts by name. The value is the text's number, the
// one the language files (.lng) give it.
enum class TextId : int {
EOF
  printf '%s\n' "$body"
  cat <<'EOF'
};

} // namespace app
EOF
}

written="$(mktemp)"
trap 'rm -f "$written"' EXIT
generate >"$written"
if [ "$check" = 1 ]; then
  if ! diff -u "$header" "$written" >&2; then
    echo "$header does not name the texts of $texts: run scripts/text-ids.sh" >&2
    exit 1
  fi
elif ! cmp -s "$written" "$header"; then
  # Written only when it changes, so that what includes it is not rebuilt.
  cp "$written" "$header"
fi
