// F10 (playback) toggles full screen twice while the game draws; the game goes on in the
// same mode, drawing and reading the screen as before, and the engine exits normally.
RequireSystemScript("test.js");

function game() {
  var color = new Color(20, 200, 90);
  var sizes = "";
  Screen.frameRate = 30;
  for (var frame = 0; frame < 50; ++frame) {
    Screen.filledRectangle(10, 10, 20, 20, color);
    var c = Screen.grabSurface(15, 15, 1, 1).colorAt(0, 0);
    check(c.red == 20 && c.green == 200 && c.blue == 90, "frame " + frame + " was drawn");
    sizes = Screen.width + "x" + Screen.height;
    check(sizes == "160x120", "frame " + frame + ": the screen is " + sizes);
    Screen.flip();
  }
  finish();
}
