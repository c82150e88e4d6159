// The game of bench/native_call_bench.sh: times loops of native calls and of object creation
// inside a running game, the cases interleaved and the whole round repeated, and writes the
// table of medians to other/natives.txt.
//
// Every case is compared with a reference of the same sort: natives with BareNative, a bare
// SpiderMonkey native; object creation with a plain script constructor, whose objects the
// compiler still allocates in these loops (a loop that reads a field of each costs the same).
// The stricter ratio takes the cost of the empty loop off both.

function P(red, green, blue, alpha) {
  this.red = red;
  this.green = green;
  this.blue = blue;
  this.alpha = alpha;
}

// The cases in the order they are timed and printed. A case names the reference it is
// compared with, the loop whose cost is taken off both for the stricter ratio, and its goal.
function makeCases() {
  var black = new Color(0, 0, 0);
  var white = new Color(255, 255, 255, 128);
  var surface = new Surface(64, 64, black);
  var image = surface.createImage();
  var log = new Log("natives.log");
  var file = new File("natives.cfg");

  var emptyLoop = {name: "empty loop", calls: 1000000, loop: function (n) {
    var s = 0;
    for (var i = 0; i < n; ++i) s = (s & 1023) + i;
    return s;
  }};
  var bare = {name: "BareNative(a, b), a bare native", calls: 200000, loop: function (n) {
    var s = 0;
    for (var i = 0; i < n; ++i) s = BareNative(s & 1023, i);
    return s;
  }};
  var plain = {name: "new P(r, g, b, a), a script object", calls: 200000, loop: function (n) {
    var s = 0;
    for (var i = 0; i < n; ++i) {
      var made = new P(i & 255, 2, 3, 4);
      s += 1;
    }
    return s;
  }};
  // A native call compared with the bare native, less the empty loop.
  function call(name, goal, loop) {
    return {name: name, calls: 200000, reference: bare, base: emptyLoop, goal: goal, loop: loop};
  }
  // An object creation compared with the script object, less the empty loop.
  function creation(name, goal, loop) {
    return {name: name, calls: 200000, reference: plain, base: emptyLoop, goal: goal, loop: loop};
  }
  return [
    emptyLoop,
    bare,
    call("TypedNative(a, b)", 0, function (n) {
      var s = 0;
      for (var i = 0; i < n; ++i) s = TypedNative(s & 1023, i);
      return s;
    }),
    call("log.endBlock(), no block open", 0, function (n) {
      for (var i = 0; i < n; ++i) log.endBlock();
      return n;
    }),
    call("file.getNumKeys()", 0, function (n) {
      var s = 0;
      for (var i = 0; i < n; ++i) s += file.getNumKeys();
      return s;
    }),
    call("color.red", 0, function (n) {
      var s = 0;
      for (var i = 0; i < n; ++i) s += white.red;
      return s;
    }),
    call("surface.point(x, y, color)", 1.5, function (n) {
      for (var i = 0; i < n; ++i) surface.point(i & 63, (i >> 6) & 63, white);
      return n;
    }),
    call("Screen.blit(image, x, y), nothing drawn", 1.5, function (n) {
      for (var i = 0; i < n; ++i) Screen.blit(image, -100, -100 - (i & 7));
      return n;
    }),
    plain,
    creation("new Color(r, g, b, a)", 5, function (n) {
      var s = 0;
      for (var i = 0; i < n; ++i) {
        var made = new Color(i & 255, 2, 3, 4);
        s += 1;
      }
      return s;
    }),
    creation("new Color(r, g, b, a), then .red", 0, function (n) {
      var s = 0;
      for (var i = 0; i < n; ++i) s += new Color(i & 255, 2, 3, 4).red;
      return s;
    }),
    creation("surface.colorAt(x, y)", 5, function (n) {
      var s = 0;
      for (var i = 0; i < n; ++i) {
        var made = surface.colorAt(i & 63, (i >> 6) & 63);
        s += 1;
      }
      return s;
    }),
    {name: "new Surface(16, 16, color)", calls: 20000, limit: 1000, loop: function (n) {
      var s = 0;
      for (var i = 0; i < n; ++i) {
        var made = new Surface(16, 16, black);
        s += 1;
      }
      return s;
    }},
  ];
}

// Nanoseconds per call of one sample of `test`.
function sample(test) {
  var start = BenchNow();
  test.loop(test.calls);
  return (BenchNow() - start) * 1000 / test.calls;
}

function median(values) {
  var sorted = values.slice().sort(function (a, b) { return a - b; });
  return sorted[(sorted.length - 1) >> 1];
}

function pad(text, width) {
  while (text.length < width) text += " ";
  return text;
}

function padLeft(text, width) {
  while (text.length < width) text = " " + text;
  return text;
}

function report(cases, repeats) {
  var lines = ["Nanoseconds per call inside a running game, median of " + repeats +
               " interleaved repeats (min to max):"];
  for (var c = 0; c < cases.length; ++c) {
    var test = cases[c];
    var ours = median(test.samples);
    var sorted = test.samples.slice().sort(function (a, b) { return a - b; });
    var line = "  " + pad(test.name, 42) + padLeft(ours.toFixed(1), 8) + "   (" +
               sorted[0].toFixed(1) + " to " + sorted[sorted.length - 1].toFixed(1) + ")";
    if (test.reference) {
      var theirs = median(test.reference.samples);
      var ratio = ours / theirs;
      var loop = median(test.base.samples);
      var net = (ours - loop) / (theirs - loop);
      line += "\n      x" + ratio.toFixed(2) + " of " + test.reference.name + "; x" +
              net.toFixed(2) + " less " + test.base.name;
      if (test.goal) {
        line += "; goal at most x" + test.goal.toFixed(1) + ": " +
                (net <= test.goal ? "met" : "MISSED");
      }
    }
    if (test.limit) {
      line += "\n      goal under " + test.limit + " ns: " + (ours < test.limit ? "met" : "MISSED");
    }
    lines.push(line);
  }
  return lines.join("\n") + "\n";
}

function game(repeats) {
  var cases = makeCases();
  for (var c = 0; c < cases.length; ++c) {
    cases[c].samples = [];
    sample(cases[c]);  // warms up the compiled code
  }
  for (var r = 0; r < repeats; ++r) {
    for (var c = 0; c < cases.length; ++c) cases[c].samples.push(sample(cases[c]));
  }
  var out = new RawFile("natives.txt", true);
  out.write(new ByteArray(report(cases, repeats)));
  out.close();
  Vardel.exit();
}
