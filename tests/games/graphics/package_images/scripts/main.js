// Images of every format load from a package, as surfaces and as images.
RequireSystemScript("test.js");

function rgba(color) {
  return [color.red, color.green, color.blue, color.alpha].join(",");
}

function game() {
  var pixels = [
    ["palette_transparency.png", 1, 0, "64,80,96,128"],
    ["grey_alpha.png", 1, 2, "60,60,60,160"],
    ["rgb.png", 3, 3, "180,240,200,255"],
    ["transparent.gif", 3, 0, "9,9,9,0"],
    ["alpha.tga", 1, 1, "50,205,5,80"],
    ["bottom_up.tga", 2, 3, "140,115,14,255"],
    ["rgb.bmp", 1, 0, "16,100,239,255"],
  ];
  for (var i = 0; i < pixels.length; ++i) {
    var surface = new Surface(pixels[i][0]);
    equal(surface.width + "x" + surface.height, "4x4", pixels[i][0] + " size");
    equal(rgba(surface.colorAt(pixels[i][1], pixels[i][2])), pixels[i][3], pixels[i][0]);
  }
  var photo = new Surface("photo.jpg");
  equal(photo.colorAt(0, 0).alpha, 255, "a JPEG is opaque");
  var image = new Image("rgb.png");
  equal(image.width + "x" + image.height, "4x4", "an Image from the package");
  finish();
}
