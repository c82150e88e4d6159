// The manifest's good lines were read past garbage, zero bytes and megabyte lines: game(w,
// h, d) expects a screen of w x h and, in the game list, the description's length d and the
// author of the manifest's last line (which has no line feed).
RequireSystemScript("test.js");

function game(width, height, descriptionLength) {
  equal(Screen.width, width, "screen width");
  equal(Screen.height, height, "screen height");
  var games = Vardel.getGameList();
  equal(games.length, 1, "listed games");
  if (games.length == 1) {
    equal(games[0].name, "Robust manifest", "name");
    equal(games[0].author, "Last line", "author");
    equal(games[0].description.length, descriptionLength, "description length");
  }
  finish();
}
