#!/usr/bin/env bash
# Installs what the fuzz preset needs when it is missing, builds one libFuzzer target in the fuzz
# preset and runs it for RUNS inputs (default 1,000,000) from the committed seeds.
#   scripts/fuzz.sh TARGET [RUNS] [libFuzzer options...]
#   FORK=6 scripts/fuzz.sh fuzz_script 10000000      # six processes share the runs
# New inputs gather in build/fuzz/corpus/TARGET (fuzz/corpus/TARGET, the seeds, is only read);
# a crashing input is written to build/fuzz/artifacts/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  echo "usage: $0 TARGET [RUNS] [libFuzzer options...]; targets: $(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//' | tr '\n' ' ')"
  exit 2
fi
target="$1"; runs="${2:-1000000}"; shift; [ $# -gt 0 ] && shift

missing=()
for p in clang-14 libclang-rt-14-dev cmake ninja-build; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
scripts/install-deps.sh

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "$target"

corpus="build/fuzz/corpus/$target"
artifacts="build/fuzz/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
seeds=()
[ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
fork=()
[ -n "${FORK:-}" ] && fork=("-fork=$FORK")
# Targets that write files (the preference store's) run several times faster in memory.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "build/fuzz/fuzz/$target" -runs="$runs" -artifact_prefix="$artifacts/" "${fork[@]}" "$@" \
  "$corpus" "${seeds[@]}"
