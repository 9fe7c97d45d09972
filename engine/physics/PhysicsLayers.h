// Named physics layers (0..31) and the matrix saying which layers collide,
// plus the layer mask that filters queries. Owned by the PhysicsWorld.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers; the default holds every layer.
struct LayerMask {
  std::uint32_t bits = ~0u;

  // The mask holding exactly these layers (out-of-range layers are skipped).
  static LayerMask Of(std::initializer_list<int> layers);
  // True when the layer is in the mask (false for layers outside 0..31).
  bool Has(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0; }
};

class PhysicsLayers {
 public:
  static constexpr int kCount = 32;

  PhysicsLayers();

  // The layer with this name, registering it in the first free slot; -1 when
  // all 32 are taken or the name is empty.
  int NameToLayer(std::string_view name);
  // The layer with this name, or -1 (never registers).
  int FindLayer(std::string_view name) const;
  // The name of a layer, or "" when it is unnamed or out of range.
  const std::string& LayerName(int layer) const;

  // Sets whether two layers collide (symmetric). Applies to pairs that start
  // touching afterwards; set the matrix up before the scene is built.
  void SetLayerCollision(int a, int b, bool collide);
  // True when objects on the two layers collide (all pairs do by default).
  bool LayersCollide(int a, int b) const;
  // Counts matrix changes, so the world can refresh cached pairs.
  std::uint32_t version() const { return version_; }

  // A scene object's layer as the physics reads it: out-of-range layers count as 0.
  static int Clamp(int layer) { return layer >= 0 && layer < kCount ? layer : 0; }

 private:
  std::array<std::string, kCount> names_;
  std::array<std::uint32_t, kCount> collides_;
  std::uint32_t version_ = 0;
};

}  // namespace engine
