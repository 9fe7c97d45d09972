// Puts world-space line segments on the screen the way the 3D view shows
// them: a camera's view and projection (the same conventions as the
// renderer's), its viewport in window pixels, and clipping to the view
// volume so a segment running behind the camera is cut, never flipped.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace app {

// What a camera sees and where on the window it shows it.
struct ScreenView {
  glm::mat4 viewProj{1.0f};  // world to GL clip space
  glm::vec2 origin{0.0f};    // viewport top left, window pixels (y down)
  glm::vec2 size{0.0f};      // viewport size, window pixels
  glm::vec3 eye{0.0f};       // camera position in the world
};

// The view of a camera on a window of that many pixels; false when its viewport is empty there.
bool ViewOfCamera(const engine::Camera& camera, glm::vec2 windowPixels, ScreenView& out);
// The screen camera drawn first (lowest depth, ties in scene order) among the enabled ones, or null.
engine::Camera* FirstScreenCamera(engine::World& world);
// Clips a segment to the view volume and gives its ends in window pixels; false when none of it is in view.
bool ProjectSegment(const ScreenView& view, glm::vec3 a, glm::vec3 b, glm::vec2& outA, glm::vec2& outB);
// Distance from a point to the nearest point of a segment.
float DistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b);

}  // namespace app
