# A table of runs that end in an error, one engine run per case: a test.sh sources this file
# ("$SOURCE/../../lib/error_cases.sh"), fills ERROR_CASES, defines run_error_case and calls
# check_error_cases from check_run.
#
# An entry is "CASE|EXIT|TEXT[|TEXT...]". `run_error_case CASE` arranges the case and runs
# the engine with run_engine; the run must end with exit code EXIT and its output hold every
# TEXT (a text may span lines; an entry may name none). CASE is the test's own word for the
# case, shown when it fails.
ERROR_CASES=()

# check_error_cases [AFTER]: AFTER, when given, is called with CASE after each run, for checks
# of its own.
check_error_cases() {
  local entry parts text
  for entry in "${ERROR_CASES[@]}"; do
    IFS='|' read -r -d '' -a parts <<<"$entry"
    parts[-1]=${parts[-1]%$'\n'}  # the line feed that <<< adds
    run_error_case "${parts[0]}" || return 1
    expect_exit "${parts[1]}" || { fail "in case ${parts[0]}"; return 1; }
    for text in "${parts[@]:2}"; do
      expect_output "$text" || { fail "in case ${parts[0]}"; return 1; }
    done
    if [ $# -gt 0 ]; then
      "$1" "${parts[0]}" || { fail "in case ${parts[0]}"; return 1; }
    fi
  done
}
