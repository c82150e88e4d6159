// The Screen properties and functions and the Image object: sizes, the clipping rectangle,
// blit geometry, grabs and their clipping to the screen, and the argument rules of the
// primitives (LINE_MULTIPLE, thickness, radii, invert). The pixels of each primitive are
// compared with surfaces in screen/surface_match. All of it runs again in a restarted game.
RequireSystemScript("test.js");

var width = Screen.width;
var height = Screen.height;
var black = new Color(0, 0, 0);
var white = new Color(255, 255, 255);
var red = new Color(255, 0, 0);

function Clear() { Screen.filledRectangle(0, 0, width, height, black); }

function Pixel(surface, x, y) {
  var c = surface.colorAt(x, y);
  return [c.red, c.green, c.blue, c.alpha].join(",");
}

function ScreenPixel(x, y) { return Pixel(Screen.grabSurface(x, y, 1, 1), 0, 0); }

// The first pixel where two surfaces of one size differ, or "".
function Difference(a, b) {
  if (a.width != b.width || a.height != b.height) {
    return "sizes " + a.width + "x" + a.height + " and " + b.width + "x" + b.height;
  }
  for (var y = 0; y < a.height; ++y) {
    for (var x = 0; x < a.width; ++x) {
      if (Pixel(a, x, y) != Pixel(b, x, y)) {
        return "(" + x + ", " + y + "): " + Pixel(a, x, y) + " and " + Pixel(b, x, y);
      }
    }
  }
  return "";
}

// The screen after `draw`, starting from black.
function Drawn(draw) {
  Clear();
  draw();
  return Screen.grabSurface(0, 0, width, height);
}

function SameDrawing(first, second, text) {
  var difference = Difference(Drawn(first), Drawn(second));
  check(difference == "", text + ": " + difference);
}

// A 5 x 3 source of distinct opaque pixels.
function MakePattern() {
  var pattern = new Surface(5, 3, black);
  for (var y = 0; y < 3; ++y) {
    for (var x = 0; x < 5; ++x) pattern.point(x, y, new Color(40 * x + 20, 80 * y + 10, 7 * x + y));
  }
  return pattern;
}

function CheckProperties() {
  equal(Screen.width, 160, "width");
  equal(Screen.height, 120, "height");
  Screen.width = 640;
  Screen.height = 1;
  equal(Screen.width, 160, "width after an assignment");
  equal(Screen.height, 120, "height after an assignment");
  var screen = Screen;
  Screen = null;
  check(Screen === screen, "Screen is read-only");
  Screen.clipRect = null;
  check(typeof Screen.clipRect == "object" && Screen.clipRect !== null, "clipRect is read-only");
  equal(typeof Screen.text, "undefined", "text waits for fonts");
}

function CheckClipRect() {
  var clip = Screen.clipRect;
  equal([clip.x, clip.y, clip.width, clip.height].join(), "0,0,160,120", "the first clipRect");
  clip.x = 10;
  clip.y = 20;
  clip.width = 30;
  clip.height = 40;
  equal([clip.x, clip.y, clip.width, clip.height].join(), "10,20,30,40", "clipRect fields");
  Screen.filledRectangle(0, 0, width, height, red);
  var screen = Screen.grabSurface(0, 0, width, height);
  equal(screen.width, width, "grabs ignore the clipping rectangle");
  equal(Pixel(screen, 10, 20), "255,0,0,255", "inside the clipping rectangle, top left");
  equal(Pixel(screen, 39, 59), "255,0,0,255", "inside the clipping rectangle, bottom right");
  equal(Pixel(screen, 9, 20), "0,0,0,255", "left of the clipping rectangle");
  equal(Pixel(screen, 40, 59), "0,0,0,255", "right of the clipping rectangle");
  equal(Pixel(screen, 39, 60), "0,0,0,255", "below the clipping rectangle");
  clip.x = 0;
  clip.y = 0;
  clip.width = width;
  clip.height = height;
}

function CheckBlits() {
  var pattern = MakePattern();
  var image = pattern.createImage();
  var sources = [["image", image], ["surface", pattern]];
  for (var s = 0; s < sources.length; ++s) {
    var name = sources[s][0], source = sources[s][1];
    Clear();
    equal(Screen.blit(source, 30, 40), undefined, "blit of the " + name + " gives undefined");
    var grabbed = Screen.grabSurface(30, 40, 5, 3);
    equal(Difference(grabbed, pattern), "", "blit of the " + name + " at its top-left corner");
    equal(ScreenPixel(29, 40) + " " + ScreenPixel(35, 42), "0,0,0,255 0,0,0,255",
          "blit of the " + name + " stays in its rectangle");

    SameDrawing(function() { Screen.zoomBlit(source, 20, 30, 1.5); },
                function() { Screen.transformBlit(source, 20, 30, 27, 30, 27, 34, 20, 34); },
                "zoomBlit of the " + name + " cuts its corners toward zero");
    SameDrawing(function() { Screen.zoomBlit(source, 20, 30, 3, ADD); },
                function() { Screen.transformBlit(source, 20, 30, 35, 30, 35, 39, 20, 39, ADD); },
                "zoomBlit of the " + name + " with a blend mode");
    var angles = [0, 1.0, -2.5, 3.1415927 / 2];
    for (var a = 0; a < angles.length; ++a) {
      var corners = RotatedCorners(50, 60, 5, 3, angles[a]);
      SameDrawing(function() { Screen.rotateBlit(source, 50, 60, angles[a]); },
                  function() { Screen.transformBlit.apply(Screen, [source].concat(corners)); },
                  "rotateBlit of the " + name + " by " + angles[a]);
    }
  }
  // With pi as 3.1415927 the corners of an angle of 0 may fall a pixel short of the
  // rectangle's, after the cut toward zero.
  var unrotated = RotatedCorners(50, 60, 5, 3, 0), rectangle = [50, 60, 55, 60, 55, 63, 50, 63];
  for (var i = 0; i < 8; ++i) {
    check(Math.abs(unrotated[i] - rectangle[i]) <= 1, "an angle of 0 keeps the rectangle: " + unrotated);
  }
}

// The rotated rectangle of rotateBlit, with pi taken as 3.1415927.
function RotatedCorners(x, y, w, h, angle) {
  var pi = 3.1415927;
  var cx = x + w / 2, cy = y + h / 2;
  var r = Math.sqrt(w * w + h * h) / 2;
  var a = Math.atan(w / h);
  var angles = [angle - a, angle + a, angle + (pi - a), angle + (a + pi)];
  var corners = [];
  for (var i = 0; i < 4; ++i) {
    corners.push(Math.trunc(cx + r * Math.sin(angles[i])), Math.trunc(cy - r * Math.cos(angles[i])));
  }
  return corners;
}

function CheckGrabs() {
  Clear();
  Screen.gradientRectangle(0, 0, 20, 12, red, white, new Color(0, 0, 255), new Color(0, 255, 0));
  var screen = Screen.grabSurface(0, 0, width, height);

  var image = Screen.grabImage(-10, 0, 20, 10);
  equal(image.width + "x" + image.height, "10x10", "grabImage(-10, 0, 20, 10) size");
  equal(Difference(image.createSurface(), screen.grabSurface(0, 0, 10, 10)), "",
        "grabImage(-10, 0, 20, 10) holds the area at the left edge");
  image = Screen.grabImage(150, 115, 20, 20);
  equal(image.width + "x" + image.height, "10x5", "grabImage cut at the right and bottom");

  var surface = Screen.grabSurface(3, -4, 6, 10);
  equal(surface.width + "x" + surface.height, "6x6", "grabSurface cut at the top");
  equal(Difference(surface, screen.grabSurface(3, 0, 6, 6)), "", "grabSurface cut at the top");
  surface = Screen.grabSurface(-2000000000, -2000000000, 2100000000, 2100000000);
  equal(surface.width + "x" + surface.height, "160x120", "a huge grab is cut to the screen");
  surface = Screen.grabSurface(100, 100, 2147483647, 2147483647);
  equal(surface.width + "x" + surface.height, "60x20", "a grab whose end overflows");
  equal(surface.blendMode, BLEND, "a grabbed surface blends");
}

function CheckImages() {
  var names = ["SYSTEM_ARROW", "SYSTEM_UPARROW", "SYSTEM_DOWNARROW"];
  var arrows = [new Image(SYSTEM_ARROW), new Image(SYSTEM_UPARROW), new Image(SYSTEM_DOWNARROW)];
  for (var i = 0; i < arrows.length; ++i) {
    var arrow = arrows[i];
    check(arrow.width > 0 && arrow.height > 0, names[i] + " has a size");
    var surface = arrow.createSurface();
    equal(surface.width + "x" + surface.height, arrow.width + "x" + arrow.height,
          names[i] + ": createSurface keeps the size");
    equal(arrow.clone(), null, names[i] + ": clone");
    check(arrow.hasOwnProperty("createSurface") && arrow.hasOwnProperty("clone"),
          names[i] + ": methods on the object");
  }
  check(arrows[0] instanceof Image, "an Image is an instance of Image");
  equal(typeof Image(SYSTEM_ARROW), "object", "Image() without new");
  var arrow = arrows[0];
  var size = arrow.width + "x" + arrow.height;
  arrow.width = 1000;
  arrow.height = 1000;
  equal(arrow.width + "x" + arrow.height, size, "the size is read-only");
  delete arrow.width;
  equal(arrow.width + "x" + arrow.height, size, "the size is permanent");

  // System images belong to the engine: collected Image objects leave them alone.
  var before = arrow.createSurface();
  for (var n = 0; n < 200; ++n) new Image(SYSTEM_ARROW);
  arrows = null;
  arrow = null;
  GarbageCollect();
  equal(Difference(new Image(SYSTEM_ARROW).createSurface(), before), "",
        "the system arrow after its objects were collected");

  var pattern = MakePattern();
  equal(Difference(pattern.createImage().createSurface(), pattern), "",
        "createSurface copies the image's pixels");
}

function CheckPrimitiveRules() {
  // Five points with LINE_MULTIPLE: two segments, the fifth point is dropped.
  Clear();
  equal(Screen.lineSeries([{x: 10, y: 10}, {x: 30, y: 10}, {x: 10, y: 20}, {x: 30, y: 20},
                           {x: 10, y: 30}], white), undefined, "lineSeries gives undefined");
  equal(ScreenPixel(20, 10) + " " + ScreenPixel(20, 20), "255,255,255,255 255,255,255,255",
        "lineSeries of 5 points: both segments");
  equal(ScreenPixel(20, 15) + " " + ScreenPixel(10, 30), "0,0,0,255 0,0,0,255",
        "lineSeries of 5 points: no strip and no fifth point");
  SameDrawing(function() { Screen.lineSeries([{x: 5, y: 5}, {x: 50, y: 9}], red, 2); },
              function() { Screen.lineSeries([{x: 5, y: 5}, {x: 50, y: 9}], red, LINE_MULTIPLE); },
              "LINE_LOOP of 2 points is one segment");
  SameDrawing(function() { Screen.lineSeries([{x: 5, y: 5}, {x: 50, y: 9}, {x: 9, y: 50}], red, 7); },
              function() {
                Screen.lineSeries([{x: 5, y: 5}, {x: 50, y: 9}, {x: 9, y: 50}], red, LINE_LOOP);
              },
              "a lineSeries type above 2 counts as LINE_LOOP");

  // Thickness above height / 2 fills; a translucent colour shows bands drawn twice.
  var half = new Color(255, 255, 255, 128);
  SameDrawing(function() { Screen.outlinedRectangle(10, 10, 50, 10, half, 6); },
              function() { Screen.filledRectangle(10, 10, 50, 10, half); },
              "thickness 6 of height 10 is drawn filled");
  Clear();
  Screen.outlinedRectangle(10, 10, 50, 11, white, 5);
  equal(ScreenPixel(35, 15) + " " + ScreenPixel(35, 14) + " " + ScreenPixel(14, 15),
        "0,0,0,255 255,255,255,255 255,255,255,255", "thickness 5 of height 11 is an outline");
  SameDrawing(function() { Screen.outlinedRectangle(10, 10, 30, 20, white, -4); },
              function() { Screen.outlinedRectangle(10, 10, 30, 20, white); },
              "a negative thickness counts as 1");
  Clear();
  Screen.outlinedRectangle(10, 10, 30, 20, white, 1);
  equal(ScreenPixel(10, 10) + " " + ScreenPixel(11, 11), "255,255,255,255 0,0,0,255",
        "the default thickness is 1");

  var nothing = Drawn(function() {});
  var drawsNothing = [
    function() { Screen.outlinedEllipse(50, 50, 0, 10, white); },
    function() { Screen.filledEllipse(50, 50, 10, -1, white); },
    function() { Screen.outlinedCircle(50, 50, 0, white); },
    function() { Screen.filledCircle(50, 50, -3, white, true); },
    function() { Screen.gradientCircle(50, 50, 0, white, red); },
  ];
  for (var i = 0; i < drawsNothing.length; ++i) {
    equal(Difference(Drawn(drawsNothing[i]), nothing), "", "case " + i + " draws nothing");
  }
  check(Difference(Drawn(function() { Screen.filledCircle(50, 50, 1, white); }), nothing) != "",
        "a circle of radius 1 is drawn");

  var shape = [{x: 20, y: 20}, {x: 60, y: 25}, {x: 40, y: 70}];
  SameDrawing(function() { Screen.polygon(shape, white, 2); },
              function() { Screen.polygon(shape, white); }, "polygon invert 2 counts as 0");
  check(Difference(Drawn(function() { Screen.polygon(shape, white, 1); }),
                   Drawn(function() { Screen.polygon(shape, white, 0); })) != "",
        "polygon invert 1 differs from 0");
  check(Difference(Drawn(function() { Screen.bezierCurve(white, 0.01, 0, 0, 80, 0, 80, 80); }),
                   Drawn(function() {
                     Screen.bezierCurve(white, 0.01, 0, 0, 80, 0, 80, 80, 0, 80);
                   })) != "",
        "bezierCurve with a fourth point is cubic");

  // Each corner comes near its colour: top left, top right, bottom right, bottom left.
  Clear();
  Screen.gradientRectangle(10, 10, 20, 10, red, white, new Color(0, 0, 255), new Color(0, 255, 0));
  var corners = [[10, 10, 255, 0, 0], [29, 10, 255, 255, 255], [29, 19, 0, 0, 255],
                 [10, 19, 0, 255, 0]];
  for (var i = 0; i < corners.length; ++i) {
    var c = Screen.grabSurface(corners[i][0], corners[i][1], 1, 1).colorAt(0, 0);
    check(Math.abs(c.red - corners[i][2]) < 64 && Math.abs(c.green - corners[i][3]) < 64 &&
          Math.abs(c.blue - corners[i][4]) < 64,
          "gradientRectangle corner " + i + " is " + [c.red, c.green, c.blue]);
  }
}

// Every drawing function runs and gives undefined.
function CheckResults() {
  var point = {x: 5, y: 5};
  var calls = [
    ["point", function() { return Screen.point(1, 1, white); }],
    ["pointSeries", function() { return Screen.pointSeries([point], white); }],
    ["line", function() { return Screen.line(0, 0, 9, 9, white); }],
    ["gradientLine", function() { return Screen.gradientLine(0, 0, 9, 9, white, red); }],
    ["bezierCurve", function() { return Screen.bezierCurve(white, 0.1, 0, 0, 5, 9, 9, 0); }],
    ["filledTriangle", function() { return Screen.filledTriangle(0, 0, 9, 0, 0, 9, white); }],
    ["gradientTriangle", function() {
      return Screen.gradientTriangle(0, 0, 9, 0, 0, 9, white, red, black);
    }],
    ["polygon", function() { return Screen.polygon([point, {x: 9, y: 0}, {x: 0, y: 9}], red); }],
    ["filledRectangle", function() { return Screen.filledRectangle(0, 0, 3, 3, red); }],
    ["outlinedEllipse", function() { return Screen.outlinedEllipse(9, 9, 4, 3, red); }],
    ["filledEllipse", function() { return Screen.filledEllipse(9, 9, 4, 3, red); }],
    ["outlinedCircle", function() { return Screen.outlinedCircle(9, 9, 4, red); }],
    ["filledCircle", function() { return Screen.filledCircle(9, 9, 4, red); }],
    ["gradientCircle", function() { return Screen.gradientCircle(9, 9, 4, red, white, true); }],
    ["rotateBlit", function() { return Screen.rotateBlit(new Image(SYSTEM_ARROW), 5, 5, 1); }],
    ["transformBlit", function() {
      return Screen.transformBlit(new Image(SYSTEM_ARROW), 0, 0, 9, 0, 9, 9, 0, 9);
    }],
    ["flip", function() { return Screen.flip(); }],
  ];
  for (var i = 0; i < calls.length; ++i) equal(calls[i][1](), undefined, calls[i][0]);
}

// How many times the game has started; save/runs.ini keeps the count across the restart.
function CountRun() {
  var file = new File("runs.ini");
  var runs = file.read("runs", 0) + 1;
  file.write("runs", runs);
  file.close();
  return runs;
}

// The checks run twice: the restarted game asks for the same screen size, so the mode is
// kept and everything must work as before.
function game() {
  var runs = CountRun();
  CheckProperties();
  CheckClipRect();
  CheckBlits();
  CheckGrabs();
  CheckImages();
  CheckPrimitiveRules();
  CheckResults();
  if (runs == 1 && TestFailures.length == 0) Vardel.restart();
  equal(runs, 2, "runs, the restarted one among them");
  finish();
}
