// Color and ColorMatrix: clamping, the low-8-bit properties and the matrices on a surface.
RequireSystemScript("test.js");

function rgba(color) {
  return [color.red, color.green, color.blue, color.alpha].join(",");
}

function testConstruction() {
  var cases = [
    [new Color(300, -5, 128), "255,0,128,255", "each component is clamped, alpha 255"],
    [new Color(1, 2, 3, 4), "1,2,3,4", "the alpha given"],
    [new Color(0, 0, 0, 999), "0,0,0,255", "alpha clamped"],
    [Color(10, 20, 30), "10,20,30,255", "called without new"],
    [new Color("7", true, 2.6), "7,1,3,255", "integer conversions"],
  ];
  for (var i = 0; i < cases.length; ++i) equal(rgba(cases[i][0]), cases[i][1], cases[i][2]);
  check(new Color(0, 0, 0) instanceof Color, "a Color is an instance of Color");
}

function testProperties() {
  var color = new Color(300, -5, 128);
  color.red = 256;
  equal(color.red, 0, "256 stores 0");
  color.green = 300;
  equal(color.green, 44, "300 stores 44");
  color.blue = -1;
  equal(color.blue, 255, "-1 stores 255");
  color.alpha = "17";
  equal(color.alpha, 17, "a numeric string");
  equal(JSON.stringify(new Color(1, 2, 3, 4)), '{"red":1,"green":2,"blue":3,"alpha":4}',
        "the channels are own, enumerable properties");
  var copy = new Color(9, 9, 9);
  color.red = 5;
  equal(copy.red, 9, "every Color holds its own value");
}

// Colors made by the constructor and by colorAt are alike, and share their accessors.
function testSharedAccessors() {
  var surface = new Surface(1, 1, new Color(5, 6, 7, 8));
  equal(JSON.stringify(surface.colorAt(0, 0)), '{"red":5,"green":6,"blue":7,"alpha":8}',
        "colorAt gives a Color like any other");
  var a = new Color(1, 1, 1), b = surface.colorAt(0, 0);
  equal(a.red + b.red, 6, "each Color reads its own colour");
  check(Object.getOwnPropertyDescriptor(a, "red").get ===
        Object.getOwnPropertyDescriptor(b, "red").get, "Colors share their accessors");
  a.extra = 1;
  equal(Object.keys(a).join(), "red,green,blue,alpha,extra", "added properties come last");
}

function testMatrices() {
  var surface = new Surface(4, 4, new Color(255, 100, 0, 77));
  var identity = new ColorMatrix(0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255);
  surface.applyColorFX(0, 0, 4, 4, identity);
  equal(rgba(surface.colorAt(3, 3)), "255,100,0,77", "applyColorFX with the identity");
  surface.applyColorFX4(0, 0, 4, 4, identity, identity, identity, identity);
  equal(rgba(surface.colorAt(2, 1)), "254,99,0,77", "four identities divide by 256");
  var swap = new ColorMatrix(10, 0, 255, 0, 0, 255, 0, 0, -20, 0, 0, 255);
  var target = new Surface(1, 1, new Color(200, 50, 30, 255));
  target.applyColorFX(0, 0, 1, 1, swap);
  equal(rgba(target.colorAt(0, 0)), "60,200,10,255", "offsets and cross terms, clamped");
}

function game() {
  testConstruction();
  testProperties();
  testSharedAccessors();
  testMatrices();
  finish();
}
