// A line through world points with one width and colour (the route line on
// the road and the map).
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class LineRenderer : public Component {
 public:
  void OnEnable() override;  // joins the engine's renderables
  void OnDisable() override;
  float width = 1.0f;  // metres
  Color color = Color::White();

  // Replaces the points of the line.
  void SetPositions(std::vector<glm::vec3> points) { points_ = std::move(points); }
  // The points in order.
  const std::vector<glm::vec3>& positions() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  // Total length along the points.
  float Length() const;

  bool ReadProperty(std::string_view name, PropertyValue& out) const override;

 private:
  std::vector<glm::vec3> points_;
};

}  // namespace engine
