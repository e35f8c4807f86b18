// The neighbourhood filters: Despeckle, Enhance 3D and Effect read the current texture and
// write into the scratch texture, which is copied back at the end.
#include "texeditor/filters/filters.h"

#include <algorithm>
#include <array>

namespace texfab::filters {
namespace {

constexpr int kSide = R8Bitmap::kSide;

void Started(const RowStarted& rowStarted, int row) {
  if (rowStarted) rowStarted(row);
}

// The nine indices of the 3 x 3 neighbourhood: rows y-1, y, y+1, each from x-1 to x+1.
using Samples = std::array<std::uint8_t, 9>;

struct Majority {
  std::uint8_t index = 0;
  int count = 0;
};

// The index occurring most often; among equally frequent ones the first in sample order.
Majority MajorityOf(const Samples& samples) {
  Majority best;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::uint8_t candidate = samples[i];
    if (std::find(samples.begin(), samples.begin() + static_cast<long>(i), candidate) !=
        samples.begin() + static_cast<long>(i)) {
      continue;  // counted at its first occurrence
    }
    const int count = static_cast<int>(
        std::count(samples.begin() + static_cast<long>(i), samples.end(), candidate));
    if (count > best.count) best = {candidate, count};
  }
  return best;
}

enum class Edges { Wrap, Repeat };

int Neighbour(int coordinate, Edges edges) {
  return edges == Edges::Wrap ? coordinate & 0xFF : std::clamp(coordinate, 0, kSide - 1);
}

// Runs `decide(x, y, samples)` for every pixel; a returned index other than the pixel's own is
// written into scratch (through the mask). Scratch is copied into current at the end.
template <typename Decide>
void ForEachNeighbourhood(R8Bitmap& current, R8Bitmap& scratch, Edges edges,
                          const RowStarted& rowStarted, Decide decide) {
  scratch.CopyFrom(current);
  Samples samples{};
  for (int y = 0; y < kSide; ++y) {
    Started(rowStarted, y);
    const std::uint8_t* rows[3] = {current.RowAddress(Neighbour(y - 1, edges)), current.RowAddress(y),
                                   current.RowAddress(Neighbour(y + 1, edges))};
    for (int x = 0; x < kSide; ++x) {
      const int columns[3] = {Neighbour(x - 1, edges), x, Neighbour(x + 1, edges)};
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) samples[static_cast<std::size_t>(3 * r + c)] = rows[r][columns[c]];
      }
      const std::uint8_t centre = samples[4];
      const int result = decide(samples, centre);
      if (result != centre) scratch.SetPixelMasked(x, y, static_cast<std::uint8_t>(result));
    }
  }
  current.CopyFrom(scratch);
}

// Enhance 3D: the step of the side where the pixel continues its up-left neighbour (upper side)
// and of the side where it continues its down-right neighbour (lower side); the first two types
// also refuse a step that would produce the colour across the edge.
struct Enhance3DType {
  int upperStep;
  int lowerStep;
  bool avoidNeighbourColour;
};
constexpr Enhance3DType kEnhance3DTypes[] = {
    {-1, +1, true},
    {+1, -1, true},
    {-1, +1, false},
    {+1, -1, false},
};

}  // namespace

void Despeckle(R8Bitmap& current, R8Bitmap& scratch, int level, const RowStarted& rowStarted) {
  const int threshold = 9 - std::clamp(level, 0, kMaxLevel);
  ForEachNeighbourhood(current, scratch, Edges::Wrap, rowStarted,
                       [threshold](const Samples& samples, std::uint8_t centre) -> int {
                         const Majority majority = MajorityOf(samples);
                         return majority.count >= threshold ? majority.index : centre;
                       });
}

void Enhance3D(R8Bitmap& current, R8Bitmap& scratch, int type, const RowStarted& rowStarted) {
  const Enhance3DType& rule = kEnhance3DTypes[std::clamp(type, 0, 3)];
  ForEachNeighbourhood(current, scratch, Edges::Wrap, rowStarted,
                       [&rule](const Samples& samples, std::uint8_t centre) -> int {
                         const int upLeft = samples[0];
                         const int downRight = samples[8];
                         int step = 0;
                         int across = 0;  // the colour on the other side of the edge
                         if (upLeft == centre && centre != downRight) {
                           step = rule.upperStep;
                           across = downRight;
                         } else if (upLeft != centre && centre == downRight) {
                           step = rule.lowerStep;
                           across = upLeft;
                         } else {
                           return centre;
                         }
                         const int result = StepAlongRamp(centre, step);
                         if (rule.avoidNeighbourColour && result == across) return centre;
                         return result;
                       });
}

void Effect(R8Bitmap& current, R8Bitmap& scratch, int type, const RowStarted& rowStarted) {
  const int step = type == 0 ? -1 : +1;
  ForEachNeighbourhood(current, scratch, Edges::Repeat, rowStarted,
                       [step](const Samples& samples, std::uint8_t centre) -> int {
                         const Majority majority = MajorityOf(samples);
                         if (majority.count < 8 || majority.index != centre) return centre;
                         return StepAlongRamp(centre, step);
                       });
}

}  // namespace texfab::filters
