// Every Surface method but text and windows, checked pixel by pixel.
RequireSystemScript("test.js");

var white = new Color(255, 255, 255, 255);
var black = new Color(0, 0, 0, 255);
var clear = new Color(0, 0, 0, 0);
var red = new Color(255, 0, 0, 255);
var halfRed = new Color(255, 0, 0, 128);

function rgba(color) {
  return [color.red, color.green, color.blue, color.alpha].join(",");
}

// The pixels of a surface as rows of "r,g,b,a" separated by spaces and "|".
function picture(surface) {
  var rows = [];
  for (var y = 0; y < surface.height; ++y) {
    var row = [];
    for (var x = 0; x < surface.width; ++x) row.push(rgba(surface.colorAt(x, y)));
    rows.push(row.join(" "));
  }
  return rows.join("|");
}

// A surface whose pixel (x, y) is (x, y, 0, 255).
function coordinates(width, height) {
  var surface = new Surface(width, height, clear);
  for (var y = 0; y < height; ++y) {
    for (var x = 0; x < width; ++x) surface.point(x, y, new Color(x, y, 0, 255));
  }
  return surface;
}

// How many pixels differ from `background`.
function countChanged(surface, background) {
  var count = 0;
  for (var y = 0; y < surface.height; ++y) {
    for (var x = 0; x < surface.width; ++x) {
      if (rgba(surface.colorAt(x, y)) != rgba(background)) ++count;
    }
  }
  return count;
}

function testConstructionAndProperties() {
  var surface = new Surface(3, 2, new Color(1, 2, 3, 4));
  equal(picture(surface), "1,2,3,4 1,2,3,4 1,2,3,4|1,2,3,4 1,2,3,4 1,2,3,4",
        "filled by replacing");
  equal(surface.blendMode, BLEND, "blendMode starts as BLEND");
  check(surface instanceof Surface, "instanceof Surface");
  check(surface.hasOwnProperty("blitSurface"), "methods are own properties");
  var empty = new Surface(0, 10, white);
  equal(empty.width, 0, "a surface 0 wide");
  equal(empty.height, 10, "... and 10 high");

  surface.width = 0;
  equal(surface.width, 3, "writing 0 to width changes nothing");
  surface.width = 4;
  equal(picture(surface), "1,2,3,4 1,2,3,4 1,2,3,4 0,0,0,255|1,2,3,4 1,2,3,4 1,2,3,4 0,0,0,255",
        "a wider surface keeps its pixels and adds opaque black");
  surface.height = -3;
  equal(surface.height, 2, "a negative height counts as 0");
  surface.blendMode = ADD;
  surface.blendMode = 9;
  equal(surface.blendMode, ADD, "blendMode = 9 leaves the mode");
}

function testBlits() {
  var source = new Surface(1, 1, halfRed);
  var target = new Surface(2, 1, white);
  target.blitSurface(source, 1, 0);
  equal(picture(target), "255,255,255,255 255,127,127,191", "BLEND of a pixel");
  target.blendMode = REPLACE;
  target.blitSurface(source, 0, 0);
  equal(rgba(target.colorAt(0, 0)), "255,0,0,128", "REPLACE copies the pixel");

  var pattern = coordinates(3, 3);
  var plain = new Surface(5, 5, new Color(9, 9, 9, 9));
  var masked = plain.clone();
  var rotated = plain.clone();
  plain.blitSurface(pattern, 1, 2);
  masked.blitMaskSurface(pattern, 1, 2, white);
  equal(picture(masked), picture(plain), "a white MULTIPLY mask equals a plain blit");
  // With a grey mask MULTIPLY changes the source, so these tell the mapping from doing nothing.
  var grey = new Color(128, 128, 128, 128);
  var multiplied = new Surface(5, 5, new Color(9, 9, 9, 9));
  multiplied.blitMaskSurface(pattern, 1, 2, grey, MULTIPLY);
  [undefined, 42, -1, 9].forEach(function(mode) {
    masked = new Surface(5, 5, new Color(9, 9, 9, 9));
    if (mode === undefined) masked.blitMaskSurface(pattern, 1, 2, grey);
    else masked.blitMaskSurface(pattern, 1, 2, grey, mode);
    equal(picture(masked), picture(multiplied), "mask mode " + mode + " counts as MULTIPLY");
  });
  check(picture(multiplied) != picture(plain), "a grey MULTIPLY mask changes the blit");
  rotated.rotateBlitSurface(pattern, 1, 2, 0);
  equal(picture(rotated), picture(plain), "rotateBlit by exactly 0 is a plain blit");
  var tinted = new Surface(3, 3, clear);
  tinted.blitMaskSurface(pattern, 0, 0, new Color(0, 0, 0, 255), REPLACE);
  equal(rgba(tinted.colorAt(2, 2)), "0,0,0,255", "a REPLACE mask");

  var line = new Surface(10, 10, clear);
  line.transformBlitSurface(coordinates(10, 10), 0, 0, 0, 0, 0, 9, 0, 9);
  equal(countChanged(line, clear), 0, "transformBlit onto a vertical line draws nothing");
  var copy = new Surface(4, 4, clear);
  copy.transformBlitSurface(coordinates(4, 4), 0, 0, 3, 0, 3, 3, 0, 3);
  equal(picture(copy), picture(coordinates(4, 4)), "transformBlit onto its own rectangle");
  var masks = new Surface(4, 4, clear);
  masks.transformBlitMaskSurface(coordinates(4, 4), 0, 0, 3, 0, 3, 3, 0, 3, white);
  equal(picture(masks), picture(copy), "transformBlitMask with a white mask");

  var zoomed = new Surface(8, 8, clear);
  zoomed.zoomBlitSurface(new Surface(2, 2, red), 0, 0, 3);
  equal(rgba(zoomed.colorAt(4, 4)), "255,0,0,255", "zoomBlit covers the zoomed corners");
  equal(rgba(zoomed.colorAt(7, 7)), "0,0,0,0", "... and nothing beyond them");
  var zoomMasked = new Surface(8, 8, clear);
  zoomMasked.zoomBlitMaskSurface(new Surface(2, 2, red), 0, 0, 3, white);
  equal(picture(zoomMasked), picture(zoomed), "zoomBlitMask with a white mask");
  var turned = new Surface(8, 8, clear);
  turned.rotateBlitMaskSurface(new Surface(4, 4, red), 2, 2, Math.PI / 4, white);
  equal(rgba(turned.colorAt(4, 4)), "255,0,0,255", "rotateBlitMask covers the centre");
  equal(rgba(turned.colorAt(2, 2)), "0,0,0,0", "... and not the turned-away corner");
}

function testImagesAndGrabs() {
  var pattern = coordinates(5, 4);
  var image = pattern.createImage();
  check(image instanceof Image, "createImage gives an Image");
  equal(image.width, 5, "image width");
  equal(image.height, 4, "image height");
  var grabbed = pattern.grabImage(1, 1, 3, 2);
  equal(grabbed.width + "x" + grabbed.height, "3x2", "grabImage size");
  var area = pattern.grabSurface(1, 2, 3, 2);
  equal(picture(area), "1,2,0,255 2,2,0,255 3,2,0,255|1,3,0,255 2,3,0,255 3,3,0,255",
        "grabSurface copies the area");
  pattern.blendMode = ADD;
  equal(pattern.grabSurface(0, 0, 1, 1).blendMode, BLEND, "a grabbed surface blends");
  equal(pattern.grabSurface(5, 4, 0, 0).width, 0, "an empty grab at the far corner");
  equal(rgba(pattern.colorAt(4, 3)), "4,3,0,255", "colorAt");
}

function testPixelChanges() {
  var surface = coordinates(3, 1);
  surface.setAlpha(300);
  equal(picture(surface), "0,0,0,44 1,0,0,44 2,0,0,44", "setAlpha keeps the low 8 bits");
  surface.replaceColor(new Color(1, 0, 0, 44), new Color(7, 7, 7, 7));
  surface.replaceColor(new Color(2, 0, 0, 45), new Color(7, 7, 7, 7));
  equal(picture(surface), "0,0,0,44 7,7,7,7 2,0,0,44", "replaceColor needs all four channels");

  var rows = new Surface(1, 10, new Color(100, 100, 100, 200));
  var none = new ColorMatrix(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  rows.applyColorFX(0, -5, 1, 10, none);
  for (var y = 0; y < 10; ++y) {
    equal(rgba(rows.colorAt(0, y)), y < 5 ? "0,0,0,200" : "100,100,100,200",
          "applyColorFX with y = -5, row " + y);
  }

  var lookup = coordinates(4, 2);
  var before = picture(lookup);
  lookup.applyLookup(0, 0, 4, 2, [], [], [], []);
  equal(picture(lookup), before, "applyLookup with empty arrays");
  var invert = [];
  for (var i = 0; i < 256; ++i) invert.push(255 - i);
  lookup.applyLookup(1, 0, 2, 1, invert, [300, 301, "x", 3.5], [], [0]);
  equal(picture(lookup), "0,0,0,255 254,44,0,255 253,44,0,255 3,0,0,255|" +
                         "0,1,0,255 1,1,0,255 2,1,0,255 3,1,0,255",
        "applyLookup on a rectangle, integers by their low 8 bits");
  lookup.applyLookup(0, 0, -1, 2, invert, invert, invert, invert);
  equal(rgba(lookup.colorAt(0, 0)), "0,0,0,255", "a negative width changes nothing");
}

function testPrimitives() {
  var surface = new Surface(8, 8, clear);
  surface.line(0, 0, 3, 0, red);
  equal(countChanged(surface, clear), 4, "a line plots both ends");
  surface = new Surface(8, 8, clear);
  surface.lineSeries([{x: 0, y: 0}, {x: 3, y: 0}], red);
  equal(countChanged(surface, clear), 3, "a line series leaves its last point");
  surface = new Surface(8, 8, clear);
  var five = [{x: 0, y: 0}, {x: 2, y: 0}, {x: 0, y: 2}, {x: 2, y: 2}, {x: 0, y: 5}];
  surface.lineSeries(five, red, LINE_MULTIPLE);
  equal(countChanged(surface, clear), 4, "five points of LINE_MULTIPLE give two segments");
  surface = new Surface(8, 8, clear);
  surface.lineSeries(five, red, 7);
  equal(countChanged(surface, clear), 5 + 2 + 2 + 2 + 2, "a type above 2 counts as LINE_LOOP");
  surface = new Surface(8, 8, clear);
  surface.lineSeries([{x: 0, y: 0}, {x: 3, y: 0}], red, LINE_LOOP);
  equal(countChanged(surface, clear), 3, "LINE_LOOP of two points is LINE_MULTIPLE");

  surface = new Surface(8, 8, white);
  surface.filledRectangle(0, 0, 1, 1, halfRed);
  equal(rgba(surface.colorAt(0, 0)), "255,127,127,255", "BLEND of a primitive");
  surface = new Surface(8, 8, clear);
  surface.point(7, 7, red);
  surface.pointSeries([{x: 1, y: 1}, {x: 2, y: 2, z: 0}], red);
  equal(countChanged(surface, clear), 3, "point and pointSeries");
  var growing = new Surface(2, 2, clear);
  var sneaky = {y: 30};
  Object.defineProperty(sneaky, "x", {
    get: function() {
      growing.width = 40;
      growing.height = 40;
      return 30;
    },
  });
  growing.pointSeries([sneaky], red);
  equal(rgba(growing.colorAt(30, 30)), "255,0,0,255", "a point getter that resizes the surface");

  var outline = new Surface(50, 11, clear);
  outline.outlinedRectangle(0, 0, 50, 11, red, 5);
  equal(rgba(outline.colorAt(25, 5)), "0,0,0,0", "thickness 5 of 11 rows is an outline");
  outline.outlinedRectangle(0, 0, 50, 11, red, 6);
  equal(rgba(outline.colorAt(25, 5)), "255,0,0,255", "thickness 6 of 11 rows is filled");
  outline = new Surface(6, 6, clear);
  outline.outlinedRectangle(0, 0, 6, 6, red, -3);
  equal(countChanged(outline, clear), 20, "a negative thickness counts as 1");

  surface = new Surface(10, 10, clear);
  surface.outlinedCircle(5, 5, 0, red);
  surface.filledCircle(5, 5, 0, red);
  surface.gradientCircle(5, 5, 0, red, white);
  surface.outlinedEllipse(5, 5, 0, 3, red);
  surface.filledEllipse(5, 5, 3, 0, red);
  equal(countChanged(surface, clear), 0, "radii of 0 draw nothing");
  surface.filledCircle(5, 5, 1, red);
  equal(picture(surface.grabSurface(4, 4, 2, 2)),
        "255,0,0,255 255,0,0,255|255,0,0,255 255,0,0,255", "a circle of radius 1");

  var square = [{x: 0, y: 0}, {x: 4, y: 0}, {x: 4, y: 4}, {x: 0, y: 4}];
  surface = new Surface(6, 6, clear);
  surface.polygon(square, red);
  equal(countChanged(surface, clear), 16, "a polygon");
  surface = new Surface(6, 6, clear);
  surface.polygon(square, red, 1);
  equal(countChanged(surface, clear), 9, "an inverted polygon");
  surface = new Surface(6, 6, clear);
  surface.polygon(square, red, 2);
  equal(countChanged(surface, clear), 16, "invert values other than 1 count as 0");

  surface = new Surface(10, 10, clear);
  surface.bezierCurve(red, 2, 0, 0, 5, 9, 9, 0);
  equal(countChanged(surface, clear), 2, "a quadratic curve with step 2 plots its two ends");
  surface = new Surface(10, 10, clear);
  surface.bezierCurve(red, 2, 0, 0, 5, 9, 9, 0, 3, 3);
  equal(countChanged(surface, clear), 2, "... and so does a cubic one");

  surface = new Surface(10, 10, clear);
  surface.gradientLine(0, 0, 9, 0, red, white);
  surface.gradientRectangle(0, 2, 3, 3, red, white, red, white);
  surface.filledTriangle(0, 6, 4, 6, 0, 9, red);
  surface.gradientTriangle(5, 6, 9, 6, 5, 9, red, white, black);
  surface.filledEllipse(7, 2, 2, 2, red);
  surface.outlinedEllipse(7, 2, 2, 2, white);
  surface.outlinedCircle(7, 7, 2, red, true);
  surface.gradientCircle(2, 7, 2, red, white, true);
  equal(rgba(surface.colorAt(0, 0)), "255,0,0,255", "gradientLine starts with colour 1");
  check(countChanged(surface, clear) > 40, "every primitive draws");
}

// What rotate(angle, true) makes of `source`, worked out in the script.
function turnedByRule(source, angle) {
  var cs = Math.cos(angle), sn = Math.sin(angle);
  var w = source.width, h = source.height;
  var xs = [0, w * cs, -h * sn, w * cs - h * sn], ys = [0, w * sn, h * cs, w * sn + h * cs];
  var spanX = Math.max.apply(null, xs) - Math.min.apply(null, xs);
  var spanY = Math.max.apply(null, ys) - Math.min.apply(null, ys);
  var result = new Surface(w + Math.trunc(spanX - w), h + Math.trunc(spanY - h), clear);
  var ox = (spanX - w) / 2, oy = (spanY - h) / 2;
  var halfW = Math.floor(w / 2), halfH = Math.floor(h / 2);
  for (var y = 0; y < result.height; ++y) {
    for (var x = 0; x < result.width; ++x) {
      var dx = x - halfW - ox, dy = y - halfH - oy;
      var sx = dx * cs - dy * sn + halfW, sy = dx * sn + dy * cs + halfH;
      if (sx >= 0 && sx < w && sy >= 0 && sy < h) {
        result.point(x, y, source.colorAt(Math.trunc(sx), Math.trunc(sy)));
      }
    }
  }
  return result;
}

function testTransforms() {
  var turned = coordinates(10, 10);
  equal(turned.rotate(0, true), turned, "rotate gives the surface itself");
  equal(picture(turned), picture(coordinates(10, 10)), "a rotation by 0 keeps every pixel");
  turned.rotate(Math.PI / 2, true);
  equal(turned.width + "x" + turned.height, "10x10", "a quarter turn of 10 x 10 stays 10 x 10");
  equal(countChanged(turned.grabSurface(0, 0, 10, 1), clear), 0, "row 0 becomes transparent");
  var takesColumn = true;
  for (var y = 1; y < 10; ++y) {
    for (var x = 0; x < 10; ++x) {
      takesColumn = takesColumn && rgba(turned.colorAt(x, y)) == (10 - y) + "," + x + ",0,255";
    }
  }
  check(takesColumn, "row y takes source column 10 - y");

  var upright = coordinates(10, 6).rotate(Math.PI / 2, true);
  equal(upright.width + "x" + upright.height, "6x10", "a quarter turn of 10 x 6 is 6 x 10");
  var uprightTakesColumn = countChanged(upright.grabSurface(0, 0, 6, 1), clear) == 0;
  for (var y = 1; y < 10; ++y) {
    for (var x = 0; x < 6; ++x) {
      uprightTakesColumn = uprightTakesColumn &&
                           rgba(upright.colorAt(x, y)) == (10 - y) + "," + x + ",0,255";
    }
  }
  check(uprightTakesColumn, "a quarter turn of 10 x 6: row y takes source column 10 - y");

  var tilted = coordinates(10, 6).rotate(0.5, true);
  equal(tilted.width + "x" + tilted.height, "11x10", "0.5 rad on 10 x 6 with resize");
  equal(picture(tilted), picture(turnedByRule(coordinates(10, 6), 0.5)),
        "0.5 rad on 10 x 6 with resize, pixel by pixel");

  var scaled = coordinates(2, 2);
  equal(scaled.rescale(4, 4), scaled, "rescale gives the surface itself");
  equal(picture(scaled),
        "0,0,0,255 0,0,0,255 1,0,0,255 1,0,0,255|0,0,0,255 0,0,0,255 1,0,0,255 1,0,0,255|" +
        "0,1,0,255 0,1,0,255 1,1,0,255 1,1,0,255|0,1,0,255 0,1,0,255 1,1,0,255 1,1,0,255",
        "rescale 2 x 2 to 4 x 4 repeats each pixel in a block");
  scaled.rescale(0, 9);
  equal(scaled.width, 4, "rescale to no pixels changes nothing");

  var flipped = coordinates(3, 2);
  flipped.flipHorizontally();
  equal(picture(flipped), "2,0,0,255 1,0,0,255 0,0,0,255|2,1,0,255 1,1,0,255 0,1,0,255",
        "flipHorizontally");
  flipped.flipVertically();
  equal(picture(flipped), "2,1,0,255 1,1,0,255 0,1,0,255|2,0,0,255 1,0,0,255 0,0,0,255",
        "flipVertically");

  var original = coordinates(2, 2);
  original.blendMode = SUBTRACT;
  var clone = original.clone();
  equal(picture(clone), picture(original), "clone copies the pixels");
  equal(clone.blendMode, SUBTRACT, "clone copies the blend mode");
  clone.point(0, 0, white);
  equal(rgba(original.colorAt(0, 0)), "0,0,0,255", "a clone is a copy");
}

function testFiles() {
  var pattern = coordinates(4, 3);
  pattern.point(1, 1, new Color(10, 20, 30, 40));
  equal(pattern.save("saved.png"), true, "save writes images/saved.png");
  equal(picture(new Surface("saved.png")), picture(pattern), "the saved file loads the same");
  equal(pattern.save("../root.png"), true, "one .. step writes into the game folder");
  equal(pattern.save("photo.jpg"), true, "a JPEG can be written");
  equal(pattern.save("sub\\back.png"), true, "a backslash separates folders");
  equal(pattern.save("picture.bmp"), false, "an extension the codec cannot write");
  equal(pattern.save("missing/picture.png"), false, "no folders are made");
}

function game() {
  testConstructionAndProperties();
  testBlits();
  testImagesAndGrabs();
  testPixelChanges();
  testPrimitives();
  testTransforms();
  testFiles();
  finish();
}
