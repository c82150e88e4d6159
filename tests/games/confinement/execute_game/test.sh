# Vardel.executeGame hands over only to a folder of games/: a name that leads elsewhere (a
# game folder beside games/, or games/ itself) ends the calling game quietly without a
# hand-over, and the game there never runs. A folder of games/ still takes over.
# shellcheck source=../../lib/error_cases.sh
source "$SOURCE/../../lib/error_cases.sh"

ARGS=(-game "$NAME" -parameters "'target'")

# A game that leaves a mark when it runs.
make_marking_game() {
  mkdir -p "$1/scripts"
  printf 'name=%s\nscript=main.js\n' "$(basename "$1")" >"$1/game.vgd"
  printf 'var f = new RawFile("ran.txt", true); f.close();\nfunction game() {}\n' \
    >"$1/scripts/main.js"
}

prepare_base() {
  make_marking_game "$BASE/games/target"
  make_marking_game "$BASE/outside/evilgame"
  make_marking_game "$BASE/games/target/nested"
}

ERROR_CASES=(
  "../outside/evilgame|0"
  "../../$(basename "$BASE")/outside/evilgame|0"
  "target/../../outside/evilgame|0"
  "target/nested|0"
  "$BASE/outside/evilgame|0"
  "..|0"
  ".|0"
  "|0"
)

run_error_case() {
  rm -rf "$GAME/save"
  rm -f "$VERDICT" "$BASE/outside/evilgame/other/ran.txt" "$BASE/games/target/nested/other/ran.txt"
  run_engine -game "$NAME" -parameters "'$1'"
}

# The calling game wrote its verdict and ended; no other game started.
expect_no_hand_over() {
  [ "$(tail -n 1 "$VERDICT" 2>/dev/null)" == pass ] || { fail "no verdict"; return 1; }
  expect_output "Vardel.executeGame: no game folder '$1' in games/" || return 1
  [ "$(grep -c '^Game: ' "$OUT")" -eq 1 ] || { fail "another game was started"; return 1; }
  [ ! -e "$BASE/outside/evilgame/other/ran.txt" ] || { fail "the outside game ran"; return 1; }
  [ ! -e "$BASE/games/target/nested/other/ran.txt" ] || fail "the nested game ran"
}

check_run() {
  # The runner's own run handed over to games/target, then ran this game again.
  expect_file "games/target/other/ran.txt" || return 1
  [ "$(grep '^Game: ' "$OUT")" == "Game: \"$NAME\"
Game: \"$BASE/games/target\"
Game: \"$NAME\"" ] || { fail "the games of the hand-over"; return 1; }
  check_error_cases expect_no_hand_over
}
