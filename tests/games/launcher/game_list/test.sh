# Folders without a named game, hidden folders and plain files are not listed.
prepare_base() {
  local games="$BASE/games"
  mkdir -p "$games/alpha_folder" "$games/beta" "$games/gamma" "$games/.hidden" \
    "$games/no_name" "$games/no_manifest"
  printf 'name=Alpha\nauthor=Someone\ndescription=First\n' >"$games/alpha_folder/game.vgd"
  printf 'name=beta\n' >"$games/beta/game.vgd"
  printf 'name=gamma\n' >"$games/gamma/game.vgd"
  printf 'name=Hidden\n' >"$games/.hidden/game.vgd"
  printf 'name=\nauthor=Nobody\n' >"$games/no_name/game.vgd"
  printf 'name=Plain file\n' >"$games/plain_file"
}
