// Input that arrives through the window: events in order, the key and button states they
// leave, and the mouse position.
RequireSystemScript("test.js");

// The next event, or null when none came in time.
function nextEvent(text) {
  if (!waitFor(function () { return Input.events.length > 0; })) {
    check(false, "no event came: " + text);
    return null;
  }
  return Input.events.pop();
}

function expectEvent(type, key, text) {
  var event = nextEvent(text);
  if (event) equal(event.type + ":" + event.key, type + ":" + key, text);
}

function game() {
  Input.events.clear();
  // Pressed and released between two updates: both events queue, the key reads up.
  expectEvent(EVENT_KEY_DOWN, KEY_A, "key down of KEY_A");
  expectEvent(EVENT_KEY_UP, KEY_A, "key up of KEY_A");
  equal(Input.keyboard.keys[KEY_A], false, "KEY_A after its press and release");

  expectEvent(EVENT_KEY_DOWN, KEY_B, "key down of KEY_B");
  equal(Input.keyboard.keys[KEY_B], true, "KEY_B while it is held");
  equal(Input.keyboard.isFree(), false, "a held key: the keyboard is not free");

  expectEvent(EVENT_MOUSE_BUTTON_DOWN, MOUSE_LEFT, "left button down");
  equal(Input.mouse.buttons[MOUSE_LEFT], true, "the left button while it is held");
  expectEvent(EVENT_MOUSE_WHEEL, MOUSE_WHEEL_UP, "wheel up");
  equal(Input.mouse.buttons[MOUSE_LEFT], true, "the wheel leaves the buttons");
  equal(Input.mouse.buttons[MOUSE_MIDDLE], false, "the wheel is no button");
  expectEvent(EVENT_MOUSE_BUTTON_UP, MOUSE_LEFT, "left button up");
  equal(Input.mouse.buttons[MOUSE_LEFT], false, "the left button after its release");

  expectEvent(EVENT_KEY_UP, KEY_B, "key up of KEY_B");
  equal(Input.keyboard.keys[KEY_B], false, "KEY_B after its release");
  equal(Input.keyboard.isFree(), true, "the keyboard is free again");

  // Reading the event count pumps the window; the position itself does not.
  check(waitFor(function () { return Input.events.length == 0 && Input.mouse.x == 10; }),
        "the mouse moved to x 10: " + Input.mouse.x);
  equal(Input.mouse.y, 20, "the mouse moved to y 20");
  equal(Input.events.length, 0, "a move queues no event");
  finish();
}
