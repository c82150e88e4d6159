// The reports of the Surface, Color and ColorMatrix constructors and of the Surface methods
// given arguments they refuse.
#include "messages/message_test.h"

namespace message_test {
namespace {

// A Surface loads from the game's images folder, so "missing.png" is missing for its name.
const char kSetup[] =
    "var white = new Color(255, 255, 255);\n"
    "var surface = new Surface(10, 10, white);\n"
    "var loaded = new Surface('dot.png');\n";

// The "out of memory" sizes are exact: 16384 x 16384 is 268435456 pixels, which at four bytes each
// is 1 GiB. Setting the height first gives only 10 x 16384, which fits, so it is the width
// assignment that fails. 100000 x 100000 is 10^10 pixels, more than a 32-bit integer holds, and
// has a report of its own. The argument count picks the signature: ('x', 10, white) is read as a
// size, so 'x' fails as an integer and not as a filename. Only missing.png gets as far as the
// image loader, whose own line goes in `printed`.
const MessageCase kConstructorCases[] = {
    {"Surface();", "SurfaceConstructor called with less than 1 parameters"},
    {"new Surface(-1, 10, white);",
     "Surface constructor failed\nSurfaces cannot have negative sizes...\n'-1 by 10'"},
    {"new Surface(100000, 100000, white);", "Surface constructor failed to create surface"},
    // Pixels count against the run's memory limit (1 GiB here, beside the interpreter's heap),
    // which refuses them before they are allocated.
    {"new Surface(16384, 16384, white);", "out of memory"},
    {"surface.height = 16384; surface.width = 16384;", "out of memory"},
    {"surface.rescale(16384, 16384);", "out of memory"},
    {"new Surface('/a.png');", "Surface constructor failed - invalid filename: '/a.png'"},
    {"new Surface('missing.png');", "Surface constructor failed to load surface 'missing.png'",
     nullptr, kCaseFile, 1, nullptr, "Could not open image file: images/missing.png\n"},
    {"new Surface(10, 10);", "Surface constructor failed - unknown signature"},
    {"new Surface('a.png', 1);", "Surface constructor failed - unknown signature"},
    {"new Surface('x', 10, white);", "SurfaceConstructor - Argument 0, invalid integer...\n\"x\"",
     "Invalid integer."},
    {"new Color(1, 2);", "ColorConstructor called with less than 3 parameters"},
    {"new ColorMatrix(0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0);",
     "ColorMatrixConstructor called with less than 12 parameters"},
    {"new Color(1, 2, {});",
     "ColorConstructor - Argument 2, invalid integer...\n\"[object Object]\"",
     "Invalid integer (parameter is an object)"},
    {"white.red = {};", "Invalid integer (parameter is an object)"},
};

// A row has to pass the earlier checks to reach the report it is about. The bad point for polygon
// comes third, at index 2 counted from 0, because two points would already give "Not enough points
// in array"; lineSeries gets by with two elements. Rows about the count stop one short, such as 9
// arguments where transformBlitMaskSurface needs 10. An array is not taken for a Color or
// ColorMatrix even when it holds suitable numbers, and the report quotes it as JavaScript turns it
// into a string, joined by commas.
const MessageCase kMethodCases[] = {
    {"({blit: surface.blitSurface}).blit(surface, 0, 0);",
     "vsSurfaceBlitSurface called on invalid object"},
    {"surface.blitSurface(surface, 0);", "vsSurfaceBlitSurface called with less than 3 parameters"},
    {"surface.blitSurface({}, 0, 0);",
     "vsSurfaceBlitSurface - Argument 0, invalid Surface...\n\"[object Object]\"",
     "Invalid surface object"},
    {"surface.blitMaskSurface(surface, 0, 0, [255, 255, 255]);",
     "vsSurfaceBlitMaskSurface - Argument 3, invalid Color...\n\"255,255,255\"",
     "Invalid color object"},
    {"surface.applyColorFX(0, 0, 1, 1, [0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255]);",
     "vsSurfaceApplyColorFX - Argument 4, invalid ColorMatrix...\n"
     "\"0,255,0,0,0,0,255,0,0,0,0,255\"",
     "Invalid colormatrix object"},
    {"surface.pointSeries({}, white);",
     "vsSurfacePointSeries - Argument 0, invalid Array...\n\"[object Object]\"",
     "Invalid array (parameter is not an array)"},
    {"surface.pointSeries([], white);", "surface.pointSeries() failed: Not enough points in array"},
    {"surface.lineSeries([{x: 0, y: 0}], white);",
     "surface.lineSeries() failed: Not enough points in array"},
    {"surface.polygon([{x: 0, y: 0}, {x: 1, y: 0}, {x: 1}], white);",
     "surface.polygon() failed: Invalid object at array index 2"},
    {"surface.lineSeries([{x: 0, y: 0}, 5], white);",
     "surface.lineSeries() failed: Invalid object at array index 1"},
    {"surface.rotate('a', true);", "vsSurfaceRotate - Argument 0, invalid double...\n\"a\"",
     "Invalid double."},
    {"surface.point(0, 0);", "vsSurfacePoint called with less than 3 parameters"},
    {"surface.pointSeries([{x: 0, y: 0}, {y: 0}], white);",
     "surface.pointSeries() failed: Invalid object at array index 1"},
    {"surface.polygon([{x: 0, y: 0}, {x: 1, y: 0}], white);",
     "surface.polygon() failed: Not enough points in array"},
    {"surface.rotate.call({}, 1, true);", "vsSurfaceRotate called on invalid object"},
    {"surface.applyColorFX4(0, 0, 1, 1, white, white, white);",
     "vsSurfaceApplyColorFX4 called with less than 8 parameters"},
    {"surface.gradientCircle.call(white, 1, 1, 1, white, white);",
     "vsSurfaceGradientCircle called on invalid object"},
    {"surface.transformBlitMaskSurface(surface, 0, 0, 1, 0, 1, 1, 0, 1);",
     "vsSurfaceTransformBlitMaskSurface called with less than 10 parameters"},
};

// The setup loads dot.png, which ScreenEnvironment writes to the images folder. If that load
// failed, each row would stop at the setup's ASSERT and its own script would not run.
TEST_F(MessageTest, GraphicsConstructors) { ExpectMessages(kConstructorCases, kSetup); }

// The rows use the 10 x 10 surface of the setup both as target and as source; it is made anew for
// each of them, so a row may change it freely.
TEST_F(MessageTest, SurfaceMethodArguments) { ExpectMessages(kMethodCases, kSetup); }

}  // namespace
}  // namespace message_test
