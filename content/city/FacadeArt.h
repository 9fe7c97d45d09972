// The pictures the city's buildings wear, drawn in code: one repeat of each
// facade style (a window bay of one storey), shop fronts with their awning,
// and an entrance. White where the wall is, so a building's material colour
// tints the wall; the glass stays dark under any tint.
#pragma once

#include <array>

#include "engine/render/Texture.h"

namespace content {

enum class FacadeStyle { Glass, Brick, Ribbon, Stucco, Classic };
inline constexpr int kFacadeStyles = 5;

struct FacadeArt {
  std::array<engine::Texture, kFacadeStyles> storeys;  // one window bay per repeat
  engine::Texture shops;     // a shop front per repeat, awning across the top
  engine::Texture entrance;  // a door with its frame and canopy shadow
  // Metres one repeat covers: width, then height.
  static constexpr std::array<float, kFacadeStyles * 2> kStoreyTile{3.0f, 3.5f, 3.2f, 3.3f, 4.0f, 3.3f,
                                                                     3.4f, 3.2f, 3.6f, 3.6f};
  static constexpr float kShopWidth = 6.0f;
  static constexpr float kShopHeight = 4.5f;
};

// Drawn once on first use; the same pixels every run.
const FacadeArt& Facades();

}  // namespace content
