// ByteArray: construction, elements, length, the methods and the generic array methods.
RequireSystemScript("test.js");

function byteList(array) {
  return Array.prototype.join.call(array, ",");
}

function testConstruction() {
  var inner = new ByteArray(1, 2);
  var cases = [
    [new ByteArray(), "", "no arguments"],
    [new ByteArray(3), "0,0,0", "one integer: that many zeros"],
    [ByteArray(2), "0,0", "called without new"],
    [new ByteArray(-4), "", "a negative length"],
    [new ByteArray(3.0), "0,0,0", "an integral number"],
    [new ByteArray(3, "ab"), "3,97,98", "an integer and a string"],
    [new ByteArray("ab", inner), "97,98,1,2", "a string and a byte array"],
    [new ByteArray(300, -1, 256), "44,255,0", "integers keep their low 8 bits"],
    [new ByteArray("x", null, undefined, true, 1.5, {}, [1]), "120", "other values are skipped"],
    [new ByteArray("\xe9\xff"), "233,255", "8-bit characters"],
    [new ByteArray(""), "", "the empty string"],
  ];
  for (var i = 0; i < cases.length; ++i) {
    equal(byteList(cases[i][0]), cases[i][1], "construction: " + cases[i][2]);
  }
  equal(new ByteArray(3).length, 3, "length of ByteArray(3)");
  equal(new ByteArray(3, "ab").length, 3, "length of ByteArray(3, \"ab\")");
  equal(new ByteArray(1)[0], 0, "elements are numbers");
}

function testElements() {
  var array = new ByteArray();
  array[10] = 7;
  equal(array.length, 11, "storing element 10 of an empty array");
  equal(array[10], 7, "the stored element");
  equal(array[5], 0, "the bytes before it are zero");
  array[2] = 300;
  equal(array[2], 44, "storing 300 stores 44");
  array[3] = -1;
  equal(array[3], 255, "storing -1 stores 255");
  array["4"] = "12";
  equal(array[4], 12, "a numeric string index and value");
  array[-1] = 5;
  equal(array.length, 11, "a negative index is ignored");
  equal(array[-1], undefined, "a negative index reads undefined");
  equal(array[11], undefined, "an index past the end reads undefined");

  var removed = new ByteArray(1, 2, 3);
  delete removed[0];
  equal(byteList(removed), "2,3", "deleting element 0 moves the rest down");
  equal(removed.length, 2, "deleting element 0 of 3 bytes");
  delete removed[5];
  equal(removed.length, 2, "deleting past the end changes nothing");
  delete removed.length;
  equal(removed.length, 2, "length is permanent");

  var resized = new ByteArray(2, 3);
  resized.length = 5;
  equal(byteList(resized), "2,3,0,0,0", "a longer length adds zeros");
  resized.length = 1;
  equal(byteList(resized), "2", "a shorter length truncates");
  resized.length = -3;
  equal(resized.length, 0, "a negative length empties the array");

  var small = new ByteArray(5, 6);
  check(0 in small && 1 in small && !(2 in small), "the in operator sees the elements");
  check("length" in small, "the in operator sees length");
  equal(Object.keys(small).join(","), "0,1", "the enumerable properties are the elements");
  var names = [];
  for (var name in small) names.push(name);
  equal(names.join(","), "0,1", "for-in lists the elements");
  check(small.hasOwnProperty("concat") && small.hasOwnProperty("hash"),
        "the methods are own properties");
  check(!small.propertyIsEnumerable("length"), "length is not enumerable");

  small.label = "plain";
  equal(small.label, "plain", "other properties behave as on a plain object");
  small["1.5"] = 9;
  equal(small["1.5"], 9, "a fractional name is no index");
  equal(small.length, 2, "a fractional name does not change the length");
  delete small.label;
  equal(small.label, undefined, "other properties can be deleted");
}

function testArrayMethods() {
  var array = new ByteArray(1, 2, 3);
  check(array instanceof ByteArray, "instanceof ByteArray");
  check(Array.isArray(Object.getPrototypeOf(Object.getPrototypeOf(array))),
        "the prototype inherits from an array");
  equal(array.join("-"), "1-2-3", "join");
  equal(array.indexOf(3), 2, "indexOf");
  equal(Array.prototype.map.call(array, function (b) { return b * 2; }).join(","), "2,4,6", "map");
  equal(array.push(9), 4, "push gives the new length");
  equal(byteList(array), "1,2,3,9", "push stores the byte");
  array.reverse();
  equal(byteList(array), "9,3,2,1", "reverse");
}

function testSlice() {
  var array = new ByteArray(1, 2, 3, 4, 5);
  var cases = [
    [[], "1,2,3,4,5"],
    [[-2], "4,5"],
    [[3, 1], ""],
    [[1, 3], "2,3"],
    [[2, -1], "3,4"],
    [[-10], "1,2,3,4,5"],
    [[10], ""],
    [[0, 10], "1,2,3,4,5"],
    [[-3, -10], ""],
  ];
  for (var i = 0; i < cases.length; ++i) {
    var part = array.slice.apply(array, cases[i][0]);
    equal(byteList(part), cases[i][1], "slice(" + cases[i][0].join(", ") + ")");
  }
  check(array.slice(1) instanceof ByteArray, "slice gives a byte array");
}

function testConcat() {
  var array = new ByteArray(1, 2);
  var joined = array.concat(3, "a", new ByteArray(4), 300, {});
  equal(byteList(joined), "1,2,3,97,0,0,0,0,44", "concat appends its arguments");
  equal(byteList(array), "1,2", "concat leaves the array unchanged");
  equal(byteList(array.concat()), "1,2", "concat without arguments copies");
  equal(byteList(array.concat(array)), "1,2,1,2", "concat with the array itself");
}

function testTextAndHash() {
  equal(new ByteArray("hi\xff").toString(), "hi\xff", "toString");
  equal(new ByteArray(104, 105).toString(), "hi", "toString of bytes");
  equal(new ByteArray().toString(), undefined, "toString of an empty array");
  equal(new ByteArray("abc").hash(), "900150983cd24fb0d6963f7d28e17f72", "hash");
  equal(new ByteArray(0, 1, 2, 255).hash(), "0416dab819887333af831f8c765ac2ae", "hash of bytes");
  equal(new ByteArray().hash(), undefined, "hash of an empty array");
  equal(new ByteArray("abc").hash(), HashFromString("abc"), "hash matches HashFromString");
}

function game() {
  testConstruction();
  testElements();
  testArrayMethods();
  testSlice();
  testConcat();
  testTextAndHash();
  finish();
}
