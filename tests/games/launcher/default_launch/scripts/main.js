// Started without arguments: as the only installed game, or as the startup game.
RequireSystemScript("test.js");

function game() {
  finish();
}
