# The same rule holds for a folder game and, through the same names, for a package game,
# whose "/common/" names still reach the host folder common/.
prepare_base() {
  mkdir -p "$BASE/common/sub"
  echo '"common";' >"$BASE/common/value.js"
  echo '"common sub";' >"$BASE/common/sub/value.js"
}

check_run() {
  make_package "$GAME" "$BASE/paths.vkg" || return 1
  run_engine paths.vkg || return 1
  expect_exit 0 || return 1
  [ "$(tail -n 1 "$BASE/packages/paths.vkg/other/verdict.txt" 2>/dev/null)" == pass ] ||
    fail "the package game did not pass"
}
