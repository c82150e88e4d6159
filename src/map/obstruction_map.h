#pragma once
// The obstruction segments of a layer (in layer pixels) or of a tile (in tile pixels).
#include <cstddef>
#include <vector>

struct ObstructionSegment {
  int x1, y1, x2, y2;
};

constexpr bool operator==(const ObstructionSegment& a, const ObstructionSegment& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// An ordered list of segments; the order is the order the obstruction tests visit them in.
class ObstructionMap {
public:
  void AddSegment(const ObstructionSegment& segment) { segments.push_back(segment); }
  void Reserve(size_t count) { segments.reserve(count); }
  void Clear() { segments.clear(); }

  int GetNumSegments() const { return static_cast<int>(segments.size()); }
  const ObstructionSegment& GetSegment(int index) const { return segments[index]; }
  const std::vector<ObstructionSegment>& Segments() const { return segments; }

private:
  std::vector<ObstructionSegment> segments;
};
