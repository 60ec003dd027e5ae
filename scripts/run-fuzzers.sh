#!/usr/bin/env bash
# Runs each fuzz target for a bounded time, starting from the committed seeds.
# Usage: run-fuzzers.sh BUILD-DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)

for target in fuzz_conversion fuzz_entry fuzz_command_line; do
  seeds="$root/fuzz/seeds/${target#fuzz_}"
  corpus="$build/fuzz-corpus/${target#fuzz_}"
  mkdir -p "$corpus"
  log="$build/$target.log"
  echo "== $target: $seconds s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/$target-" "$corpus" "$seeds" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "$target found a failing input; it is saved as $build/$target-*" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "$target: ${runs:-?} inputs ran clean"
done
