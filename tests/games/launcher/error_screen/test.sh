# "Unable to load game.vgd" and "No game script set." are shown on the error screen, and the
# launcher goes on with the game stack afterwards.
prepare_base() {
  mkdir -p "$BASE/games/no_manifest" "$BASE/games/no_script"
  printf 'name=No script\n' >"$BASE/games/no_script/game.vgd"
}

check_run() {
  expect_output "Unable to load game.vgd" || return 1
  expect_output "No game script set.  Choose one from the editor." || return 1
  [ "$(grep -c '^Game: ' "$OUT")" -eq 5 ] || fail "the game stack did not go on"
}
