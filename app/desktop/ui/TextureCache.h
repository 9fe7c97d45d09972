// The GL copies of the engine's textures the UI shows: uploaded once, kept
// by the texture's address, uploaded again if the picture there changed size.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {
struct Texture;
}

namespace app {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture name for a texture (GL_RGBA8, linear), uploading it the first time; 0 for an empty one.
  unsigned Get(const engine::Texture& texture);
  // How many times the picture under a GL name was uploaded (0 for a name it does not hold).
  std::uint64_t Version(unsigned name) const;

 private:
  struct Entry {
    unsigned name = 0;
    int width = 0;
    int height = 0;
    const void* pixels = nullptr;
  };
  std::unordered_map<const engine::Texture*, Entry> entries_;
  std::unordered_map<unsigned, std::uint64_t> versions_;
};

}  // namespace app
