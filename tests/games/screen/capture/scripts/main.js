// Forty frames at 20 frames per second, about two seconds; F12 (playback) starts a video
// capture, and test.sh counts the screenshots that each capture mode writes.
RequireSystemScript("test.js");

function game() {
  Screen.frameRate = 20;
  for (var frame = 0; frame < 40; ++frame) {
    Screen.filledRectangle(0, 0, Screen.width, Screen.height, new Color(frame * 6, 80, 160));
    Screen.flip();
  }
  finish();
}
