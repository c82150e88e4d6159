// The native memory of byte arrays and surfaces: game(name) runs the case `name`. The two
// "discard" cases make and drop many large objects and write their verdicts; one_array goes
// beyond the game's memory limit, which ends it with the out-of-memory error.
RequireSystemScript("test.js");

var kMebibyte = 1 << 20;

var white = new Color(255, 255, 255);

var cases = {
  // 40 concat results of 64 MiB each, dropped at once: 2.5 GiB in all
  discard_arrays: function () {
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
  // 30 clones of a 4096 x 4096 surface (64 MiB each), dropped at once: 1.9 GiB in all
  discard_surfaces: function () {
    var original = new Surface(4096, 4096, white);
    for (var i = 0; i < 30; ++i) {
      var copy = original.clone();
      if (i % 10 == 0) equal(copy.width, 4096, "the width of clone " + i);
    }
    finish();
  },
  // one array larger than the limit
  one_array: function () {
    new ByteArray(100 * kMebibyte);
  },
};

function game(name) {
  cases[name]();
}
