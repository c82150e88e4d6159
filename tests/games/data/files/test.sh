# A settings file edited by hand, with a named section.
prepare_base() {
  mkdir -p "$GAME/save"
  printf 'top=1\n[Extra]\ninner=2\n' >"$GAME/save/sections.ini"
}
