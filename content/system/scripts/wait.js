// Waiting helpers for games: RequireSystemScript("wait.js").
// Both keep presenting the screen while they wait, so the window stays responsive.

// Waits for the next key press and returns its key code (KEY_ENTER, KEY_A ...). Other
// events that arrive meanwhile (key releases, mouse buttons) are dropped.
function WaitForKeyPress() {
  for (;;) {
    while (Input.events.length > 0) {
      var event = Input.events.pop();
      if (event.type == EVENT_KEY_DOWN) return event.key;
    }
    Screen.flip();
  }
}

// Presents frames for about `milliseconds` and returns.
function Delay(milliseconds) {
  var end = Vardel.getTime() + milliseconds;
  while (Vardel.getTime() < end) Screen.flip();
}
