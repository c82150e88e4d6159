// The game chooser: one bar per installed game; Up and Down choose, Enter starts the game,
// Escape quits. (Names are drawn once the engine has fonts.)
var games = Vardel.getGameList();
var selected = 0;

function drawMenu() {
  var top = 40;
  var height = 18;
  Screen.gradientRectangle(0, 0, Screen.width, Screen.height,
                           new Color(16, 24, 64), new Color(16, 24, 64),
                           new Color(0, 0, 16), new Color(0, 0, 16));
  if (games.length == 0) {
    Screen.outlinedRectangle(40, 100, Screen.width - 80, 40, new Color(160, 40, 40), 2);
    return;
  }
  for (var i = 0; i < games.length; ++i) {
    var y = top + i * (height + 4);
    var color = i == selected ? new Color(240, 200, 80) : new Color(90, 110, 160);
    Screen.filledRectangle(40, y, Screen.width - 80, height, color);
    Screen.outlinedRectangle(40, y, Screen.width - 80, height, new Color(255, 255, 255, 96));
  }
}

function game() {
  while (true) {
    drawMenu();
    Screen.flip();
    while (Input.events.length > 0) {
      var event = Input.events.pop();
      if (event.type != EVENT_KEY_DOWN) continue;
      if (event.key == KEY_ESCAPE) Vardel.exit();
      if (games.length == 0) continue;
      if (event.key == KEY_UP) selected = (selected + games.length - 1) % games.length;
      if (event.key == KEY_DOWN) selected = (selected + 1) % games.length;
      if (event.key == KEY_ENTER) Vardel.executeGame(games[selected].directory);
    }
  }
}
