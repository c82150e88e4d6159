// Each case ends the run with one reported error of the Surface, Color or ColorMatrix
// constructors; test.sh runs the cases one by one and looks for their messages.
RequireSystemScript("test.js");

var white = new Color(255, 255, 255);

var cases = [
  function () { Surface(); },
  function () { new Surface(-1, 10, white); },
  function () { new Surface(100000, 100000, white); },
  function () { new Surface("/a.png"); },
  function () { new Surface("missing.png"); },
  function () { new Surface(10, 10); },
  function () { new Surface("a.png", 1); },
  function () { new Surface("x", 10, white); },
  function () { new Color(1, 2); },
  function () { new ColorMatrix(0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0); },
  function () { new Color(1, 2, {}); },
  function () { white.red = {}; },
];

function game(index) {
  runErrorCase(cases, index);
}
