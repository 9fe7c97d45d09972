// The GL copies of the engine's textures the UI shows.
#include "app/desktop/ui/TextureCache.h"

#include <epoxy/gl.h>

#include "engine/render/Texture.h"

namespace app {

TextureCache::~TextureCache() {
  for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.name);
}

unsigned TextureCache::Get(const engine::Texture& texture) {
  const auto bytes = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
  if (texture.width <= 0 || texture.height <= 0 || texture.pixels.size() < bytes) return 0;
  Entry& e = entries_[&texture];
  // A texture freed and another made at the same address would show the old picture; the size
  // and pixel buffer tell them apart.
  if (e.name != 0 && e.width == texture.width && e.height == texture.height && e.pixels == texture.pixels.data())
    return e.name;
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  if (e.name == 0) glGenTextures(1, &e.name);
  glBindTexture(GL_TEXTURE_2D, e.name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  e.width = texture.width;
  e.height = texture.height;
  e.pixels = texture.pixels.data();
  ++versions_[e.name];
  return e.name;
}

std::uint64_t TextureCache::Version(unsigned name) const {
  auto it = versions_.find(name);
  return it == versions_.end() ? 0 : it->second;
}

}  // namespace app
