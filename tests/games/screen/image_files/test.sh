# The folder run writes images/pattern.png and loads it; the package of the game then loads
# it from the package (its working folder below packages/ holds no images).
ARGS=(-game "$NAME" -parameters "'folder'")

prepare_base() {
  mkdir -p "$GAME/images"
}

check_run() {
  expect_file "games/$NAME/images/pattern.png" || return 1
  make_package "$GAME" "$BASE/images.vkg" || return 1
  run_engine images.vkg || return 1
  expect_exit 0 || return 1
  expect_no_output "pattern.png" || return 1
  [ "$(tail -n 1 "$BASE/packages/images.vkg/other/verdict.txt" 2>/dev/null)" == pass ] ||
    { cat "$BASE/packages/images.vkg/other/verdict.txt" >&2; fail "the package run did not pass"; }
}
