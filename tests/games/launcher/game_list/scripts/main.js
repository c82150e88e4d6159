// The installed games, sorted by name without regard to case; test.sh installs the others.
RequireSystemScript("test.js");

function describe(game) {
  return game.name + "|" + game.directory + "|" + game.author + "|" + game.description;
}

function game() {
  var expected = [
    "Alpha|alpha_folder|Someone|First",
    "beta|beta|Unknown|",
    "Game list|game_list|Tests|Lists the installed games",
    "gamma|gamma|Unknown|",
  ];
  var games = Vardel.getGameList();
  equal(games.length, expected.length, "number of games");
  for (var i = 0; i < expected.length && i < games.length; ++i) {
    equal(describe(games[i]), expected[i], "game " + i);
  }
  finish();
}
