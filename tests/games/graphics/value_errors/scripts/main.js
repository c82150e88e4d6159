// Each case ends the run with one reported error of a Surface method given values it
// refuses, huge sizes among them; test.sh runs the cases one by one and looks for their
// messages.
RequireSystemScript("test.js");

var white = new Color(255, 255, 255);
var surface = new Surface(10, 10, white);

var cases = [
  function () { surface.grabSurface(-1, 0, 1, 1); },
  function () { surface.grabImage(0, 0, 11, 1); },
  function () { surface.grabSurface(0, 11, 0, 0); },
  function () { surface.colorAt(10, 0); },
  function () { surface.point(0, -1, white); },
  function () { surface.applyLookup(-1, 0, 1, 1, [], [], [], []); },
  function () { surface.applyLookup(0, 0, 1, 11, [], [], [], []); },
  function () { surface.applyLookup(0, -2, 1, 1, [], [], [], []); },
  function () { surface.applyLookup(3, 0, 8, 1, [], [], [], []); },
  function () { surface.grabImage(0, 12, 1, 1); },
  function () { surface.grabSurface(9, 0, 2, 1); },
  function () { surface.rescale(-1, 2); },
  function () { surface.rescale(100000, 100000); },
  function () { new Surface(1, 100000, white).width = 100000; },
  function () { new Surface(1 << 20, 1, white).rotate(Math.PI / 4, true); },
  function () { surface.save("/x.png"); },
];

function game(index) {
  runErrorCase(cases, index);
}
