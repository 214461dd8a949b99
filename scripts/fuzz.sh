#!/usr/bin/env bash
# Installs what the fuzz preset needs when it is missing, builds one libFuzzer target in the fuzz
# preset and runs it for RUNS inputs (default 1,000,000) from the committed seeds.
#   scripts/fuzz.sh TARGET [RUNS] [libFuzzer options...]
#   FORK=6 scripts/fuzz.sh fuzz_script 10000000      # six processes share the runs
#   scripts/fuzz.sh all [RUNS]                        # every target, RUNS inputs each (default 10,000)
# New inputs gather in build/fuzz/corpus/TARGET (fuzz/corpus/TARGET, the seeds, is only read);
# a crashing input is written to build/fuzz/artifacts/TARGET/. `all` (what scripts/test.sh runs)
# keeps nothing but a crash, and stops at the first target that fails.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//' | grep -v '^fuzz_level_file$'; echo fuzz_blocks_level fuzz_hex_level)
if [ $# -lt 1 ]; then
  echo "usage: $0 TARGET|all [RUNS] [libFuzzer options...]; targets: $(echo $targets)"
  exit 2
fi
target="$1"; shift
runs="${1:-}"; [ $# -gt 0 ] && shift

scripts/install-deps.sh
# Targets that write files (the preference store's) run several times faster in memory.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cmake --preset fuzz >/dev/null

if [ "$target" = all ]; then
  cmake --build --preset fuzz
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  for t in $targets; do
    artifacts="build/fuzz/artifacts/$t"
    mkdir -p "$artifacts" "$scratch/$t"
    seeds=()
    [ -d "fuzz/corpus/$t" ] && seeds=("fuzz/corpus/$t")
    if ! "build/fuzz/fuzz/$t" -runs="${runs:-10000}" -artifact_prefix="$artifacts/" "$@" \
        "$scratch/$t" "${seeds[@]}" >"$scratch/$t.log" 2>&1; then
      tail -40 "$scratch/$t.log"
      echo "FAIL: $t (the input that failed is in $artifacts/)"
      exit 1
    fi
    echo "ok: $t, $(grep -Eo '^#[0-9]+.*cov: [0-9]+' "$scratch/$t.log" | tail -1 | sed -E 's/^#([0-9]+).*cov: ([0-9]+)/\1 inputs, \2 edges/')"
  done
  exit 0
fi

cmake --build --preset fuzz --target "$target"
corpus="build/fuzz/corpus/$target"
artifacts="build/fuzz/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
seeds=()
[ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
fork=()
[ -n "${FORK:-}" ] && fork=("-fork=$FORK")
exec "build/fuzz/fuzz/$target" -runs="${runs:-1000000}" -artifact_prefix="$artifacts/" "${fork[@]}" "$@" \
  "$corpus" "${seeds[@]}"
