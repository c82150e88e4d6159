// The Input object without a person at the keys: key names, the event queue, key, lock,
// mouse and joystick state, players, and how its indexed members treat other names.
RequireSystemScript("test.js");

function testKeyToString() {
  var cases = [
    [KEY_A, false, "a"], [KEY_A, true, "A"], [KEY_Z, true, "Z"],
    [KEY_8, false, "8"], [KEY_8, true, "*"], [KEY_2, true, "@"], [KEY_0, true, ")"],
    [KEY_NUM_8, false, "8"], [KEY_NUM_8, true, "8"],
    [KEY_TILDE, false, "`"], [KEY_TILDE, true, "~"],
    [KEY_MINUS, true, "_"], [KEY_EQUALS, true, "+"],
    [KEY_OPENBRACE, true, "{"], [KEY_CLOSEBRACE, false, "]"],
    [KEY_SEMICOLON, true, ":"], [KEY_APOSTROPHE, false, "'"], [KEY_APOSTROPHE, true, "\""],
    [KEY_COMMA, true, "<"], [KEY_PERIOD, true, ">"], [KEY_SLASH, true, "?"],
    [KEY_BACKSLASH, false, "\\"], [KEY_BACKSLASH, true, "|"],
    [KEY_SPACE, false, " "], [KEY_SPACE, true, " "],
    [KEY_ENTER, false, ""], [KEY_ESCAPE, true, ""], [KEY_F1, false, ""], [KEY_SHIFT, true, ""],
    [0, false, ""], [200, true, ""], [-1, false, ""],
  ];
  for (var i = 0; i < cases.length; ++i) {
    var c = cases[i];
    equal(Input.keyboard.keyToString(c[0], c[1]), c[2], "keyToString(" + c[0] + ", " + c[1] + ")");
  }
}

function testEvents() {
  Input.events.clear();
  equal(Input.events.length, 0, "clear empties the queue");
  Input.events.push({type: EVENT_USER, key: 42});
  Input.events.push({type: EVENT_KEY_UP, key: KEY_A, extra: "ignored"});
  equal(Input.events.length, 2, "push appends");
  var first = Input.events.pop();
  equal(first.type, EVENT_USER, "pop gives the first event's type");
  equal(first.key, 42, "pop gives the first event's key");
  equal(Object.keys(first).join(","), "type,key", "an event has type and key");
  var second = Input.events.pop();
  equal(second.type + ":" + second.key, EVENT_KEY_UP + ":" + KEY_A, "the second event");
  equal(Input.events.length, 0, "pop removes events");
  Input.events.push({type: 2.0, key: -7});
  equal(Input.events.pop().key, -7, "integral numbers and negative keys");
}

function testKeyboard() {
  equal(Input.keyboard.isFree(), true, "no key is down");
  equal(Input.keyboard.keys[KEY_A], false, "keys[KEY_A]");
  equal(Input.keyboard.keys["29"], false, "a key index given as a string");
  equal(Input.keyboard.keys[300], false, "a key index past the table");
  equal(Input.keyboard.keys[-1], false, "a negative key index");
  equal(Input.keyboard.mods[KEY_SHIFT], 0, "mods[KEY_SHIFT] is the number 0");
  equal(Input.keyboard.mods[KEY_A], 0, "mods of a key without a lock");
  equal(typeof Input.keyboard.mods[KEY_CAPSLOCK], "boolean", "mods[KEY_CAPSLOCK]");
  equal(typeof Input.keyboard.mods[KEY_NUMLOCK], "boolean", "mods[KEY_NUMLOCK]");
  equal(typeof Input.keyboard.mods[KEY_SCROLLOCK], "boolean", "mods[KEY_SCROLLOCK]");
}

function testMouse() {
  equal(typeof Input.mouse.x, "number", "mouse.x");
  equal(typeof Input.mouse.y, "number", "mouse.y");
  for (var b = MOUSE_LEFT; b <= MOUSE_RIGHT; ++b) {
    equal(Input.mouse.buttons[b], false, "mouse.buttons[" + b + "]");
  }
  // The moves are reported at a later pump point, which may come at any call or loop; the
  // y move is the last, so once y has moved both are reported. Setting y keeps the x asked
  // for, not the x last reported.
  var x = Input.mouse.x;
  var y = Input.mouse.y;
  Input.mouse.x = x + 5;
  Input.mouse.y = y + 5;
  check(waitFor(function () { return Input.events.length == 0 && Input.mouse.y == y + 5; }),
        "setting mouse.y moves the mouse: " + Input.mouse.y);
  equal(Input.mouse.x, x + 5, "setting mouse.y keeps the x that was set");
}

function testJoysticksAndPlayers() {
  equal(Input.joysticks.length, 0, "no joysticks");
  equal(Input.joysticks[0], undefined, "no joystick objects");
  for (var p = 0; p < 4; ++p) equal(Input.players[p], "", "no person at player " + p);
  Input.players[2] = "";
  equal(Input.players[2], "", "detaching where nobody is attached");
}

// Only integer names are indexes; every other name behaves as on a plain object.
function testOtherNames() {
  var keys = Input.keyboard.keys;
  equal(keys.label, undefined, "a name that is no index");
  keys.label = "plain";
  equal(keys.label, "plain", "a property that is no index keeps its value");
  keys["1.5"] = 3;
  equal(keys["1.5"], 3, "a fractional name is no index");
  keys[KEY_A] = true;
  equal(keys[KEY_A], false, "key states are read-only");
  Input.players.label = "plain";
  equal(Input.players.label, "plain", "players keeps other properties");
  var events = Input.events;
  Input.events = null;
  check(Input.events === events, "Input's members are read-only");
}

function game() {
  testKeyToString();
  testEvents();
  testKeyboard();
  testMouse();
  testJoysticksAndPlayers();
  testOtherNames();
  finish();
}
