// Each case ends the run with one reported argument error of a Surface method; test.sh
// runs the cases one by one and looks for their messages.
RequireSystemScript("test.js");

var white = new Color(255, 255, 255);
var surface = new Surface(10, 10, white);

var cases = [
  function () { ({blit: surface.blitSurface}).blit(surface, 0, 0); },
  function () { surface.blitSurface(surface, 0); },
  function () { surface.blitSurface({}, 0, 0); },
  function () { surface.blitMaskSurface(surface, 0, 0, [255, 255, 255]); },
  function () { surface.applyColorFX(0, 0, 1, 1, [0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255]); },
  function () { surface.pointSeries({}, white); },
  function () { surface.pointSeries([], white); },
  function () { surface.lineSeries([{x: 0, y: 0}], white); },
  function () { surface.polygon([{x: 0, y: 0}, {x: 1, y: 0}, {x: 1}], white); },
  function () { surface.lineSeries([{x: 0, y: 0}, 5], white); },
  function () { surface.rotate("a", true); },
  function () { surface.point(0, 0); },
  function () { surface.pointSeries([{x: 0, y: 0}, {y: 0}], white); },
  function () { surface.polygon([{x: 0, y: 0}, {x: 1, y: 0}], white); },
  function () { surface.rotate.call({}, 1, true); },
  function () { surface.applyColorFX4(0, 0, 1, 1, white, white, white); },
  function () { surface.gradientCircle.call(white, 1, 1, 1, white, white); },
  function () { surface.transformBlitMaskSurface(surface, 0, 0, 1, 0, 1, 1, 0, 1); },
];

function game(index) {
  runErrorCase(cases, index);
}
