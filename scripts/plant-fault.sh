#!/usr/bin/env bash
# Plants one fault in a scratch copy of the tree, builds it sanitized and runs the suite, to
# see whether the tests notice. The working tree is never touched.
#
#   scripts/plant-fault.sh [--programs P1,P2] FILE TEXT REPLACEMENT [ctest arguments...]
#   scripts/plant-fault.sh [--programs P1,P2] --list FAULTS [ctest arguments...]
#
# TEXT must occur exactly once in FILE (a path from the tree's root). A FAULTS file holds one
# fault a line, its three fields split by " ||| " (FILE ||| TEXT ||| REPLACEMENT); blank lines
# and lines starting with # are skipped. Extra arguments go to ctest (for example -L unit, or
# -R Garage) in place of the whole suite. --programs runs the named test programs whole, side
# by side, instead of CTest (test_game_frontend,test_e2e_garage): quicker for a first look at
# an area, though a fault they miss may still be caught elsewhere.
#
# Each fault prints one line: "caught", "survived" (every test passed: the suite misses it) or
# "no-build" (the fault does not compile, so it says nothing). Exit code: 0 when every fault
# was caught, 1 when one survived, 2 on a usage error.
#
# The scratch copy lives in VELOCITRA_PLANT_DIR (default /tmp/velocitra-plant-$USER) and is
# kept between runs, so each fault rebuilds only what it changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${VELOCITRA_PLANT_DIR:-/tmp/velocitra-plant-${USER:-$(id -un)}}

usage() {
  echo "usage: plant-fault.sh FILE TEXT REPLACEMENT [ctest args...] | --list FAULTS [ctest args...]" >&2
  exit 2
}

programs=""
if [ "${1:-}" = "--programs" ]; then
  [ $# -ge 2 ] || usage
  programs=$2
  shift 2
fi
faults=()
if [ "${1:-}" = "--list" ]; then
  [ $# -ge 2 ] || usage
  [ -r "$2" ] || { echo "plant-fault: cannot read $2" >&2; exit 2; }
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in '' | '#'*) continue ;; esac
    faults+=("$line")
  done < "$2"
  shift 2
else
  [ $# -ge 3 ] || usage
  faults+=("$1 ||| $2 ||| $3")
  shift 3
fi
[ ${#faults[@]} -gt 0 ] || { echo "plant-fault: no faults to plant" >&2; exit 2; }
ctest_args=("$@")

# Copies the tree (without builds or history) over the scratch copy; files whose content did
# not change keep their time stamps so ninja leaves them alone.
sync_tree() {
  mkdir -p "$scratch/src"
  (cd "$root" && git ls-files -co --exclude-standard -z) |
    python3 -c '
import os, shutil, sys
src, dst = sys.argv[1], sys.argv[2]
keep = set()
for rel in sys.stdin.buffer.read().decode().split("\0"):
    if not rel or not os.path.isfile(os.path.join(src, rel)):
        continue
    keep.add(rel)
    a, b = os.path.join(src, rel), os.path.join(dst, rel)
    if os.path.exists(b):
        with open(a, "rb") as fa, open(b, "rb") as fb:
            if fa.read() == fb.read():
                continue
    os.makedirs(os.path.dirname(b), exist_ok=True)
    shutil.copyfile(a, b)
    shutil.copymode(a, b)
for top, dirs, files in os.walk(dst):
    dirs[:] = [d for d in dirs if not (top == dst and d == "build")]
    for f in files:
        rel = os.path.relpath(os.path.join(top, f), dst)
        if rel not in keep:
            os.remove(os.path.join(top, f))
' "$root" "$scratch/src"
}

# Replaces TEXT once in FILE of the scratch copy; refuses when it is missing or not unique.
plant() {
  python3 - "$scratch/src/$1" "$2" "$3" <<'PY'
import sys
path, text, repl = sys.argv[1], sys.argv[2], sys.argv[3]
try:
    with open(path, encoding="utf-8") as f:
        body = f.read()
except OSError as e:
    print(f"plant-fault: {e.strerror}: {path}", file=sys.stderr)
    sys.exit(2)
count = body.count(text)
if count != 1:
    print(f"plant-fault: the text occurs {count} times in {path}; it must occur once", file=sys.stderr)
    sys.exit(2)
with open(path, "w", encoding="utf-8") as f:
    f.write(body.replace(text, repl, 1))
PY
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# CTest, or the programs asked for, each whole with the environment CTest gives it.
run_tests() {
  local dir="$scratch/src/build/asan"
  if [ -z "$programs" ]; then
    (cd "$dir" && ctest -j "$(nproc)" "${ctest_args[@]}")
    return
  fi
  local status=0 pids=() program env
  while read -r program env; do
    # shellcheck disable=SC2086 # the environment is a list of words
    (cd "$dir" && env $env timeout 900 "$program") &
    pids+=($!)
  done < <(cd "$dir" && ctest --show-only=json-v1 | python3 -c '
import json, sys
wanted = set(sys.argv[1].split(","))
programs = {}
for test in json.load(sys.stdin)["tests"]:
    if not test.get("command"):
        continue  # a program not built yet
    program = test["command"][0]
    if program.rsplit("/", 1)[-1] in wanted:
        env = next((p["value"] for p in test.get("properties", []) if p["name"] == "ENVIRONMENT"), [])
        programs.setdefault(program, env)
missing = wanted - {p.rsplit("/", 1)[-1] for p in programs}
if missing:
    sys.exit("plant-fault: no such test program: " + ", ".join(sorted(missing)))
for program, env in sorted(programs.items()):
    print(" ".join([program] + env))
' "$programs")
  [ ${#pids[@]} -gt 0 ] || return 2
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  return $status
}

# The whole sanitized tree; with --programs, once the tree is configured, only those programs,
# so a fault relinks three programs and not forty.
build() {
  local dir="$scratch/src/build/asan"
  if [ -z "$programs" ] || [ ! -f "$dir/build.ninja" ]; then
    "$scratch/src/scripts/build.sh" asan
    return
  fi
  export CCACHE_BASEDIR="$scratch/src" CCACHE_NOHASHDIR=1
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/velocitra-ccache}
  # shellcheck disable=SC2086 # the programs are a list of words
  cmake --build "$dir" -j "${VELOCITRA_PLANT_JOBS:-$(nproc)}" --target ${programs//,/ }
}

caught=0
survived=0
unbuilt=0
for fault in "${faults[@]}"; do
  file=${fault%% ||| *}
  rest=${fault#* ||| }
  text=${rest%% ||| *}
  repl=${rest#* ||| }
  if [ "$rest" = "$fault" ] || [ "$repl" = "$rest" ]; then
    echo "plant-fault: a fault needs three fields split by ' ||| ': $fault" >&2
    exit 2
  fi
  sync_tree
  plant "$file" "$text" "$repl" || exit 2
  log="$scratch/last.log"
  if ! build > "$log" 2>&1; then
    echo "no-build  $file: $text -> $repl"
    unbuilt=$((unbuilt + 1))
    continue
  fi
  status=0
  run_tests >> "$log" 2>&1 || status=$?
  if [ "$status" -eq 2 ] && [ -n "$programs" ]; then
    grep -m1 '^plant-fault:' "$log" >&2 || echo "plant-fault: the test programs did not start" >&2
    exit 2
  fi
  if [ "$status" -eq 0 ]; then
    echo "survived  $file: $text -> $repl"
    survived=$((survived + 1))
  else
    failing=$( (grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception)' "$log" | sed -E 's/^[[:space:]]+[0-9]+ - //; s/ \(.*//'
      grep -E '^\[  FAILED  \] [A-Za-z]' "$log" | grep -v ' listed below' | sed -E 's/^\[  FAILED  \] //; s/ \(.*//') | sort -u | head -n 3 | paste -sd, - || true)
    echo "caught    $file: $text -> $repl  [$failing]"
    caught=$((caught + 1))
  fi
done
# Leave the copy as the tree is, so the next run starts clean.
sync_tree
echo "planted ${#faults[@]}: $caught caught, $survived survived, $unbuilt did not build"
[ "$survived" -eq 0 ]
