# The game of the sanitizer build's runner test, run by faulty_engine (which ignores the
# manifest and writes a passing verdict). LATER_FAULT names the fault of a second run that
# check_run makes without looking at its end, as a table of cases does.
check_run() {
  [ -z "${LATER_FAULT:-}" ] || VARDEL_FAULT=$LATER_FAULT run_engine -game "$NAME"
}
