# The game stack: A hands over to B, B to C; then B runs again, then A.
ARGS=(-game "$NAME" -parameters 7)

# A game that hands over to `next` on its first run and ends quietly on later ones.
make_chain_game() {
  local folder="$BASE/games/$1" next=$2
  mkdir -p "$folder/scripts"
  printf 'name=%s\nscript=main.js\n' "$1" >"$folder/game.vgd"
  cat >"$folder/scripts/main.js" <<SCRIPT
var file = new File("runs.ini");
var runs = file.read("runs", 0) + 1;
file.write("runs", runs);
file.close();
function game() { if (runs == 1 && "$next" != "") Vardel.executeGame("$next"); }
SCRIPT
}

prepare_base() {
  make_chain_game B C
  make_chain_game C ""
}

check_run() {
  local games
  games=$(grep -E '^(Game|Parameters): ' "$OUT")
  local expected="Game: \"$NAME\"
Parameters: \"7\"
Game: \"$BASE/games/B\"
Parameters: \"\"
Game: \"$BASE/games/C\"
Parameters: \"\"
Game: \"$BASE/games/B\"
Parameters: \"\"
Game: \"$NAME\"
Parameters: \"7\""
  [ "$games" == "$expected" ] || fail "the games ran in this order:"$'\n'"$games"
}
