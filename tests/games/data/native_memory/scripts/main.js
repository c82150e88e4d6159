// The native memory of byte arrays: game(name) runs the case `name`. "discard" makes and
// drops many large arrays and writes its verdict; the others go beyond the game's memory
// limit, which ends them with the out-of-memory error.
RequireSystemScript("test.js");

var kMebibyte = 1 << 20;

var cases = {
  // 40 concat results of 64 MiB each, dropped at once: 2.5 GiB in all
  discard: function () {
    var half = new ByteArray(32 * kMebibyte);
    half[half.length - 1] = 7;
    for (var i = 0; i < 40; ++i) {
      var joined = half.concat(half);
      if (i % 10 == 0) {
        equal(joined.length, 64 * kMebibyte, "the length of concat result " + i);
        equal(joined[joined.length - 1], 7, "the last byte of concat result " + i);
      }
    }
    finish();
  },
  // one array larger than the limit
  one_array: function () {
    new ByteArray(100 * kMebibyte);
  },
  // arrays within the limit each, kept until they go beyond it together
  kept_arrays: function () {
    var kept = [];
    for (var i = 0; i < 100; ++i) kept.push(new ByteArray(16 * kMebibyte));
  },
  // an array grown beyond the limit through its length, and through an element
  grown_length: function () {
    var bytes = new ByteArray(16);
    bytes.length = 100 * kMebibyte;
  },
  grown_element: function () {
    var bytes = new ByteArray(16);
    bytes[100 * kMebibyte] = 1;
  },
  // a concat result beyond the limit
  concat: function () {
    var part = new ByteArray(20 * kMebibyte);
    part.concat(part, part, part, part);
  },
};

function game(name) {
  cases[name]();
}
