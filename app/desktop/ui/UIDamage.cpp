/*
 * Finds what to repaint by comparing one hash per screen tile between two frames. Each frame runs
 * Begin, then Add for the triangles in drawing order, then Finish. Begin resets the hashes, Add
 * folds a triangle's look into the tiles under its bounds, and Finish compares them with the
 * previous frame's and merges the marked tiles into rectangles.
 */
#include "app/desktop/ui/UIDamage.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace app {
namespace {

// The starting hash of a tile; one still holding it at Finish counts as not covered.
constexpr std::uint64_t kEmptyTile = 0x9E3779B97F4A7C15ull;

// Order matters: the same triangles drawn in another order may blend differently.
std::uint64_t Fold(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xFF51AFD7ED558CCDull;
}

}  // namespace

UIDamage::UIDamage(int tileSize) : tile_(std::max(tileSize, 1)) {}

void UIDamage::Begin(glm::ivec2 screen) {
  screen = glm::max(screen, glm::ivec2(0));
  if (screen != screen_) {
    screen_ = screen;
    // Rounds up so a partial tile at the edge counts: 100 pixels in tiles of 32 make 4.
    tiles_ = (screen + (tile_ - 1)) / tile_;
    everything_ = true;
  }
  now_.assign(static_cast<size_t>(tiles_.x) * static_cast<size_t>(tiles_.y), kEmptyTile);
}

void UIDamage::Add(glm::vec2 low, glm::vec2 high, std::uint64_t look) {
  // Written as a negation so that NaN bounds are rejected along with empty ones.
  if (!(high.x > low.x && high.y > low.y) || tiles_.x == 0 || tiles_.y == 0) return;
  const float t = static_cast<float>(tile_);
  auto tileOf = [&](float v, int count) {
    // Clamped while still a float, since converting an out-of-range float to int is undefined.
    return static_cast<int>(std::clamp(std::floor(v / t), 0.0f, static_cast<float>(count - 1)));
  };
  if (high.x <= 0 || high.y <= 0 || low.x >= static_cast<float>(screen_.x) || low.y >= static_cast<float>(screen_.y))
    return;
  // The last pixel a triangle may touch is just under `high`.
  const int x0 = tileOf(low.x, tiles_.x), x1 = tileOf(std::nextafter(high.x, low.x), tiles_.x);
  // With tiles of 32, a high edge at exactly 64 steps back to just under it and lands in tile 1,
  // leaving tile 2 unmarked.
  const int y0 = tileOf(low.y, tiles_.y), y1 = tileOf(std::nextafter(high.y, low.y), tiles_.y);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      std::uint64_t& h = now_[static_cast<size_t>(y) * static_cast<size_t>(tiles_.x) + static_cast<size_t>(x)];
      h = Fold(h, look);
    }
}

namespace {

// Marked tiles as rectangles: runs along each row, stacked down the rows while the span is
// the same. In pixels, cut to the screen.
std::vector<PixelRect> Rectangles(const std::vector<bool>& marked, glm::ivec2 tiles, int tile, glm::ivec2 screen) {
  std::vector<PixelRect> out;
  std::vector<PixelRect> open;  // spans still growing downwards, from the row above
  auto at = [&](int x, int y) { return marked[static_cast<size_t>(y) * static_cast<size_t>(tiles.x) + static_cast<size_t>(x)]; };
  // Runs one row past the last: that row has no spans, so everything still open is flushed to out.
  for (int y = 0; y <= tiles.y; ++y) {
    std::vector<PixelRect> next;
    for (int x = 0; y < tiles.y && x < tiles.x;) {
      if (!at(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < tiles.x && at(end, y)) ++end;
      PixelRect r{{x, y}, {end, y + 1}};
      auto above = std::find_if(open.begin(), open.end(),
                                [&](const PixelRect& o) { return o.min.x == r.min.x && o.max.x == r.max.x; });
      // The span continues the one above: it takes over that top and removes it from open, so only
      // the taller rectangle is emitted later.
      if (above != open.end()) {
        r.min.y = above->min.y;
        open.erase(above);
      }
      next.push_back(r);
      x = end;
    }
    out.insert(out.end(), open.begin(), open.end());  // they ended on the row above
    open.swap(next);
  }
  for (PixelRect& r : out) {
    // Tile units become pixels here; on a screen 100 wide, the fourth tile of 32 ends at 100
    // instead of 128.
    r.min = glm::min(r.min * tile, screen);
    r.max = glm::min(r.max * tile, screen);
  }
  return out;
}

}  // namespace

std::vector<PixelRect> UIDamage::Finish() {
  const size_t count = now_.size();
  std::vector<bool> dirty(count, everything_), covered(count);
  if (!everything_ && last_.size() == count)
    for (size_t i = 0; i < count; ++i) dirty[i] = now_[i] != last_[i];
  for (size_t i = 0; i < count; ++i) covered[i] = now_[i] != kEmptyTile;
  everything_ = false;
  // Afterwards now_ holds the older frame's hashes, so Begin must run before the next Add.
  last_.swap(now_);
  covered_ = Rectangles(covered, tiles_, tile_, screen_);
  return Rectangles(dirty, tiles_, tile_, screen_);
}

bool UIDamage::Touches(glm::vec2 low, glm::vec2 high, const PixelRect& r) {
  // Strict comparisons: bounds that merely share an edge with the rectangle do not touch it.
  return high.x > static_cast<float>(r.min.x) && high.y > static_cast<float>(r.min.y) &&
         low.x < static_cast<float>(r.max.x) && low.y < static_cast<float>(r.max.y);
}

}  // namespace app
