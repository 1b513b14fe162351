#!/usr/bin/env bash
# Runs the window description reader's fuzz target (libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer, built with clang) for a
# time budget, on a copy of the seed corpus kept in tests/fuzz/corpus, and
# prints the executions, the corpus it grew and what it found. Exits non-zero
# when it finds a crash, a leak or a hang.
#
#   bash scripts/fuzz.sh [SECONDS]      (default 600)
set -euo pipefail
cd "$(dirname "$0")/.."
budget=${1:-600}
build=$PWD/build-fuzz

bash scripts/install-dependencies.sh
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVATEL_FUZZ=ON >/dev/null
cmake --build "$build" --target read_description_fuzzer -j "$(nproc)" >/dev/null

# A fresh run each time: the inputs it adds and anything it finds stay here.
run=$build/fuzz-run
rm -rf "$run"
mkdir -p "$run/corpus" "$run/artifacts"
cp tests/fuzz/corpus/* "$run/corpus/"
seeds=$(ls "$run/corpus" | wc -l)

echo "Fuzzing the description reader for $budget s from $seeds seeds"
status=0
"$build/tests/fuzz/read_description_fuzzer" -max_total_time="$budget" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$run/artifacts/" "$run/corpus" >"$run/log" 2>&1 || status=$?

stat() { awk -v key="$1" '$1 == key ":" { print $2 }' "$run/log"; }
findings=$(ls "$run/artifacts" | wc -l)
echo "executions:   $(stat stat::number_of_executed_units)"
echo "per second:   $(stat stat::average_exec_per_sec)"
echo "peak memory:  $(stat stat::peak_rss_mb) MB"
echo "corpus:       $seeds seeds grew to $(ls "$run/corpus" | wc -l) inputs ($run/corpus)"
echo "findings:     $findings"
if [ "$findings" -gt 0 ] || [ "$status" -ne 0 ]; then
  grep -E "^==[0-9]+==ERROR|SUMMARY|^artifact_prefix|Test unit written" "$run/log" || true
  ls -l "$run/artifacts"
  echo "the fuzz target failed (exit $status); its log is $run/log"
  exit 1
fi
