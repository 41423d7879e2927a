#!/usr/bin/env bash
# Sets up, builds (sanitized) and runs the whole test suite. Extra arguments go to ctest
# (for example -L unit, or -R Lifecycle).
# Without arguments every test program then runs once more as a whole, its cases in a
# shuffled order, so a case that leaves state behind for another fails; the seed is printed
# and VELOCITRA_SHUFFLE_SEED=N repeats an order.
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
[ $# -eq 0 ] || exit 0

# CTest gives every case a process of its own; here each program runs whole, all programs
# side by side, with the environment CTest gives their cases.
seed=${VELOCITRA_SHUFFLE_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}
out="$root/build/asan/shuffled"
rm -rf "$out"
mkdir -p "$out"
ctest --show-only=json-v1 | python3 -c '
import json, sys
programs = {}
for test in json.load(sys.stdin)["tests"]:
    # Only the GoogleTest programs; a case CTest runs through a script (the install) is left out.
    if not test["command"][0].rsplit("/", 1)[-1].startswith("test_"):
        continue
    env = next((p["value"] for p in test.get("properties", []) if p["name"] == "ENVIRONMENT"), [])
    programs.setdefault(test["command"][0], env)
for program, env in sorted(programs.items()):
    print(" ".join([program] + env))
' > "$out/programs"

run_whole() {
  local program=$1
  shift
  local name
  name=$(basename "$program")
  if env "$@" timeout 2700 "$program" --gtest_shuffle --gtest_random_seed="$seed" > "$out/$name.log" 2>&1; then
    echo "ok $name" > "$out/$name.result"
  else
    echo "FAILED $name" > "$out/$name.result"
  fi
}

[ -s "$out/programs" ] || { echo "shuffled whole-program run: ctest lists no programs"; exit 1; }
echo "shuffled whole-program run, seed $seed"
started=$SECONDS
while read -r program env; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  # shellcheck disable=SC2086 # the environment is a list of words
  run_whole "$program" $env &
done < "$out/programs"
wait

failed=0
while read -r program env; do
  name=$(basename "$program")
  if ! grep -q '^ok ' "$out/$name.result" 2>/dev/null; then
    failed=1
    echo "---- $name failed run whole and shuffled (seed $seed); log $out/$name.log"
    grep -E '^\[  FAILED  \]|ERROR: AddressSanitizer|SUMMARY:' "$out/$name.log" | sort -u | head -n 20 || true
    # The case that was running, and the sanitizer's stacks, so a failure seen once can be read.
    grep -E '^\[ RUN      \]' "$out/$name.log" | tail -n 1 || true
    grep -E -A 45 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out/$name.log" | grep -E '^ *#[0-9]+ |^[A-Za-z].*(freed|allocated|previously|READ|WRITE|error)' | head -n 60 || true
    echo "repeat: (cd build/asan && ${env:+$env }$program --gtest_shuffle --gtest_random_seed=$seed)"
  fi
done < "$out/programs"
if [ "$failed" -ne 0 ]; then
  echo "shuffled whole-program run failed (seed $seed)"
  exit 1
fi
echo "shuffled whole-program run: $(wc -l < "$out/programs") programs passed in $((SECONDS - started)) s (seed $seed)"
