#pragma once
// The four corners a picture is drawn onto by a transformed blit.
#include <cstdint>

// Corners in the order top-left, top-right, bottom-right, bottom-left, as the video driver's
// transformed blits take them.
struct Quad {
  int x[4];
  int y[4];
};

// The corners of the upright rectangle (x, y, w, h), each held inside the range of int.
Quad UprightRectangle(int64_t x, int64_t y, int64_t w, int64_t h);

// The corners of the rectangle (x, y, w, h) turned by `angle` radians about its centre,
// clockwise on a screen whose y grows downward, each coordinate truncated toward zero (and
// held inside the range of int). Pi is taken as 3.1415927, so even angle 0 can move a right or
// bottom edge by one pixel. A rectangle of no size gives its centre four times.
Quad RotatedRectangle(double x, double y, double w, double h, double angle);
