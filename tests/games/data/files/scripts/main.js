// File: typed settings in save/, shared between objects of one name. RawFile: bytes in
// other/.
RequireSystemScript("test.js");

// The content of a file on disk, read through other/, from which one ".." may climb.
function diskText(path) {
  var file = new RawFile("../" + path);
  var text = file.read(file.getSize()).toString();
  file.close();
  return text === undefined ? "" : text;
}

function hasLine(text, line) {
  return ("\n" + text).indexOf("\n" + line + "\n") >= 0;
}

function testValues() {
  var file = new File("values.ini");
  file.write("n", 5);
  equal(file.read("n", 0), 5, "an integer read with an integer default");
  equal(file.read("n", ""), "5", "an integer read with a string default");
  equal(file.read("n", 0.5), 5, "an integer read with a floating-point default");
  equal(file.read("x", 1.5), 1.5, "a missing key gives the default");
  file.write("b", true);
  equal(file.read("b", false), true, "a boolean");
  file.write("f", false);
  equal(file.read("f", true), false, "a false boolean");
  file.write("d", 2.25);
  equal(file.read("d", 0.5), 2.25, "a floating-point number");
  file.write("negative", -7);
  equal(file.read("negative", 0), -7, "a negative integer");
  file.write("s", "some text");
  equal(file.read("s", ""), "some text", "a string");
  file.write("u", undefined);
  equal(file.read("u", ""), "undefined", "undefined is stored as text");
  file.write("o", null);
  equal(file.read("o", ""), "null", "null is stored as text");
  file.close();

  var text = diskText("save/values.ini");
  check(hasLine(text, "n=5"), "n=5 on disk: " + text);
  check(hasLine(text, "b=1"), "a boolean true is stored as 1");
  check(hasLine(text, "f=0"), "a boolean false is stored as 0");
  check(hasLine(text, "x=1.5"), "reading a missing key stores the default");
  check(hasLine(text, "u=undefined"), "undefined on disk");
}

function testKeys() {
  var file = new File("keys.ini");
  file.write("b", 1);
  file.write("a", 2);
  file.write("c", 3);
  equal(file.getNumKeys(), 3, "getNumKeys");
  var keys = [];
  for (var i = 0; i < file.getNumKeys(); ++i) keys.push(file.getKey(i));
  equal(keys.sort().join(","), "a,b,c", "getKey lists every key");
  equal(file.getKey(3), "", "getKey at getNumKeys() gives the empty string");
  file.close();

  var sections = new File("sections.ini");
  equal(sections.getNumKeys(), 2, "keys of a named section are counted");
  var found = [sections.getKey(0), sections.getKey(1)].sort().join(",");
  equal(found, "inner,top", "keys of a named section are listed");
  equal(sections.read("top", 0), 1, "the unnamed section of a file edited by hand");
  sections.close();
}

// Two objects of one name share one settings file, which reaches the disk on flush and when
// the last object lets go.
function testSharedFile() {
  var first = new File("shared.ini");
  var second = new File("shared.ini");
  first.write("k", 1);
  equal(second.read("k", 0), 1, "two File objects see each other's writes");
  first.flush();
  check(hasLine(diskText("save/shared.ini"), "k=1"), "flush writes the file");
  second.write("k", 2);
  check(hasLine(diskText("save/shared.ini"), "k=1"), "a write stays in memory");
  first.close();
  first.close();
  check(hasLine(diskText("save/shared.ini"), "k=1"), "the file is kept while one object holds it");
  second.close();
  check(hasLine(diskText("save/shared.ini"), "k=2"), "the last close writes the file");
}

function byteList(array) {
  return Array.prototype.join.call(array, ",");
}

function testRawFile() {
  var output = new RawFile("bytes.bin", true);
  equal(output.getSize(), 0, "a new raw file is empty");
  output.write(new ByteArray(0, 1, 2, 255));
  equal(output.getPosition(), 4, "the position after a write");
  output.write(new ByteArray("ab"));
  equal(output.getSize(), 6, "the size after two writes");
  output.close();
  output.close();

  var input = new RawFile("bytes.bin", false);
  equal(input.getSize(), 6, "getSize");
  equal(byteList(input.read(2)), "0,1", "read(2)");
  equal(input.getPosition(), 2, "the position after a read");
  input.setPosition(3);
  equal(byteList(input.read(100)), "255,97,98", "a read is shorter at the end of the file");
  equal(input.read(5).length, 0, "a read at the end of the file is empty");
  input.setPosition(0);
  equal(input.read(0).length, 0, "read(0) is empty");
  equal(input.read(-3).length, 0, "a negative count reads nothing");
  equal(input.getPosition(), 0, "reading nothing does not move");
  input.close();

  new RawFile("bytes.bin", true).close();
  var replaced = new RawFile("bytes.bin");
  equal(replaced.getSize(), 0, "opening for writing replaces the content");
  replaced.close();
}

function game() {
  testRawFile();
  testValues();
  testKeys();
  testSharedFile();
  finish();
}
