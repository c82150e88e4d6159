# Error cases of a test game, one engine run each, for errors that scripts cannot catch.
# A test.sh sources this file ("$SOURCE/../../lib/error_cases.sh"), fills ERROR_CASES and
# calls check_error_cases from check_run. Case i runs as game(i) (see runErrorCase in
# test.js); its entry lists the texts that the run's output must hold, separated by "|".
# The runner's own run is case 0.
NO_VERDICT=1
ARGS=(-game "$NAME" -parameters 0)
ERROR_CASES=()

# check_error_cases [AFTER]: AFTER, when given, is called with the case number after each
# run, for checks of its own.
check_error_cases() {
  local i part parts
  for i in "${!ERROR_CASES[@]}"; do
    if [ "$i" -gt 0 ]; then
      run_engine -game "$NAME" -parameters "$i" || return 1
    fi
    expect_exit 0 || return 1
    IFS='|' read -r -d '' -a parts <<<"${ERROR_CASES[$i]}"
    for part in "${parts[@]}"; do
      expect_output "${part%$'\n'}" || { echo "in error case $i" >&2; return 1; }
    done
    expect_no_output "did not fail" || { echo "in error case $i" >&2; return 1; }
    if [ $# -gt 0 ]; then
      "$1" "$i" || { echo "in error case $i" >&2; return 1; }
    fi
  done
}
