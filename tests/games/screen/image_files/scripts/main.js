// new Image(filename) loads from the game's images folder: as a folder game the image is
// first written there with Surface.save; test.sh then packs the game, and the package run
// loads the image from the package.
RequireSystemScript("test.js");

// 6 x 4 distinct pixels; the last row is translucent.
function MakePattern() {
  var pattern = new Surface(6, 4, new Color(0, 0, 0));
  pattern.blendMode = REPLACE;
  for (var y = 0; y < 4; ++y) {
    for (var x = 0; x < 6; ++x) {
      pattern.point(x, y, new Color(40 * x + 5, 60 * y + 3, 255 - 30 * x, y == 3 ? 100 + x : 255));
    }
  }
  return pattern;
}

function Pixel(surface, x, y) {
  var c = surface.colorAt(x, y);
  return [c.red, c.green, c.blue, c.alpha].join(",");
}

function Difference(a, b, rows) {
  for (var y = 0; y < rows; ++y) {
    for (var x = 0; x < a.width; ++x) {
      if (Pixel(a, x, y) != Pixel(b, x, y)) {
        return "(" + x + ", " + y + "): " + Pixel(a, x, y) + " and " + Pixel(b, x, y);
      }
    }
  }
  return "";
}

function game(where) {
  var pattern = MakePattern();
  if (where == "folder") check(pattern.save("pattern.png"), "the pattern was written");

  var image = new Image("pattern.png");
  equal(image.width + "x" + image.height, "6x4", "size of the loaded image");
  equal(Difference(image.createSurface(), pattern, 4), "", "pixels of the loaded image");

  Screen.filledRectangle(0, 0, Screen.width, Screen.height, new Color(0, 0, 0));
  Screen.blit(image, 20, 30);
  var drawn = Screen.grabSurface(20, 30, 6, 4);
  equal(Difference(drawn, pattern, 3), "", "the opaque rows of the image on the screen");
  // (205, 183, 105, 105) blended onto opaque black.
  equal(Pixel(drawn, 5, 3), "84,75,43,193", "a translucent pixel blended onto black");
  finish();
}
