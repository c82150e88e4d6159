ARGS=(-game "$NAME" -parameters 5)

check_run() {
  # Restarts stay inside one launch of the game.
  [ "$(grep -c '^Game: ' "$OUT")" -eq 1 ] || fail "the game was launched more than once"
}
