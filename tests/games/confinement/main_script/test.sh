# A manifest's main script is a file of the game's scripts/ folder: a name that leads out of
# it, or a link in it that leads out of the game, is reported as a script that cannot be
# read, and the script there never runs.
# shellcheck source=../../lib/error_cases.sh
source "$SOURCE/../../lib/error_cases.sh"

OUTSIDE=$(mktemp -d "${TMPDIR:-/tmp}/vardel-outside.XXXXXX")
trap 'rm -rf "$BASE" "$OUTSIDE"' EXIT

prepare_base() {
  printf 'Vardel.exit("the outside script ran");\n' >"$OUTSIDE/hostname.js"
  printf 'Vardel.exit("the script beside games/ ran");\n' >"$BASE/outside.js"
  printf 'Vardel.exit("the script of the game root ran");\n' >"$GAME/root.js"
  mkdir -p "$BASE/games/another/scripts"
  printf 'Vardel.exit("the other game'"'"'s script ran");\n' >"$BASE/games/another/scripts/main.js"
  ln -s "$OUTSIDE/hostname.js" "$GAME/scripts/linked.js"
}

# The manifest's script | exit code | message.
ERROR_CASES=(
  "../../../outside.js|0|Could not load file 'scripts/../../../outside.js'"
  "../../another/scripts/main.js|0|Could not load file 'scripts/../../another/scripts/main.js'"
  "../root.js|0|Could not load file 'scripts/../root.js'"
  "linked.js|0|Could not load file 'scripts/linked.js'"
)

run_error_case() {
  printf 'name=Confined main script\nscript=%s\n' "$1" >"$GAME/game.vgd"
  run_engine -game "$NAME"
}

expect_not_run() {
  expect_no_output " ran"
}

check_run() {
  check_error_cases expect_not_run
}
