// Each case ends the run with one reported error, which no script can catch; test.sh runs
// the cases one by one (the parameter is the case number) and looks for their messages.
RequireSystemScript("test.js");

function closedRawFile() {
  var file = new RawFile("closed.bin", true);
  file.close();
  return file;
}

var cases = [
  function () { File(); },
  function () { new File("/settings.ini"); },
  function () { new File("a.ini").getKey(-1); },
  function () { new File("a.ini").getKey("x"); },
  function () { ({write: new File("a.ini").write}).write("k", 1); },
  function () {
    var file = new File("a.ini");
    file.close();
    file.read("k", 0);
  },
  function () { new RawFile("missing.bin"); },
  function () { new RawFile("../../x.bin", true); },
  function () {
    closedRawFile();
    new RawFile("closed.bin").write(new ByteArray(1));
  },
  function () { closedRawFile().getSize(); },
  function () { closedRawFile().setPosition({}); },
  function () { closedRawFile().getPosition(); },
  function () { closedRawFile().read(1); },
  function () { closedRawFile().read({}); },
  function () { RawFile(); },
  function () { new RawFile("out.bin", {}); },
  function () { new RawFile("out.bin", true).write("text"); },
  function () { new RawFile("out.bin", true).write([1, 2]); },
  function () { new Log("/game.log"); },
  function () { new Log("missing/game.log"); },
  function () { Log(); },
  function () { new Log("game.log").write(); },
  function () { new Log("game.log").beginBlock(); },
  function () { new ByteArray(2)[0] = {}; },
  function () { ({concat: new ByteArray(1).concat}).concat(); },
  function () { new ByteArray(1).slice({}); },
];

function game(index) {
  runErrorCase(cases, index);
}
