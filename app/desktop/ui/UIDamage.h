// Which parts of the UI picture changed since the last frame. The screen is cut
// into square tiles; every triangle the UI draws is folded into the tiles it
// touches, in drawing order, so a tile whose fold differs from last frame's
// shows something else now. No GL here, so it is tested headless.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

// A rectangle of whole pixels, top-left origin, max exclusive.
struct PixelRect {
  glm::ivec2 min{0};
  glm::ivec2 max{0};
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  bool operator==(const PixelRect&) const = default;
};

class UIDamage {
 public:
  explicit UIDamage(int tileSize = 32);

  // Starts a frame's picture on a screen of this size; a new size redraws everything.
  void Begin(glm::ivec2 screen);
  // A triangle covering [low, high) in pixels (already cut to its clip), drawing what `look`
  // stands for (its corners, colours, texture).
  void Add(glm::vec2 low, glm::vec2 high, std::uint64_t look);
  // Ends the frame: the rectangles to draw again (tile-aligned, cut to the screen, not
  // overlapping); empty when the picture is the same as the last frame's.
  std::vector<PixelRect> Finish();
  // The rectangles any triangle of the last finished frame reaches (tile-aligned, not
  // overlapping): where the picture is not clear.
  const std::vector<PixelRect>& covered() const { return covered_; }
  // Whether a triangle's bounds reach into a rectangle (which triangles a redraw needs).
  static bool Touches(glm::vec2 low, glm::vec2 high, const PixelRect& r);

  int tileSize() const { return tile_; }

 private:
  int tile_;
  glm::ivec2 screen_{0};
  glm::ivec2 tiles_{0};
  bool everything_ = true;
  std::vector<std::uint64_t> now_, last_;
  std::vector<PixelRect> covered_;
};

}  // namespace app
