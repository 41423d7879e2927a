#!/usr/bin/env bash
# Sets up, builds (sanitized) and runs the whole test suite. Extra arguments go to ctest
# (for example -L unit, or -R Lifecycle).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
mkdir -p "$root/build"
"$root/scripts/build.sh" asan
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Render tests draw offscreen through Mesa; no X server is needed.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cd "$root/build/asan"
ctest --output-on-failure -j "$(nproc)" "$@"
