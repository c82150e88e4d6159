/*
 * Passes the drawing calls of the shared primitives on to the video driver, reshaping the
 * arguments on the way: points become separate x and y arrays, colours become arrays, and flags
 * become 1 or 0. Series of points go through a nested helper that copies them and lists their
 * addresses. The target has no state of its own, and its temporary arrays last only until the
 * driver call returns. It also names the message prefix for primitives that take an array of
 * points. It makes no frame check, so whoever calls it must have decided already that the frame is
 * drawn.
 */
#pragma once
// The screen as the target of the shared drawing primitives: drawn by the video driver.
// Screen functions draw nothing while the frame clock skips a frame; they do not reach the
// target then (graphics/primitives_script.h).
#include <vector>

#include "graphics/drawing_target.h"
#include "graphics/video.h"

class ScreenTarget final : public IDrawingTarget {
public:
  // The result is a string literal, so a caller may keep the pointer without owning it.
  const char* PointArrayPrefix(PointArrayUse use) const override {
    switch (use) {
      case PointArrayUse::kPointSeries: return "PointSeries() failed: ";
      case PointArrayUse::kLineSeries: return "LineSeries() failed: ";
      case PointArrayUse::kPolygon: return "Polygon() failed: ";
    }
    // Reached only by a value outside the three cases; a new PointArrayUse needs its own case
    // above to get a prefix.
    return "";
  }

  void DrawPoint(int x, int y, RGBA color) override { Video().DrawPoint(x, y, color); }
  void DrawPointSeries(const std::vector<Point>& points, RGBA color) override {
    DriverPointList list(points);
    Video().DrawPointSeries(list.Get(), list.Count(), color);
  }
  void DrawLine(int x1, int y1, int x2, int y2, RGBA color) override {
    // Grouped by axis: a line from (1, 2) to (3, 4) is passed as x {1, 3} and y {2, 4}.
    int x[2] = {x1, x2}, y[2] = {y1, y2};
    Video().DrawLine(x, y, color);
  }
  void DrawGradientLine(int x1, int y1, int x2, int y2, RGBA color1, RGBA color2) override {
    int x[2] = {x1, x2}, y[2] = {y1, y2};
    RGBA colors[2] = {color1, color2};
    Video().DrawGradientLine(x, y, colors);
  }
  void DrawLineSeries(const std::vector<Point>& points, RGBA color, int type) override {
    DriverPointList list(points);
    Video().DrawLineSeries(list.Get(), list.Count(), color, type);
  }
  void DrawBezierCurve(const int x[4], const int y[4], double step, RGBA color,
                       bool cubic) override {
    // Copies without const for the driver. All four entries are read even when `cubic` is false.
    int xs[4] = {x[0], x[1], x[2], x[3]}, ys[4] = {y[0], y[1], y[2], y[3]};
    Video().DrawBezierCurve(xs, ys, step, color, cubic ? 1 : 0);
  }
  void DrawOutlinedRectangle(int x, int y, int w, int h, int thickness, RGBA color) override {
    Video().DrawOutlinedRectangle(x, y, w, h, thickness, color);
  }
  void DrawFilledRectangle(int x, int y, int w, int h, RGBA color) override {
    Video().DrawRectangle(x, y, w, h, color);
  }
  void DrawGradientRectangle(int x, int y, int w, int h, const RGBA colors[4]) override {
    RGBA corners[4] = {colors[0], colors[1], colors[2], colors[3]};
    Video().DrawGradientRectangle(x, y, w, h, corners);
  }
  void DrawFilledTriangle(const int x[3], const int y[3], RGBA color) override {
    int xs[3] = {x[0], x[1], x[2]}, ys[3] = {y[0], y[1], y[2]};
    Video().DrawTriangle(xs, ys, color);
  }
  void DrawGradientTriangle(const int x[3], const int y[3], const RGBA colors[3]) override {
    int xs[3] = {x[0], x[1], x[2]}, ys[3] = {y[0], y[1], y[2]};
    // colors[i] belongs to the corner (x[i], y[i]), so the three arrays must keep the same order.
    RGBA corners[3] = {colors[0], colors[1], colors[2]};
    Video().DrawGradientTriangle(xs, ys, corners);
  }
  void DrawPolygon(const std::vector<Point>& points, bool invert, RGBA color) override {
    DriverPointList list(points);
    Video().DrawPolygon(list.Get(), list.Count(), invert ? 1 : 0, color);
  }
  void DrawOutlinedEllipse(int cx, int cy, int rx, int ry, RGBA color) override {
    Video().DrawOutlinedEllipse(cx, cy, rx, ry, color);
  }
  void DrawFilledEllipse(int cx, int cy, int rx, int ry, RGBA color) override {
    Video().DrawFilledEllipse(cx, cy, rx, ry, color);
  }
  void DrawOutlinedCircle(int cx, int cy, int r, RGBA color, bool antialias) override {
    Video().DrawOutlinedCircle(cx, cy, r, color, antialias ? 1 : 0);
  }
  void DrawFilledCircle(int cx, int cy, int r, RGBA color, bool antialias) override {
    Video().DrawFilledCircle(cx, cy, r, color, antialias ? 1 : 0);
  }
  void DrawGradientCircle(int cx, int cy, int r, RGBA centre, RGBA edge, bool antialias) override {
    // Centre first, then edge.
    RGBA colors[2] = {centre, edge};
    Video().DrawGradientCircle(cx, cy, r, colors, antialias ? 1 : 0);
  }

private:
  // The driver's point lists are arrays of pointers to points.
  class DriverPointList {
  public:
    // Copies the points first and then takes the addresses of the copies, so `points` must not be
    // resized afterwards.
    explicit DriverPointList(const std::vector<Point>& source) : points(source) {
      pointers.reserve(points.size());
      for (Point& point : points) pointers.push_back(&point);
    }
    // Valid only while this list lives; the methods above hold it in a local variable during the
    // driver call.
    Point** Get() { return pointers.data(); }
    int Count() const { return int(pointers.size()); }

  private:
    std::vector<Point> points;
    std::vector<Point*> pointers;
  };
};
