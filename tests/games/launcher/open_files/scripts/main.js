// Settings files are shared by name and reach the disk only on flush or on the last close.
// Vardel.getFileList("save/") lists the disk alone; "save" adds the files open in memory.
RequireSystemScript("test.js");

function has(list, name) {
  return list.indexOf(name) >= 0;
}

function onDisk(name) {
  return has(Vardel.getFileList("save/"), name);
}

function game() {
  var first = new File("shared.ini");
  var second = new File("shared.ini");
  first.write("k", 5);
  equal(second.read("k", 0), 5, "the second object sees the first one's write");
  check(has(Vardel.getFileList(), "shared.ini"), "an open file is listed before it is saved");
  check(!onDisk("shared.ini"), "nothing is saved before a flush or the last close");
  first.close();
  check(!onDisk("shared.ini"), "the first of two closes does not save");
  second.close();
  check(onDisk("shared.ini"), "the last close saves");
  var again = new File("shared.ini");
  equal(again.read("k", 0), 5, "the saved value is read back");
  again.close();

  var flushed = new File("flushed.ini");
  flushed.write("x", 1);
  flushed.flush();
  check(onDisk("flushed.ini"), "flush saves");
  flushed.close();

  equal(Vardel.getDirectoryList("missing").length, 0, "a missing folder lists nothing");
  // The failed entry left the current directory as it was: the verdict lands in other/.
  finish();
}
