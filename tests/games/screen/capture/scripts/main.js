// Forty frames at 20 frames per second, about two seconds; F12 (playback) starts a video
// capture, and test.sh counts the screenshots that each capture mode writes. Every frame
// has two marker pixels in its corners. With the parameter 1 the game instead checks a
// screenshot that test.sh has copied to images/shot.png.
RequireSystemScript("test.js");

var white = new Color(255, 255, 255);
var marker = new Color(1, 2, 3);

function rgba(color) {
  return [color.red, color.green, color.blue, color.alpha].join(",");
}

function CheckScreenshot() {
  var shot = new Surface("shot.png");
  equal(shot.width + "x" + shot.height, "160x120", "screenshot size");
  equal(rgba(shot.colorAt(0, 0)), "255,255,255,255", "screenshot top-left marker");
  equal(rgba(shot.colorAt(159, 119)), "1,2,3,255", "screenshot bottom-right marker");
  var middle = shot.colorAt(80, 60);
  check(middle.red % 6 == 0 && rgba(middle).slice(-11) == ",80,160,255",
        "screenshot middle pixel is a frame's colour: " + rgba(middle));
}

function game(parameter) {
  if (parameter == 1) {
    CheckScreenshot();
    finish();
    return;
  }
  Screen.frameRate = 20;
  for (var frame = 0; frame < 40; ++frame) {
    Screen.filledRectangle(0, 0, Screen.width, Screen.height, new Color(frame * 6, 80, 160));
    Screen.point(0, 0, white);
    Screen.point(Screen.width - 1, Screen.height - 1, marker);
    Screen.flip();
  }
  finish();
}
