// The graphics level the renderer draws at, and what each level costs: the
// 3D picture's resolution scale, sun shadows, how far the world is drawn and
// how much small detail is drawn. Levels 0, 1, 2 are low, medium and high.
// The front end names the level that suits the GPU it found; the game sets
// the level the player chose.
#pragma once

#include <algorithm>
#include <array>

namespace engine {

struct GraphicsProfile {
  float resolutionScale = 1.0f;  // of the window's pixels, for the 3D picture; the UI is always full size
  bool shadows = true;
  int shadowMapSize = 1024;      // texels per side
  float shadowDistance = 60.0f;  // half the side, metres, of the shadowed square
  float drawDistance = 600.0f;   // metres; farther things are fogged out and not drawn
  int detail = 2;                // renderers above this detail level are not drawn; 0 also drops UI drop shadows
  bool softShadows = true;       // filtered shadow edges (four depth taps a pixel) or hard ones (one)
  bool sharpUpscale = false;     // the 3D picture scaled up in whole pixels (cheap) or filtered
};

class GraphicsQuality {
 public:
  static constexpr int kLevels = 3;

  static const GraphicsProfile& ProfileFor(int level) {
    static const std::array<GraphicsProfile, kLevels> profiles{{
        {0.5f, true, 1024, 55.0f, 260.0f, 0, false, true},  // low: for a CPU rasteriser
        {0.9f, true, 2048, 70.0f, 420.0f, 1, true, false},  // medium
        {1.0f, true, 2048, 90.0f, 700.0f, 2, true, false},  // high
    }};
    return profiles[static_cast<size_t>(std::clamp(level, 0, kLevels - 1))];
  }

  int level() const { return level_; }
  void SetLevel(int level) { level_ = std::clamp(level, 0, kLevels - 1); }
  const GraphicsProfile& profile() const { return ProfileFor(level_); }

  // The level a first start picks, from the GPU the front end found; medium until told.
  int recommended() const { return recommended_; }
  void SetRecommended(int level) { recommended_ = std::clamp(level, 0, kLevels - 1); }

 private:
  int level_ = 1;
  int recommended_ = 1;
};

}  // namespace engine
