// The screen and a surface of the same size, both starting from one opaque background, get
// the same primitives and blits; after each case the screen is read back with grabSurface
// and compared with the surface pixel by pixel. Primitives on the screen always blend, so
// the surface draws them with BLEND; a blit's blend mode on the screen is the surface's
// blendMode on the other side.
RequireSystemScript("test.js");

var width = Screen.width;
var height = Screen.height;

function Rgba(red, green, blue, alpha) { return new Color(red, green, blue, alpha); }

var opaqueRed = Rgba(230, 20, 10, 255);
var halfGreen = Rgba(20, 220, 40, 128);
var faintBlue = Rgba(10, 30, 250, 60);
var mostlyWhite = Rgba(250, 250, 240, 200);
var invisible = Rgba(255, 0, 255, 0);

// A blit source with opaque, translucent and fully transparent pixels.
function MakeSource() {
  var source = new Surface(24, 16, Rgba(0, 0, 0, 0));
  source.blendMode = REPLACE;
  source.gradientRectangle(0, 0, 24, 16, opaqueRed, halfGreen, faintBlue, mostlyWhite);
  source.filledRectangle(4, 4, 6, 5, invisible);
  source.line(0, 15, 23, 0, Rgba(255, 255, 0, 255));
  source.blendMode = BLEND;
  return source;
}

var sourceSurface = MakeSource();
var sourceImage = sourceSurface.createImage();

// What a case draws with: the screen, or the surface with the source as a surface.
function ScreenSide() {
  return {
    target: Screen,
    // Without a mode the screen's default applies.
    blit: function(x, y, mode) {
      if (mode === undefined) Screen.blit(sourceImage, x, y);
      else Screen.blit(sourceImage, x, y, mode);
    },
    blitSurface: function(x, y, mode) { Screen.blit(sourceSurface, x, y, mode); },
    rotateBlit: function(x, y, angle, mode) { Screen.rotateBlit(sourceImage, x, y, angle, mode); },
    zoomBlit: function(x, y, factor, mode) { Screen.zoomBlit(sourceSurface, x, y, factor, mode); },
    transformBlit: function(c, mode) {
      Screen.transformBlit(sourceImage, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], mode);
    },
  };
}

function SurfaceSide(surface) {
  function withMode(mode, draw) {
    surface.blendMode = mode === undefined ? BLEND : mode;
    draw();
    surface.blendMode = BLEND;
  }
  return {
    target: surface,
    blit: function(x, y, mode) {
      withMode(mode, function() { surface.blitSurface(sourceSurface, x, y); });
    },
    blitSurface: function(x, y, mode) {
      withMode(mode, function() { surface.blitSurface(sourceSurface, x, y); });
    },
    rotateBlit: function(x, y, angle, mode) {
      withMode(mode, function() { surface.rotateBlitSurface(sourceSurface, x, y, angle); });
    },
    zoomBlit: function(x, y, factor, mode) {
      withMode(mode, function() { surface.zoomBlitSurface(sourceSurface, x, y, factor); });
    },
    transformBlit: function(c, mode) {
      withMode(mode, function() {
        surface.transformBlitSurface(sourceSurface, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
      });
    },
  };
}

function Points(list) {
  var points = [];
  for (var i = 0; i < list.length; i += 2) points.push({x: list[i], y: list[i + 1]});
  return points;
}

var allModes = [BLEND, REPLACE, RGB_ONLY, ALPHA_ONLY, ADD, SUBTRACT, MULTIPLY, AVERAGE, INVERT];

// Each case draws through side.target (Screen or the surface) or the side's blits. Shapes
// run over the edges so that both sides clip them.
var cases = [
  ["point", function(side) {
    side.target.point(0, 0, opaqueRed);
    side.target.point(5, 5, halfGreen);
    side.target.point(159, 119, faintBlue);
  }],
  ["pointSeries", function(side) {
    side.target.pointSeries(Points([1, 1, 3, 2, -4, 7, 170, 50, 80, 60, 80, 60]), halfGreen);
  }],
  ["line", function(side) {
    side.target.line(-20, 10, 180, 100, halfGreen);
    side.target.line(30, -5, 30, 130, opaqueRed);
    side.target.line(0, 40, 159, 40, faintBlue);
  }],
  ["gradientLine", function(side) {
    side.target.gradientLine(-10, 119, 170, -3, mostlyWhite, faintBlue);
    side.target.gradientLine(100, 10, 100, 10, opaqueRed, halfGreen);
  }],
  ["lineSeries", function(side) {
    var points = Points([10, 50, 60, 55, 150, 20, 170, 110, 5, 115]);
    side.target.lineSeries(points, halfGreen);
    side.target.lineSeries(points, faintBlue, LINE_STRIP);
    side.target.lineSeries(Points([-5, 60, 40, 70, 20, 100]), opaqueRed, LINE_LOOP);
    side.target.lineSeries(Points([50, 50, 90, 90]), mostlyWhite, LINE_LOOP);
  }],
  ["bezierCurve", function(side) {
    side.target.bezierCurve(halfGreen, 0.01, 0, 0, 150, 20, 20, 110);
    side.target.bezierCurve(opaqueRed, 0.05, -30, 60, 60, -40, 100, 160, 190, 60);
  }],
  ["outlinedRectangle", function(side) {
    side.target.outlinedRectangle(10, 10, 50, 30, halfGreen);
    side.target.outlinedRectangle(-5, 80, 40, 50, faintBlue, 4);
    side.target.outlinedRectangle(120, 60, 50, 10, mostlyWhite, 6);
    side.target.outlinedRectangle(70, 90, 8, 20, opaqueRed, 5);
  }],
  ["filledRectangle", function(side) {
    side.target.filledRectangle(-10, -10, 40, 30, halfGreen);
    side.target.filledRectangle(140, 100, 40, 40, opaqueRed);
    side.target.filledRectangle(60, 60, 0, 10, opaqueRed);
  }],
  ["gradientRectangle", function(side) {
    side.target.gradientRectangle(130, -10, 50, 60, opaqueRed, halfGreen, faintBlue, mostlyWhite);
    side.target.gradientRectangle(20, 70, 60, 30, faintBlue, invisible, opaqueRed, halfGreen);
  }],
  ["filledTriangle", function(side) {
    side.target.filledTriangle(-20, 10, 80, 60, 10, 130, halfGreen);
    side.target.filledTriangle(150, 5, 100, 30, 170, 40, opaqueRed);
  }],
  ["gradientTriangle", function(side) {
    side.target.gradientTriangle(80, -10, 170, 90, 40, 100, opaqueRed, halfGreen, faintBlue);
  }],
  ["polygon", function(side) {
    var star = Points([80, -10, 95, 40, 170, 45, 100, 70, 120, 130, 80, 90, 40, 130, 60, 70,
                       -10, 45, 65, 40]);
    side.target.polygon(star, halfGreen);
    side.target.polygon(Points([10, 10, 40, 12, 30, 40, 12, 30]), faintBlue, 1);
  }],
  ["outlinedEllipse", function(side) {
    side.target.outlinedEllipse(80, 60, 70, 40, opaqueRed);
    side.target.outlinedEllipse(0, 0, 20, 30, halfGreen);
  }],
  ["filledEllipse", function(side) {
    side.target.filledEllipse(150, 110, 30, 20, halfGreen);
    side.target.filledEllipse(60, 50, 25, 10, faintBlue);
  }],
  ["outlinedCircle", function(side) {
    side.target.outlinedCircle(40, 40, 30, opaqueRed);
    side.target.outlinedCircle(120, 80, 50, halfGreen, true);
  }],
  ["filledCircle", function(side) {
    side.target.filledCircle(10, 110, 25, halfGreen);
    side.target.filledCircle(100, 40, 20, mostlyWhite, true);
  }],
  ["gradientCircle", function(side) {
    side.target.gradientCircle(80, 60, 40, opaqueRed, faintBlue);
    side.target.gradientCircle(150, 10, 30, halfGreen, mostlyWhite, true);
  }],
  ["blit in every mode", function(side) {
    for (var i = 0; i < allModes.length; ++i) {
      side.blit(i * 18 - 6, -4, allModes[i]);
      side.blitSurface(i * 18 - 4, 108, allModes[i]);
    }
  }],
  ["blit with the default mode", function(side) {
    side.blit(60, 50);
  }],
  ["rotateBlit", function(side) {
    side.rotateBlit(20, 30, 0.7, BLEND);
    side.rotateBlit(150, 50, -2.2, ADD);
    side.rotateBlit(70, 60, 3.1415927, SUBTRACT);
  }],
  ["zoomBlit", function(side) {
    side.zoomBlit(-10, 60, 2.5, BLEND);
    side.zoomBlit(120, 20, 0.5, REPLACE);
    side.zoomBlit(100, 90, 3.3, AVERAGE);
  }],
  ["transformBlit", function(side) {
    side.transformBlit([10, 10, 70, 20, 60, 70, 0, 50], BLEND);
    side.transformBlit([180, -10, 100, 30, 150, 140, 170, 100], MULTIPLY);
    side.transformBlit([40, 100, 40, 100, 40, 110, 40, 110], INVERT);
  }],
];

// The first differing pixel and the number of them; null when the two are equal.
function Compare(surface) {
  var screen = Screen.grabSurface(0, 0, width, height);
  var count = 0, first = null;
  for (var y = 0; y < height; ++y) {
    for (var x = 0; x < width; ++x) {
      var a = screen.colorAt(x, y), b = surface.colorAt(x, y);
      if (a.red != b.red || a.green != b.green || a.blue != b.blue || a.alpha != b.alpha) {
        if (!first) {
          first = "(" + x + ", " + y + ") screen " + [a.red, a.green, a.blue, a.alpha] +
                  " surface " + [b.red, b.green, b.blue, b.alpha];
        }
        ++count;
      }
    }
  }
  return count == 0 ? null : count + " pixels differ, first " + first;
}

function game() {
  equal(Screen.width, 160, "screen width");
  equal(Screen.height, 120, "screen height");
  var background = Rgba(40, 90, 150, 255);
  var surface = new Surface(width, height, background);
  Screen.filledRectangle(0, 0, width, height, background);
  check(Compare(surface) == null, "the backgrounds differ");

  var screenSide = ScreenSide();
  var surfaceSide = SurfaceSide(surface);
  for (var i = 0; i < cases.length; ++i) {
    cases[i][1](screenSide);
    cases[i][1](surfaceSide);
    var difference = Compare(surface);
    check(difference == null, cases[i][0] + ": " + difference);
    // Later cases start again from equal pixels.
    if (difference != null) {
      Screen.blit(surface, 0, 0, REPLACE);
    }
  }
  finish();
}
