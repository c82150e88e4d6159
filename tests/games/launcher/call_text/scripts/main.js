// Records the arguments game() was called with, one "typeof:value" line each, in
// other/arguments.txt; test.sh compares them with the command line.
function game() {
  var lines = "count:" + arguments.length + "\n";
  for (var i = 0; i < arguments.length; ++i) {
    lines += typeof arguments[i] + ":" + arguments[i] + "\n";
  }
  var file = new RawFile("arguments.txt", true);
  file.write(new ByteArray(lines));
  file.close();
}
