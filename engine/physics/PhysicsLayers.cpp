/*
 * Keeps layer names in fixed slots and layer collisions as one 32-bit row per layer. Both halves
 * of a pair are written together, so a lookup needs to read only one row.
 */
#include "engine/physics/PhysicsLayers.h"

namespace engine {

LayerMask LayerMask::Of(std::initializer_list<int> layers) {
  LayerMask m{0u};
  for (int l : layers)
    if (l >= 0 && l < 32) m.bits |= 1u << l;
  return m;
}

PhysicsLayers::PhysicsLayers() {
  names_[0] = "Default";
  collides_.fill(~0u);
}

int PhysicsLayers::FindLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

int PhysicsLayers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  // Known names come first, so repeated calls return the same slot; the first new name gets 1, as
  // the constructor gave 0 away.
  if (int found = FindLayer(name); found >= 0) return found;
  for (int i = 0; i < kCount; ++i) {
    if (names_[static_cast<size_t>(i)].empty()) {
      names_[static_cast<size_t>(i)] = std::string(name);
      return i;
    }
  }
  return -1;
}

const std::string& PhysicsLayers::LayerName(int layer) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNone;
  return layer >= 0 && layer < kCount ? names_[static_cast<size_t>(layer)] : kNone;
}

void PhysicsLayers::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kCount || b >= kCount) return;
  auto set = [&](int x, int y) {
    if (collide)
      collides_[static_cast<size_t>(x)] |= 1u << y;
    else
      collides_[static_cast<size_t>(x)] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  ++version_;
}

bool PhysicsLayers::LayersCollide(int a, int b) const {
  a = Clamp(a);
  b = Clamp(b);
  return ((collides_[static_cast<size_t>(a)] >> b) & 1u) != 0;
}

}  // namespace engine
