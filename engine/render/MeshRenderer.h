// Draws a primitive mesh at its object's transform with one material. The
// desktop renderer batches renderers that share a mesh and a material.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

enum class PrimitiveMesh { Box, Cylinder, Plane, Quad, Sphere, Cone };

class MeshRenderer : public Component {
 public:
  void OnEnable() override;  // joins the engine's renderables
  void OnDisable() override;
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  std::shared_ptr<Material> material;  // shared with other renderers
  bool castShadows = true;
  bool isStatic = false;  // never moves: the renderer may merge it with its neighbours
  int detail = 0;  // drawn only at graphics levels whose detail reaches this (0: always)

  bool ReadProperty(std::string_view name, PropertyValue& out) const override;
};

}  // namespace engine
