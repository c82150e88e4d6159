// Screen.frameRate and the limiter in Screen.flip: waiting for frames that come early,
// skipping the drawing of frames after a late one, and presenting at least every 21st frame.
//
// Whether a flip presented is seen without playback: presenting clears the back buffer, but
// only inside the clipping rectangle, and a skipped frame leaves it as it is. A marker pixel
// drawn outside the clipping rectangle survives the presenting flip that makes the frame
// late; with the clipping rectangle back on the whole screen, the marker then lasts exactly
// as long as no frame is presented.
RequireSystemScript("test.js");

var white = new Color(255, 255, 255);

function IsWhite(x, y) {
  var color = Screen.grabSurface(x, y, 1, 1).colorAt(0, 0);
  return color.red == 255 && color.green == 255 && color.blue == 255;
}

var red = new Color(255, 0, 0);
var redSurface = new Surface(8, 8, red);
var redImage = redSurface.createImage();

// Each draws red into the area (0, 0) to (19, 19) when drawing is on.
var drawings = [
  function () { Screen.line(0, 5, 10, 5, red); },
  function () { Screen.gradientLine(5, 0, 5, 10, red, red); },
  function () { Screen.pointSeries([{x: 5, y: 5}], red); },
  function () { Screen.lineSeries([{x: 0, y: 5}, {x: 10, y: 5}], red); },
  function () { Screen.bezierCurve(red, 0.1, 0, 5, 5, 5, 10, 5); },
  function () { Screen.filledTriangle(0, 0, 19, 0, 0, 19, red); },
  function () { Screen.gradientTriangle(0, 0, 19, 0, 0, 19, red, red, red); },
  function () { Screen.polygon([{x: 0, y: 0}, {x: 19, y: 0}, {x: 0, y: 19}], red); },
  function () { Screen.outlinedRectangle(2, 2, 10, 10, red); },
  function () { Screen.gradientRectangle(2, 2, 10, 10, red, red, red, red); },
  function () { Screen.outlinedEllipse(10, 10, 5, 3, red); },
  function () { Screen.filledEllipse(10, 10, 5, 3, red); },
  function () { Screen.outlinedCircle(10, 10, 5, red); },
  function () { Screen.filledCircle(10, 10, 5, red); },
  function () { Screen.gradientCircle(10, 10, 5, red, red); },
  function () { Screen.rotateBlit(redImage, 4, 4, 0.3); },
  function () { Screen.rotateBlit(redSurface, 4, 4, 0.3); },
  function () { Screen.zoomBlit(redImage, 2, 2, 2); },
  function () { Screen.zoomBlit(redSurface, 2, 2, 2); },
  function () { Screen.transformBlit(redImage, 0, 0, 12, 0, 12, 12, 0, 12); },
  function () { Screen.transformBlit(redSurface, 0, 0, 12, 0, 12, 12, 0, 12); },
];

// Calls with arguments that fail when drawing is on, but are not converted while it is off.
var badCalls = [
  function () { Screen.point(5, 5, {}); },
  function () { Screen.line(0, 0, 1, 1, "red"); },
  function () { Screen.pointSeries({}, red); },
  function () { Screen.polygon([], red); },
  function () { Screen.filledCircle(5, 5, 2, [255, 0, 0]); },
  function () { Screen.blit({}, 0, 0); },
  function () { Screen.rotateBlit(redImage, 0, 0, "a"); },
  function () { Screen.transformBlit(null, 0, 0, 1, 0, 1, 1, 0, 1); },
];

function RedPixels() {
  var area = Screen.grabSurface(0, 0, 20, 20);
  var count = 0;
  for (var y = 0; y < 20; ++y) {
    for (var x = 0; x < 20; ++x) {
      var color = area.colorAt(x, y);
      if (color.red == 255 && color.green == 0 && color.blue == 0) ++count;
    }
  }
  return count;
}

function BusyWait(milliseconds) {
  var end = Vardel.getTime() + milliseconds;
  while (Vardel.getTime() < end) {}
}

function SetClip(x, y, width, height) {
  Screen.clipRect.x = x;
  Screen.clipRect.y = y;
  Screen.clipRect.width = width;
  Screen.clipRect.height = height;
}

function CheckRateProperty() {
  equal(Screen.frameRate, 0, "no limit at the start");
  Screen.point(3, 3, white);
  Screen.flip();
  check(!IsWhite(3, 3), "a flip without a limit presents and clears");
  Screen.frameRate = 7;
  equal(Screen.frameRate, 7, "frameRate after writing 7");
  Screen.frameRate = -5;
  equal(Screen.frameRate, 0, "a negative rate removes the limit");
  Screen.frameRate = "12";
  equal(Screen.frameRate, 12, "a numeric string");
  Screen.frameRate = 0;
  equal(Screen.frameRate, 0, "rate 0");
}

// 25 frames at 50 per second last about half a second.
function CheckLimit() {
  Screen.frameRate = 50;
  var start = Vardel.getTime();
  for (var i = 0; i < 25; ++i) Screen.flip();
  var elapsed = Vardel.getTime() - start;
  check(elapsed >= 400, "25 frames at 50 per second took only " + elapsed + " ms");
}

// A frame a second late at 50 per second is about 50 frames behind: the next 20 frames are
// neither drawn nor presented, the 21st is presented undrawn.
function CheckSkipping() {
  var width = Screen.width, height = Screen.height;
  Screen.frameRate = 50;
  Screen.point(0, 0, white);
  SetClip(1, 0, width - 1, height);
  BusyWait(1000);
  Screen.flip();
  SetClip(0, 0, width, height);
  check(IsWhite(0, 0), "the marker outside the clipping rectangle survives presenting");

  var unpresented = 0;
  var drewNothing = true;
  for (var i = 0; i < 40 && IsWhite(0, 0); ++i) {
    equal(Screen.filledRectangle(0, 0, width, height, new Color(0, 0, 0)), undefined,
          "a skipped drawing call gives undefined");
    Screen.point(5, 5, white);
    Screen.blit(new Image(SYSTEM_ARROW), 5, 5);
    for (var d = 0; d < drawings.length; ++d) {
      equal(drawings[d](), undefined, "skipped drawing " + d + " gives undefined");
    }
    for (var b = 0; b < badCalls.length; ++b) {
      equal(badCalls[b](), undefined, "skipped call " + b + " with a bad argument");
    }
    drewNothing = drewNothing && IsWhite(0, 0) && !IsWhite(5, 5) && RedPixels() == 0;
    Screen.flip();
    if (IsWhite(0, 0)) ++unpresented;
  }
  check(drewNothing, "drawing calls changed the screen while frames were skipped");
  equal(unpresented, 20, "frames in a row that were not presented");

  // Skipped frames are quick, so the limiter catches up and drawing comes back.
  var flips = 0;
  while (flips < 500) {
    Screen.point(5, 5, white);
    if (IsWhite(5, 5)) break;
    Screen.flip();
    ++flips;
  }
  check(flips < 500, "drawing did not come back after the late frame");
  CheckDrawingsDraw();
}

// Each of the drawings checked while frames were skipped draws when drawing is on.
function CheckDrawingsDraw() {
  Screen.frameRate = 0;
  for (var d = 0; d < drawings.length; ++d) {
    Screen.filledRectangle(0, 0, 20, 20, new Color(0, 0, 0));
    drawings[d]();
    check(RedPixels() > 0, "drawing " + d + " draws when drawing is on");
  }
}

// Writing frameRate turns drawing on again at once.
function CheckRateResetsSkipping() {
  Screen.frameRate = 50;
  BusyWait(200);
  Screen.flip();
  Screen.point(7, 7, white);
  check(!IsWhite(7, 7), "drawing after a late frame is skipped");
  Screen.frameRate = 50;
  Screen.point(7, 7, white);
  check(IsWhite(7, 7), "writing frameRate turns drawing on");
  Screen.frameRate = 0;
  Screen.flip();
  Screen.point(7, 7, white);
  check(IsWhite(7, 7), "without a limit every frame is drawn");
  Screen.flip();
  check(!IsWhite(7, 7), "without a limit every frame is presented and cleared");
}

function game() {
  CheckRateProperty();
  CheckLimit();
  CheckSkipping();
  CheckRateResetsSkipping();
  finish();
}
