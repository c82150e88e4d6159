// Key bindings through input playback (playback.txt): a held key runs its down script once and
// its up script once, a key that goes down and up between two frames runs nothing, a bound
// Escape does not end the map engine until it is unbound, and bindings outlive ChangeMap and
// the end of the map engine.
RequireSystemScript("test.js");

var fired = [], exits = [], updates = 0;

function Fired(what) { fired.push(what + " " + GetCurrentMap()); }

// A runaway run ends by itself instead of waiting for the test's timeout.
function Update() {
  if (++updates == 3000) ExitMapEngine();
}

function game() {
  var keyboard = Input.keyboard;
  keyboard.bindKey(KEY_A, "Fired('A down')", "Fired('A up')");
  keyboard.bindKey(KEY_B, "Fired('B down')", "Fired('B up')");
  keyboard.bindKey(KEY_ESCAPE, "", "");
  keyboard.bindKey(KEY_C, "Fired('C down'); ChangeMap('b.rmp')", "");
  keyboard.bindKey(KEY_D, "Fired('D down'); Input.keyboard.unbindKey(KEY_ESCAPE)", "");
  SetUpdateScript("Update()");

  MapEngine("a.rmp", 60);
  equal(fired.join(), "A down a.rmp,A up a.rmp,C down a.rmp,A down b.rmp,A up b.rmp,D down b.rmp",
        "the first run's bindings");
  equal(exits.join(), "a,b", "the maps closed");
  check(updates < 3000, "Escape ended the first run");

  fired = [];
  MapEngine("a.rmp", 60);
  equal(fired.join(), "A down a.rmp,A up a.rmp", "the second run's bindings");
  check(updates < 3000, "Escape ended the second run");
  finish();
}
