// The reports of Surface methods given values they refuse: areas outside the surface, and
// sizes too large or negative.
#include "messages/message_test.h"

namespace message_test {
namespace {

// The script declares a 10 by 10 surface, whose valid coordinates therefore run from 0 to 9, and
// the rows of the table are chosen around that size. colorAt(10, 0) names the first column past
// the edge, and grabSurface(9, 0, 2, 1) starts inside but needs 9 + 2 = 11 columns. Changing the
// size here changes which rows are refused, and the "w: 10 h: 10" in their messages.
const char kSetup[] =
    "var white = new Color(255, 255, 255);\n"
    "var surface = new Surface(10, 10, white);\n";

// Invalid widths and heights end in a line feed, so they have no header.
const MessageCase kCases[] = {
    {"surface.grabSurface(-1, 0, 1, 1);",
     "surface.grabSurface(-1, 0, 1, 1) failed\nInvalid x, y..."},
    {"surface.grabImage(0, 0, 11, 1);", "surface.grabImage(0, 0, 11, 1) failed\nInvalid w, h...\n"},
    {"surface.grabSurface(0, 11, 0, 0);",
     "surface.grabSurface(0, 11, 0, 0) failed\nInvalid x, y..."},
    {"surface.grabImage(0, 12, 1, 1);", "surface.grabImage(0, 12, 1, 1) failed\nInvalid x, y..."},
    {"surface.grabSurface(9, 0, 2, 1);",
     "surface.grabSurface(9, 0, 2, 1) failed\nInvalid w, h...\n"},
    {"surface.colorAt(10, 0);",
     "Invalid coordinates in surface.colorAt() call\n x: 10 y: 0 w: 10 h: 10"},
    {"surface.point(0, -1, white);",
     "Invalid coordinates in surface.point() call\n x: 0 y: -1 w: 10 h: 10"},
    {"surface.applyLookup(-1, 0, 1, 1, [], [], [], []);",
     "surface.applyLookup() failed: Invalid x: -1"},
    {"surface.applyLookup(0, 0, 1, 11, [], [], [], []);",
     "surface.applyLookup() failed: Invalid height: 11"},
    {"surface.applyLookup(0, -2, 1, 1, [], [], [], []);",
     "surface.applyLookup() failed: Invalid y: -2"},
    {"surface.applyLookup(3, 0, 8, 1, [], [], [], []);",
     "surface.applyLookup() failed: Invalid width: 8"},
    {"surface.rescale(-1, 2);",
     "surface.rescale() failed\nSurfaces cannot have negative sizes...\n'-1 by 2'"},
    {"surface.rescale(100000, 100000);",
     "surface.rescale() failed\nSurface too large...\n'100000 by 100000'"},
    {"new Surface(1, 100000, white).width = 100000;",
     "surface.width failed\nSurface too large...\n'100000 by 100000'"},
    {"new Surface(1 << 20, 1, white).rotate(Math.PI / 4, true);",
     "surface.rotate() failed\nSurface too large..."},
    {"surface.save('/x.png');", "surface.save() failed: Invalid filename: '/x.png'"},
};

// The setup script has to go with the table, since each row uses `surface` or `white`. Rows that
// build a surface of their own still take their colour from it.
TEST_F(MessageTest, SurfaceValues) { ExpectMessages(kCases, kSetup); }

}  // namespace
}  // namespace message_test
