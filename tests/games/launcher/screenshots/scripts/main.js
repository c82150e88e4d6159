// Presents 40 frames while playback.txt presses F12 twice.
RequireSystemScript("test.js");

function game() {
  for (var frame = 0; frame < 40; ++frame) {
    Screen.filledRectangle(0, 0, Screen.width, Screen.height, new Color(200, 40, 40));
    Screen.flip();
  }
  finish();
}
