/*
 * Stores a series of shadow corner pictures in ImGui's font atlas and notes the UVs of their
 * strongest and weakest texels. Reserve runs before the atlas is built and Fill after, once its
 * alpha pixels exist. Until Fill has written every picture, ready() stays false.
 */
#include "app/desktop/ui/ShadowAtlas.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/ui/ShadowFalloff.h"

namespace app {

void ShadowAtlas::Reserve(ImFontAtlas& atlas) {
  for (int& id : ids_) id = atlas.AddCustomRectRegular(kSide, kSide);
  reserved_ = true;
}

void ShadowAtlas::Fill(ImFontAtlas& atlas) {
  ready_ = false;
  if (!reserved_ || !atlas.TexPixelsAlpha8 || atlas.TexWidth <= 0) return;
  const ImVec2 texel(1.0f / static_cast<float>(atlas.TexWidth), 1.0f / static_cast<float>(atlas.TexHeight));
  for (int step = 0; step < kSteps; ++step) {
    const ImFontAtlasCustomRect* r = atlas.GetCustomRectByIndex(ids_[static_cast<size_t>(step)]);
    if (!r->IsPacked()) return;
    const engine::Texture falloff = MakeShadowFalloff(kSide, static_cast<float>(step) / kSteps);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        atlas.TexPixelsAlpha8[(r->Y + y) * atlas.TexWidth + r->X + x] =
            static_cast<unsigned char>(falloff.Get(x, y) & 0xFFU);
    // The half texel aims at the texel's centre, so linear filtering does not mix in neighbouring
    // atlas content.
    solid_[static_cast<size_t>(step)] = ImVec2((r->X + 0.5f) * texel.x, (r->Y + 0.5f) * texel.y);
    clear_[static_cast<size_t>(step)] = ImVec2((r->X + kSide - 0.5f) * texel.x, (r->Y + kSide - 0.5f) * texel.y);
  }
  ready_ = true;
}

int ShadowAtlas::Step(float solid) const {
  // 0.5 gives step 8; 1.0 would round to 16 and is held at 15.
  return std::clamp(static_cast<int>(std::lround(solid * kSteps)), 0, kSteps - 1);
}

}  // namespace app
