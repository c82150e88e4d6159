# The game folder has no images/ folder. The first run saves as a folder game; check_run
# then packs the game without what that run wrote and runs the package, whose working folder
# below packages/ starts without one too.
check_run() {
  expect_file "games/$NAME/images/made.png" || return 1
  rm -rf "$GAME/images" "$GAME/other"
  make_package "$GAME" "$BASE/saving.vkg" || return 1
  run_engine saving.vkg
  local verdict="$BASE/packages/saving.vkg/other/verdict.txt"
  expect_exit 0 && expect_file "packages/saving.vkg/images/made.png" &&
    [ -f "$verdict" ] && [ "$(tail -n 1 "$verdict")" = pass ] ||
    fail "the package run: $(cat "$verdict" 2>/dev/null)"
}
