// What a surface looks like: a colour, an optional main texture, and shader
// keywords ("_EMISSION" lights a lamp). Shared by every renderer that uses it.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "Material", Color color = Color::White()) : name(std::move(name)), color(color) {}

  std::string name;
  Color color;
  const Texture* mainTexture = nullptr;  // not owned
  Color emissionColor{1.0f, 0.85f, 0.3f, 1.0f};  // glow when "_EMISSION" is on
  float smoothness = 0.3f;
  // Metres one repeat of the main texture covers on a still box's faces, rounded to whole
  // repeats per face (a facade's window bays); 0 stretches the texture once over each face.
  float tileWidth = 0;
  float tileHeight = 0;

  // Turns a shader keyword on or off.
  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(std::string(keyword));
    if (it != keywords_.end()) keywords_.erase(it);
  }
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(std::string(keyword)) > 0; }
  // True while the material glows.
  bool emissive() const { return IsKeywordEnabled("_EMISSION"); }

 private:
  std::set<std::string> keywords_;
};

}  // namespace engine
