# Listings of "..", "/common/" and folders reached through links, next to another game and a
# folder outside the base directory.
OUTSIDE=$(mktemp -d "${TMPDIR:-/tmp}/vardel-outside.XXXXXX")
trap 'rm -rf "$BASE" "$OUTSIDE"' EXIT

prepare_base() {
  mkdir -p "$BASE/games/another/scripts" "$BASE/common/sub" "$OUTSIDE/folder" \
    "$GAME/save" "$GAME/other"
  printf 'name=Another\nscript=main.js\n' >"$BASE/games/another/game.vgd"
  touch "$BASE/common/shared.txt" "$BASE/common/sub/deep.txt" "$OUTSIDE/hostname" \
    "$GAME/save/kept.ini" "$GAME/scripts/main.js"
  ln -s "$OUTSIDE" "$GAME/out"
  ln -s "$OUTSIDE/folder" "$GAME/out_folder"
  ln -s "$OUTSIDE/hostname" "$GAME/out_file.txt"
  ln -s "$OUTSIDE/hostname" "$GAME/save/out.ini"
  ln -s scripts "$GAME/inside"
  ln -s save/kept.ini "$GAME/linked_in.txt"
}
