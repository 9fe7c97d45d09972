// Framebuffers for render textures, made on first use and remade on resize.
#include "app/desktop/RenderTargets.h"

namespace app {

// Release deletes GL objects, so this too must run while the context is current.
RenderTargets::~RenderTargets() { Release(); }

void RenderTargets::Free(Target& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  // Zeroed ids mark the target as empty, so freeing it again deletes nothing.
  t = Target{};
}

void RenderTargets::Release() {
  for (auto& [name, t] : targets_) Free(t);
  targets_.clear();
}

// A target that already has the wanted size is bound as it is, with its old picture. Any other
// size frees the old objects and builds new ones, so texture ids fetched earlier by ColorTexture
// no longer hold.
bool RenderTargets::Bind(const std::string& name, glm::ivec2 size) {
  Target& t = targets_[name];
  if (t.framebuffer && t.size == size) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    return true;
  }
  Free(t);
  t.size = size;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  // The null pointer reserves storage only; the contents are undefined until the caller clears or
  // draws.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Free(t);
    // Dropping the entry makes ColorTexture return 0 for this name and lets the next Bind try
    // afresh.
    targets_.erase(name);
    return false;
  }
  return true;
}

GLuint RenderTargets::ColorTexture(std::string_view name) const {
  auto it = targets_.find(name);
  return it == targets_.end() ? 0 : it->second.color;
}

GLuint RenderTargets::Framebuffer(std::string_view name) const {
  auto it = targets_.find(name);
  return it == targets_.end() ? 0 : it->second.framebuffer;
}

}  // namespace app
