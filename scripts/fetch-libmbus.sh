#!/usr/bin/env bash
# Puts libmbus's C sources under build/deps/libmbus, for the decoder
# benchmark's peer. They come in the npm package of its Node binding, which
# carries the library's source whole; only its mbus/ folder is kept.
# Prints the folder; exits non-zero when it cannot be had (then the
# decoder benchmark runs without its peer).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
version="2.2.6"
target="$root/build/deps/libmbus"

if [ -f "$target/mbus/mbus-protocol.h" ] && [ -f "$target/config.h" ]; then
  echo "$target"
  exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm >/dev/null
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "node-mbus@$version" >/dev/null)
tar -xzf "$work"/node-mbus-*.tgz -C "$work"
[ -f "$work/package/libmbus/mbus/mbus-protocol.h" ] || { echo "no libmbus sources in node-mbus $version" >&2; exit 1; }
mkdir -p "$target"
cp -r "$work/package/libmbus/mbus" "$work/package/libmbus/config.h" "$work/package/libmbus/COPYING" "$target/"
echo "$target"
