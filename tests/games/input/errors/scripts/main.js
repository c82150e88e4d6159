// Each case ends the run with one reported error, which no script can catch; test.sh runs
// the cases one by one (the parameter is the case number) and looks for their messages.
RequireSystemScript("test.js");

var cases = [
  function () { return Input.mouse.buttons[3]; },
  function () { return Input.players[4]; },
  function () { return Input.players[-1]; },
  function () { Input.players[-1] = "hero"; },
  function () { Input.players[4] = ""; },
  function () { Input.players[0] = "hero"; },
  function () { Input.events.push({type: EVENT_USER}); },
  function () { Input.events.push({type: "5", key: 1}); },
  function () { Input.events.push(5); },
  function () { Input.keyboard.keyToString(KEY_A); },
  function () { Input.keyboard.bindKey(KEY_A, "", ""); },
  function () { Input.keyboard.unbindKey(KEY_A); },
  function () { Input.keyboard.keyToString({}, true); },
];

function game(index) {
  runErrorCase(cases, index);
}
