// A script loop inside a callback that a native runs, and the engine's own waits: game(name)
// marks that the case begins, then runs the case `name`. A callback loops for ever without
// calling another native (whose return would end the native's state). Only a close request
// ends a case.
function loopForEver() {
  for (;;) {}
}

var white = new Color(255, 255, 255);
var loopingPoint = { get x() { loopForEver(); return 0; }, y: 0 };
var cases = {
  // toString of an argument that a native converts
  hash_to_string: function () { HashFromString({ toString: loopForEver }); },
  // a point's getter while polygon reads its array
  screen_polygon: function () {
    Screen.polygon([{ x: 0, y: 0 }, { x: 4, y: 0 }, loopingPoint], white);
  },
  surface_polygon: function () {
    var surface = new Surface(8, 8, white);
    surface.polygon([{ x: 0, y: 0 }, { x: 4, y: 0 }, loopingPoint], white);
  },
  // valueOf of a string argument without a toString
  list_value_of: function () {
    Vardel.getFileList({ toString: null, valueOf: loopForEver });
  },
  // the frame clock's wait at one frame a second, which pumps every eighth frame only
  slow_flips: function () {
    Screen.frameRate = 1;
    for (;;) Screen.flip();
  },
  // the wait for an input event
  event_wait: function () {
    for (;;) Input.events.pop();
  },
};

function game(name) {
  var marker = new RawFile("looping.txt", true);
  marker.close();
  cases[name]();
}
