#!/usr/bin/env bash
# Configures and builds one flavour: "release" (the game) or "asan" (the tests, sanitized).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
shift || true

# A fresh clone in another folder still hits the cache.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/velocitra-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}

case "$flavour" in
  release) opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELOCITRA_SANITIZE=OFF -DVELOCITRA_TESTS=OFF) ;;
  asan)    opts=(-DCMAKE_BUILD_TYPE=Debug -DVELOCITRA_SANITIZE=ON -DVELOCITRA_WERROR=ON -DVELOCITRA_BENCH=OFF) ;;
  *) echo "build: unknown flavour $flavour (release or asan)"; exit 2 ;;
esac

dir="$root/build/$flavour"
mkdir -p "$root/build"
cmake -S "$root" -B "$dir" -G Ninja "${opts[@]}" "$@" > "$dir.configure.log" 2>&1 || { mkdir -p "$root/build"; cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j "$(nproc)"
