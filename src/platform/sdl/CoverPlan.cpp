#include "platform/sdl/CoverPlan.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace platform {
namespace {

// Grown by this much on every side: a picture's edge may fall a pixel beside its rounded place,
// and a smoothly scaled one blends a pixel further.
constexpr int kMargin = 2;
// The split pays while the busy part is at most this share of the screen (in tenths).
constexpr int kMostBusyTenths = 6;

// The runs of tiles in `marks` equal to `wanted`, joined down the rows where a run repeats.
std::vector<SDL_Rect> Runs(const std::vector<uint8_t>& marks, int cols, int rows, uint8_t wanted, const SDL_Rect& screen) {
  std::vector<SDL_Rect> out;
  std::map<std::pair<int, int>, size_t> open;  // (first, last tile) of the row above -> its rectangle
  for (int ty = 0; ty < rows; ++ty) {
    const int y0 = screen.y + ty * CoverPlan::kTile;
    const int y1 = std::min(y0 + CoverPlan::kTile, screen.y + screen.h);
    std::map<std::pair<int, int>, size_t> now;
    for (int tx = 0; tx < cols;) {
      if (marks[static_cast<size_t>(ty) * cols + tx] != wanted) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end < cols && marks[static_cast<size_t>(ty) * cols + end] == wanted) ++end;
      const auto run = std::make_pair(tx, end);
      if (auto above = open.find(run); above != open.end()) {
        out[above->second].h = y1 - out[above->second].y;
        now[run] = above->second;
      } else {
        const int x0 = screen.x + tx * CoverPlan::kTile;
        const int x1 = std::min(screen.x + end * CoverPlan::kTile, screen.x + screen.w);
        now[run] = out.size();
        out.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
      }
      tx = end;
    }
    open = std::move(now);
  }
  return out;
}

}  // namespace

bool CoverPlan::Make(const SDL_Rect& screen, const std::vector<SDL_Rect>& reached, CoverPlan& plan) {
  plan.busy.clear();
  plan.idle.clear();
  if (screen.w <= 0 || screen.h <= 0) return false;
  const int cols = (screen.w + kTile - 1) / kTile, rows = (screen.h + kTile - 1) / kTile;
  std::vector<uint8_t> marks(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
  for (const SDL_Rect& r : reached) {
    if (r.w <= 0 || r.h <= 0) continue;
    const int x0 = std::max(0, (r.x - kMargin - screen.x) / kTile), x1 = std::min(cols - 1, (r.x + r.w + kMargin - screen.x) / kTile);
    const int y0 = std::max(0, (r.y - kMargin - screen.y) / kTile), y1 = std::min(rows - 1, (r.y + r.h + kMargin - screen.y) / kTile);
    // A rectangle wholly left of or above the screen divides towards zero into tile 0: skip it.
    if (r.x + r.w + kMargin < screen.x || r.y + r.h + kMargin < screen.y) continue;
    for (int ty = y0; ty <= y1; ++ty)
      for (int tx = x0; tx <= x1; ++tx) marks[static_cast<size_t>(ty) * cols + tx] = 1;
  }
  const auto busy = static_cast<size_t>(std::count(marks.begin(), marks.end(), uint8_t{1}));
  if (busy == marks.size() || busy * 10 > marks.size() * kMostBusyTenths) return false;
  plan.busy = Runs(marks, cols, rows, 1, screen);
  plan.idle = Runs(marks, cols, rows, 0, screen);
  return true;
}

}  // namespace platform
