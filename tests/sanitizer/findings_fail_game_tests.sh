#!/usr/bin/env bash
# Shows that a sanitizer's finding in a run of the test-game runner fails the test, whatever
# the exit code and whichever run made it, and that a run without one passes.
# Usage: findings_fail_game_tests.sh FAULTY_ENGINE DIST
set -uo pipefail
engine=$1
dist=$2
here="$(cd "$(dirname "$0")" && pwd)"
runner="$here/../games/run_game_test.sh"
failures=0

# Each case: the fault of the runner's own run, the fault of check_run's later run, and
# whether the test passes.
cases=(
  "none none pass"
  "heap none fail"
  "undefined none fail"
  "leak none fail"
  "child none fail"
  "none heap fail"
  "none child fail"
)
for entry in "${cases[@]}"; do
  read -r fault later expected <<<"$entry"
  later_fault=$later
  [ "$later" != none ] || later_fault=
  output=$(VARDEL_FAULT=$fault LATER_FAULT=$later_fault bash "$runner" "$engine" "$dist" "$here/game" 2>&1)
  code=$?
  if [ "$expected" = pass ]; then
    [ "$code" -eq 0 ] && continue
  elif [ "$code" -ne 0 ] && [[ "$output" == *"FAIL: the sanitizer reported a finding"* ]]; then
    continue
  fi
  echo "FAIL: fault $fault, later fault $later: expected the test to $expected (exit code $code)"
  echo "$output"
  failures=$((failures + 1))
done
[ "$failures" -eq 0 ] || exit 1
echo "pass: ${#cases[@]} cases"
