// The reports of the Image constructor and methods and of the Screen functions and
// properties, on a 160 x 120 screen.
#include "messages/message_test.h"

namespace message_test {
namespace {

// The setup runs as setup.js, apart from the case, so its four lines do not shift the case's line
// number from 1. `white` doubles as an object of the wrong kind for blits, and `surface` as a
// wrong `this` for Image methods. `point` has both coordinates, so in a series only the element
// beside it can be the invalid one.
const char kSetup[] =
    "var white = new Color(255, 255, 255);\n"
    "var image = new Image('dot.png');\n"
    "var surface = new Surface(4, 4, white);\n"
    "var point = {x: 1, y: 1};\n";

// The type and number of arguments choose the path: a lone number is looked up as an identifier, a
// lone string is a filename, and anything else here is an unknown signature. Neither arrow.png row
// expects a "Could not open" line, because the signature or the filename is refused before the
// loader is asked. For missing.png LoadImage returns null after the decoder has printed its line.
const MessageCase kImageCases[] = {
    {"new Image();", "ImageConstructor called with less than 1 parameters"},
    {"new Image(0);", "Image constructor failed - unknown identifier: 0"},
    {"new Image('arrow.png', 1);", "Image constructor failed - unknown signature"},
    {"new Image(true);", "Image constructor failed - unknown signature"},
    {"new Image('../../arrow.png');",
     "Image constructor failed - invalid filename: '../../arrow.png'"},
    {"new Image('missing.png');", "Image constructor failed to load image 'missing.png'", nullptr,
     kCaseFile, 1, nullptr, "Could not open image file: images/missing.png\n"},
    {"image.createSurface.call(surface);", "vsImageCreateSurface called on invalid object"},
    {"image.clone.call({});", "vsImageClone called on invalid object"},
};

// A wrong source gives one report under the script name, such as "Screen.blit() failed", with no
// conversion report before it, unlike the numbers after it. An Image and a Surface both pass as
// sources, while a Color does not. Argument numbers count from 0, so 'x' in second place is
// Argument 1. The fifth argument of zoomBlit may be left out, but is converted when given.
const MessageCase kBlitCases[] = {
    {"Screen.blit(image, 0);", "vsScreenBlit called with less than 3 parameters"},
    {"Screen.blit({}, 0, 0);", "Screen.blit() failed: invalid object"},
    {"Screen.blit(white, 0, 0);", "Screen.blit() failed: invalid object"},
    {"Screen.rotateBlit(5, 0, 0, 1.0);", "Screen.rotateBlit() failed: invalid object"},
    {"Screen.zoomBlit(null, 0, 0, 2.0);", "Screen.zoomBlit() failed: invalid object"},
    {"Screen.transformBlit([], 0, 0, 1, 0, 1, 1, 0, 1);",
     "Screen.transformBlit() failed: invalid object"},
    {"Screen.transformBlit(image, 0, 0, 1, 0, 1, 1, 0);",
     "vsScreenTransformBlit called with less than 9 parameters"},
    {"Screen.blit(image, 'x', 0);", "vsScreenBlit - Argument 1, invalid integer...\n\"x\"",
     "Invalid integer."},
    {"Screen.rotateBlit(surface, 0, 0, 'a');",
     "vsScreenRotateBlit - Argument 3, invalid double...\n\"a\"", "Invalid double."},
    {"Screen.zoomBlit(image, 0, 0, 2.0, {});",
     "vsScreenZoomBlit - Argument 4, invalid integer...\n\"[object Object]\"",
     "Invalid integer (parameter is an object)"},
};

// Invalid grab sizes end in a line feed, so they have no header.
const MessageCase kGrabCases[] = {
    {"Screen.grabSurface(0, 0, 1);", "vsScreenGrabSurface called with less than 4 parameters"},
    {"Screen.grabSurface(0, 0, 0, 10);", "grabSurface failed - invalid width or height: (0, 10)\n"},
    {"Screen.grabSurface(160, 0, 10, 10);", "grabSurface failed to grab the data"},
    {"Screen.grabSurface(0, -30, 10, 20);", "grabSurface failed to grab the data"},
    {"Screen.grabImage(0, 0, 10, -1);", "grabImage failed - invalid width or height: (10, -1)\n"},
    {"Screen.grabImage(-20, 0, 15, 10);", "grabImage failed to grab the data"},
};

// These texts are compared exactly, and the series functions report as "PointSeries()" without the
// "Screen." in front. The invalid element follows enough valid ones to pass the count:
// polygon([point, point, null]) has three elements and fails at index 2. In gradientCircle the
// first colour is valid, so the report names Argument 4, the second one.
const MessageCase kPrimitiveCases[] = {
    {"Screen.point(0, 0, {});", "vsScreenPoint - Argument 2, invalid Color...\n\"[object Object]\"",
     "Invalid color object"},
    {"Screen.pointSeries([], white);", "PointSeries() failed: Not enough points in array"},
    {"Screen.pointSeries([point, {x: 1}], white);",
     "PointSeries() failed: Invalid object at array index 1"},
    {"Screen.pointSeries(point, white);",
     "vsScreenPointSeries - Argument 0, invalid Array...\n\"[object Object]\"",
     "Invalid array (parameter is not an array)"},
    {"Screen.lineSeries([point], white);", "LineSeries() failed: Not enough points in array"},
    {"Screen.lineSeries([point, point, 7], white);",
     "LineSeries() failed: Invalid object at array index 2"},
    {"Screen.polygon([point, point], white);", "Polygon() failed: Not enough points in array"},
    {"Screen.polygon([point, point, null], white);",
     "Polygon() failed: Invalid object at array index 2"},
    {"Screen.line(0, 0, 1, white);", "vsScreenLine called with less than 5 parameters"},
    {"Screen.bezierCurve(white, 'fine', 0, 0, 1, 1, 2, 2);",
     "vsScreenBezierCurve - Argument 1, invalid double...\n\"fine\"", "Invalid double."},
    {"Screen.outlinedRectangle(0, 0, 5, 5, white, {});",
     "vsScreenOutlinedRectangle - Argument 5, invalid integer...\n\"[object Object]\"",
     "Invalid integer (parameter is an object)"},
    {"Screen.gradientCircle(5, 5, 3, white, 4);",
     "vsScreenGradientCircle - Argument 4, invalid Color...\n\"4\"", "Invalid color object"},
};

// Assigning a property has no argument to name, so the conversion's text is the only report and
// stands as `message`. [1] is refused as an object, although JavaScript itself would turn it into
// the number 1.
const MessageCase kPropertyCases[] = {
    {"Screen.frameRate = {};", "Invalid integer (parameter is an object)"},
    {"Screen.clipRect.width = [1];", "Invalid integer (parameter is an object)"},
};

// The setup's own `new Image` goes through Video().CreateImage, so even rows that make no image
// need the driver that ScreenEnvironment loads.
TEST_F(MessageTest, Image) { ExpectMessages(kImageCases, kSetup); }

TEST_F(MessageTest, ScreenBlits) { ExpectMessages(kBlitCases, kSetup); }

// The failing grabs lie wholly outside the 160 x 120 screen: x from 160 to 169, y from -30 to -11,
// and x from -20 to -6. Another screen size could bring the first of them inside.
TEST_F(MessageTest, ScreenGrabs) { ExpectMessages(kGrabCases, kSetup); }

TEST_F(MessageTest, ScreenPrimitives) { ExpectMessages(kPrimitiveCases, kSetup); }

TEST_F(MessageTest, ScreenProperties) { ExpectMessages(kPropertyCases, kSetup); }

}  // namespace
}  // namespace message_test
