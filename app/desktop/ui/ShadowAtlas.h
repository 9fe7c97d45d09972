// The soft drop shadows' falloff pictures, kept in ImGui's font atlas: a
// shadow then draws with the same texture as the panels and the text round
// it, so the whole UI stays a handful of draw calls instead of one or two
// per shadow (each texture switch ends an ImGui batch).
#pragma once

#include <array>

#include <imgui.h>

namespace app {

class ShadowAtlas {
 public:
  static constexpr int kSteps = 16;  // corner radius to blur ratios, 0 .. 15/16
  static constexpr int kSide = 32;   // texels of each picture

  // Places the pictures in the atlas; call before it is built.
  void Reserve(ImFontAtlas& atlas);
  // Draws the pictures into the built atlas, before its pixels go to GL.
  void Fill(ImFontAtlas& atlas);
  bool ready() const { return ready_; }

  // The picture for a corner that is this much (0..1) radius and the rest blur.
  int Step(float solid) const;
  // Where a picture lies in the atlas: the UV of its first texel's centre (full strength)
  // and of its last texel's centre (none).
  ImVec2 Solid(int step) const { return solid_[static_cast<size_t>(step)]; }
  ImVec2 Clear(int step) const { return clear_[static_cast<size_t>(step)]; }

 private:
  std::array<int, kSteps> ids_{};
  std::array<ImVec2, kSteps> solid_{};
  std::array<ImVec2, kSteps> clear_{};
  bool reserved_ = false;
  bool ready_ = false;
};

}  // namespace app
