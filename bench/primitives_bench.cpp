// The cost per pixel of discs against rectangles drawn by the same pixel library on a 640x480
// buffer with blend mode BLEND: a filled circle against a filled rectangle of its bounding
// square in the same colour (opaque and translucent), and a gradient circle against the
// translucent filled rectangle. After Google Benchmark's own lines it prints the medians per
// pixel side by side, their ratio and the goal. The benchmarks take turns (random
// interleaving) and repeat, so a busy machine slows them alike.
//
// disc_rows is a disc drawn row by row with nothing worked out per row: the circle's rows,
// found beforehand, filled one at a time by the row kernel the rectangle uses (the circle
// fills the two mirrored rows of a solid disc in one pass).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "graphics/pixels/blend_kernels.h"
#include "graphics/pixels/raster.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kCentreX = kWidth / 2, kCentreY = kHeight / 2;
constexpr int kRadii[] = {8, 16, 32, 64, 120, 240};
constexpr int kRepetitions = 9;

constexpr RGBA kOpaque = MakeRGBA(40, 90, 200, 255);
constexpr RGBA kTranslucent = MakeRGBA(40, 90, 200, 128);
constexpr RGBA kOpaqueEdge = MakeRGBA(250, 20, 60, 255);
constexpr RGBA kTranslucentEdge = MakeRGBA(250, 20, 60, 40);

std::vector<RGBA>& Screen() {
  static std::vector<RGBA> pixels = [] {
    std::vector<RGBA> screen(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        screen[size_t(y) * kWidth + x] = MakeRGBA(x * 3, y * 5, (x + y) * 7, 255);
      }
    }
    return screen;
  }();
  return pixels;
}

Canvas ScreenCanvas() { return MakeCanvas(Screen().data(), kWidth, kHeight); }

using Draw = void (*)(const Canvas& canvas, int r, bool translucent);

void Rectangle(const Canvas& canvas, int r, bool translucent) {
  DrawFilledRectangle(canvas, kCentreX - r, kCentreY - r, 2 * r, 2 * r,
                      translucent ? kTranslucent : kOpaque, BLEND);
}

void Circle(const Canvas& canvas, int r, bool translucent) {
  DrawFilledCircle(canvas, kCentreX, kCentreY, r, translucent ? kTranslucent : kOpaque, false,
                   BLEND);
}

void AntialiasedCircle(const Canvas& canvas, int r, bool translucent) {
  DrawFilledCircle(canvas, kCentreX, kCentreY, r, translucent ? kTranslucent : kOpaque, true,
                   BLEND);
}

void Gradient(const Canvas& canvas, int r, bool translucent) {
  DrawGradientCircle(canvas, kCentreX, kCentreY, r, translucent ? kTranslucent : kOpaque,
                     translucent ? kTranslucentEdge : kOpaqueEdge, false, BLEND);
}

void AntialiasedGradient(const Canvas& canvas, int r, bool translucent) {
  DrawGradientCircle(canvas, kCentreX, kCentreY, r, translucent ? kTranslucent : kOpaque,
                     translucent ? kTranslucentEdge : kOpaqueEdge, true, BLEND);
}

// The rows a filled circle of radius r covers on the screen: where each starts and its length.
struct Span {
  size_t start;
  int count;
};

const std::vector<Span>& DiscSpans(int r) {
  static std::map<int, std::vector<Span>> spans;
  std::vector<Span>& found = spans[r];
  if (!found.empty()) return found;
  constexpr RGBA kMarker = MakeRGBA(1, 2, 3, 4);
  std::vector<RGBA> pixels(size_t(kWidth) * kHeight, kMarker);
  Circle(MakeCanvas(pixels.data(), kWidth, kHeight), r, false);
  for (int y = 0; y < kHeight; ++y) {
    const RGBA* row = &pixels[size_t(y) * kWidth];
    int first = 0;
    while (first < kWidth && row[first] == kMarker) ++first;
    if (first == kWidth) continue;
    int last = kWidth - 1;
    while (row[last] == kMarker) --last;
    found.push_back({size_t(y) * kWidth + first, last - first + 1});
  }
  return found;
}

void DiscRows(const Canvas& canvas, int r, bool translucent) {
  const pixels::RowFill fill(BLEND, translucent ? kTranslucent : kOpaque);
  for (const Span& span : DiscSpans(r)) fill(canvas.pixels + span.start, span.count);
}

// The number of pixels a drawing changes at least once, counted on a canvas of its own.
long PixelsDrawn(Draw draw, int r) {
  constexpr RGBA kMarker = MakeRGBA(1, 2, 3, 4);
  std::vector<RGBA> pixels(size_t(kWidth) * kHeight, kMarker);
  draw(MakeCanvas(pixels.data(), kWidth, kHeight), r, false);
  long count = 0;
  for (RGBA p : pixels) count += p != kMarker;
  return count;
}

void Run(benchmark::State& state, Draw draw, int r, bool translucent) {
  const Canvas canvas = ScreenCanvas();
  for (auto _ : state) {
    draw(canvas, r, translucent);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * PixelsDrawn(draw, r));
}

struct Shape {
  const char* name;
  Draw draw;
};

const Shape kShapes[] = {{"rectangle", Rectangle},
                         {"circle", Circle},
                         {"disc_rows", DiscRows},
                         {"circle_aa", AntialiasedCircle},
                         {"gradient", Gradient},
                         {"gradient_aa", AntialiasedGradient}};

std::string BenchmarkName(const char* shape, bool translucent, int r) {
  return std::string(shape) + (translucent ? "/translucent/r" : "/opaque/r") + std::to_string(r);
}

void RegisterAll() {
  for (const Shape& shape : kShapes) {
    for (bool translucent : {false, true}) {
      for (int r : kRadii) {
        benchmark::RegisterBenchmark(BenchmarkName(shape.name, translucent, r).c_str(), Run,
                                     shape.draw, r, translucent)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
      }
    }
  }
}

// Prints as usual and keeps the median nanoseconds per pixel of each benchmark.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.aggregate_name != "median") continue;
      const auto items = run.counters.find("items_per_second");
      if (items != run.counters.end() && items->second.value > 0) {
        nanosecondsPerPixel[run.run_name.function_name] = 1e9 / items->second.value;
      }
    }
  }
  std::map<std::string, double> nanosecondsPerPixel;
};

// One line: `shape` per pixel against `reference` per pixel at every radius.
void PrintComparison(const RecordingReporter& reporter, const char* shape, bool translucent,
                     const char* reference, bool referenceTranslucent, double goal) {
  for (int r : kRadii) {
    const auto ours = reporter.nanosecondsPerPixel.find(BenchmarkName(shape, translucent, r));
    const auto theirs =
        reporter.nanosecondsPerPixel.find(BenchmarkName(reference, referenceTranslucent, r));
    if (ours == reporter.nanosecondsPerPixel.end() ||
        theirs == reporter.nanosecondsPerPixel.end()) {
      continue;
    }
    const double ratio = ours->second / theirs->second;
    std::printf("%-12s %-11s r=%-4d %8.3f ns/px  %-9s %-11s %8.3f ns/px  x%6.2f", shape,
                translucent ? "translucent" : "opaque", r, ours->second, reference,
                referenceTranslucent ? "translucent" : "opaque", theirs->second, ratio);
    if (goal > 0) {
      std::printf("  goal <= x%.1f %s", goal, ratio <= goal ? "met" : "MISSED");
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Random interleaving is on unless the command line says otherwise.
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave.data());
  int count = int(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  RegisterAll();
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf(
      "\nMedian nanoseconds per drawn pixel on a %dx%d buffer, blend mode BLEND; the\n"
      "rectangle is the circle's bounding square (2r x 2r) in the same colour.\n",
      kWidth, kHeight);
  for (bool translucent : {false, true}) {
    PrintComparison(reporter, "circle", translucent, "rectangle", translucent, 1.5);
    PrintComparison(reporter, "disc_rows", translucent, "rectangle", translucent, 0);
  }
  for (bool translucent : {false, true}) {
    PrintComparison(reporter, "gradient", translucent, "rectangle", true, 10);
  }
  for (bool translucent : {false, true}) {
    PrintComparison(reporter, "circle_aa", translucent, "rectangle", translucent, 0);
    PrintComparison(reporter, "gradient_aa", translucent, "rectangle", true, 0);
  }
  benchmark::Shutdown();
  return 0;
}
