// One reported error per run: game() gets the name of a case from -parameters and runs it;
// test.sh looks for the case's message in the output. Reported errors cannot be caught, so
// the line after the failing call must never run.
var white = new Color(255, 255, 255);
var image = new Image(SYSTEM_ARROW);
var surface = new Surface(4, 4, white);
var point = {x: 1, y: 1};

var cases = {
  imageNoArgument: function() { new Image(); },
  imageUnknownIdentifier: function() { new Image(0); },
  imageNameAndSecondArgument: function() { new Image("arrow.png", 1); },
  imageWrongType: function() { new Image(true); },
  imageInvalidName: function() { new Image("../../arrow.png"); },
  imageMissingFile: function() { new Image("missing.png"); },
  imageCreateSurfaceOnOther: function() { image.createSurface.call(surface); },
  imageCloneOnOther: function() { image.clone.call({}); },

  blitTooFew: function() { Screen.blit(image, 0); },
  blitInvalidSource: function() { Screen.blit({}, 0, 0); },
  blitColorSource: function() { Screen.blit(white, 0, 0); },
  rotateBlitInvalidSource: function() { Screen.rotateBlit(5, 0, 0, 1.0); },
  zoomBlitInvalidSource: function() { Screen.zoomBlit(null, 0, 0, 2.0); },
  transformBlitInvalidSource: function() { Screen.transformBlit([], 0, 0, 1, 0, 1, 1, 0, 1); },
  transformBlitTooFew: function() { Screen.transformBlit(image, 0, 0, 1, 0, 1, 1, 0); },
  blitBadPosition: function() { Screen.blit(image, "x", 0); },
  rotateBlitBadAngle: function() { Screen.rotateBlit(surface, 0, 0, "a"); },
  zoomBlitBadMode: function() { Screen.zoomBlit(image, 0, 0, 2.0, {}); },

  grabSurfaceTooFew: function() { Screen.grabSurface(0, 0, 1); },
  grabSurfaceNoWidth: function() { Screen.grabSurface(0, 0, 0, 10); },
  grabSurfaceOffScreen: function() { Screen.grabSurface(160, 0, 10, 10); },
  grabSurfaceAbove: function() { Screen.grabSurface(0, -30, 10, 20); },
  grabImageNegativeHeight: function() { Screen.grabImage(0, 0, 10, -1); },
  grabImageOffScreen: function() { Screen.grabImage(-20, 0, 15, 10); },

  pointBadColor: function() { Screen.point(0, 0, {}); },
  pointSeriesEmpty: function() { Screen.pointSeries([], white); },
  pointSeriesInvalidPoint: function() { Screen.pointSeries([point, {x: 1}], white); },
  pointSeriesNoArray: function() { Screen.pointSeries(point, white); },
  lineSeriesOnePoint: function() { Screen.lineSeries([point], white); },
  lineSeriesInvalidPoint: function() { Screen.lineSeries([point, point, 7], white); },
  polygonTwoPoints: function() { Screen.polygon([point, point], white); },
  polygonInvalidPoint: function() { Screen.polygon([point, point, null], white); },
  lineTooFew: function() { Screen.line(0, 0, 1, white); },
  bezierBadStep: function() { Screen.bezierCurve(white, "fine", 0, 0, 1, 1, 2, 2); },
  outlinedRectangleBadThickness: function() { Screen.outlinedRectangle(0, 0, 5, 5, white, {}); },
  gradientCircleBadColor: function() { Screen.gradientCircle(5, 5, 3, white, 4); },

  frameRateObject: function() { Screen.frameRate = {}; },
  clipRectObject: function() { Screen.clipRect.width = [1]; },
};

function game(name) {
  if (!cases[name]) throw new Error("no case " + name);
  cases[name]();
  throw new Error("the case " + name + " went on after its error");
}
