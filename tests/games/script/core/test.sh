# Folders to list, a system script and a shared script; Vardel.exit() without a message ends
# the game quietly, without an error screen.
prepare_base() {
  mkdir -p "$GAME/dirs/beta" "$GAME/dirs/Alpha" "$GAME/dirs/.hidden" "$GAME/dirs/gamma"
  printf 'text\n' >"$GAME/dirs/file.txt"
  printf '%s\n' 'systemRuns = (typeof systemRuns == "number" ? systemRuns : 0) + 1;' \
    '"system " + systemRuns;' >"$BASE/system/scripts/counter.js"
  printf '"shared";\n' >"$BASE/common/shared.js"
}

check_run() {
  expect_no_output "Script error"
}
