/*
 * Keeps the ImGui draw list's picture in an offscreen texture and redraws only the rectangles
 * whose content changed. Init must succeed first; Update then sizes the target, hashes each
 * triangle's look and hands its clipped bounds to damage_, which answers with the changed
 * rectangles. Redraw clears those and draws again the triangles that reach into them. Both walk
 * the list in the same order and skip the same commands, because triangles_ is matched to the list
 * by position alone. Creation, updates and destruction need the GL context to be current.
 */
#include "app/desktop/UILayer.h"

#include <algorithm>
#include <cstring>

#include <glm/common.hpp>

#include "app/desktop/Shaders.h"

namespace app {
namespace {

// Flips y, since ImGui counts down from the top: on an 800 by 600 screen pixel (0,0) becomes
// (-1,1) and (800,600) becomes (1,-1).
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;  // pixels, top-left origin
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// The shift folds high bits back down, because a multiplication carries changes only upwards. The
// result depends on the order of the values, so the same triangles painted in another order hash
// differently.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v;
  h *= 0x100000001B3ull;
  return h ^ (h >> 29);
}

// The words start at zero because a default ImDrawVert fills 20 of the 24 bytes; stray stack
// contents in the rest would make equal vertices hash differently.
std::uint64_t HashVertex(std::uint64_t h, const ImDrawVert& v) {
  std::uint64_t words[3] = {};
  static_assert(sizeof(ImDrawVert) <= sizeof(words));
  std::memcpy(words, &v, sizeof(ImDrawVert));
  for (std::uint64_t w : words) h = Mix(h, w);
  return h;
}

}  // namespace

UILayer::~UILayer() { Release(); }

// Zeroing the names makes a second call do nothing, and a layer that was never initialised makes
// no GL calls here.
void UILayer::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  for (GLuint* b : {&vertices_, &indexBuffer_})
    if (*b) glDeleteBuffers(1, b);
  if (program_) glDeleteProgram(program_);
  framebuffer_ = color_ = vao_ = vertices_ = indexBuffer_ = program_ = 0;
  size_ = glm::ivec2(0);
}

bool UILayer::Init(std::string& error) {
  program_ = BuildProgram(kVertexShader, kFragmentShader, error);
  if (!program_) return false;
  screenSize_ = glGetUniformLocation(program_, "uScreen");
  texture_ = glGetUniformLocation(program_, "uTexture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  // The vertex array remembers this binding, and it remembers the vertex buffer through the
  // glVertexAttribPointer calls below, so both buffers must be bound before them.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // Normalised: colour bytes from 0 to 255 reach the shader as 0.0 to 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  return true;
}

// Keeps the target while the size stays the same. A new size makes a new texture with undefined
// contents, so names taken from texture() earlier no longer hold. After a failure both names are
// 0, and the next call tries again.
bool UILayer::MakeTarget(glm::ivec2 size) {
  if (framebuffer_ && size == size_) return true;
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  framebuffer_ = color_ = 0;
  size_ = size;
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and without them the texture would count as
  // incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    framebuffer_ = color_ = 0;
  }
  return complete;
}

bool UILayer::Update(const ImDrawList& list, glm::ivec2 screen,
                     const std::function<std::uint64_t(ImTextureID)>& stamp) {
  // Reset before the early return, so a failed update does not report the previous frame's count.
  redrawn_ = 0;
  if (!program_ || screen.x <= 0 || screen.y <= 0 || !MakeTarget(screen)) return false;
  damage_.Begin(screen);
  triangles_.clear();
  for (const ImDrawCmd& cmd : list.CmdBuffer) {
    if (cmd.UserCallback) continue;
    const glm::vec2 clipLow(cmd.ClipRect.x, cmd.ClipRect.y), clipHigh(cmd.ClipRect.z, cmd.ClipRect.w);
    // Mixed into the hash so that a texture whose picture changed under the same id counts as
    // changed. Without a stamp function only the id is compared.
    const std::uint64_t texture = stamp ? stamp(cmd.TextureId) : 0;
    std::uint64_t base = Mix(Mix(0xCBF29CE484222325ull, reinterpret_cast<std::uintptr_t>(cmd.TextureId)), texture);
    std::uint32_t clipWords[4];
    // The clip's exact bits join the hash, since moving the clip changes what shows even when the
    // vertices stay put.
    std::memcpy(clipWords, &cmd.ClipRect, sizeof(clipWords));
    for (std::uint32_t w : clipWords) base = Mix(base, w);
    // Leftover indices that do not make a full triangle are ignored: 7 elements give two
    // triangles.
    for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
      const ImDrawVert* v[3];
      for (int k = 0; k < 3; ++k)
        v[k] = &list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i) + k])];
      glm::vec2 low(v[0]->pos.x, v[0]->pos.y), high = low;
      std::uint64_t look = base;
      for (const ImDrawVert* p : v) {
        low = glm::min(low, glm::vec2(p->pos.x, p->pos.y));
        high = glm::max(high, glm::vec2(p->pos.x, p->pos.y));
        look = HashVertex(look, *p);
      }
      low = glm::max(low, clipLow);
      high = glm::min(high, clipHigh);
      // Stored even when the clip leaves nothing of the triangle, so that positions stay in step
      // with the count in Redraw.
      triangles_.push_back({low, high});
      damage_.Add(low, high, look);
    }
  }
  const std::vector<PixelRect> rects = damage_.Finish();
  // With no changed rectangles no drawing is issued, and the existing picture is still good.
  if (!rects.empty()) Redraw(list, rects);
  return true;
}

void UILayer::Redraw(const ImDrawList& list, const std::vector<PixelRect>& rects) {
  // Per changed rectangle, the triangles reaching into it, command by command, in order.
  indices_.clear();
  draws_.clear();
  for (const PixelRect& r : rects) {
    // Counts triangles across all drawn commands and starts over for each rectangle. It advances
    // in the loop header, so triangles skipped with continue are counted too.
    size_t t = 0;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) continue;
      // Rounded outwards so that partly covered pixels are kept: a clip from 10.4 to 20.2 becomes
      // 10 to 21.
      PixelRect scissor{glm::max(r.min, glm::ivec2(cmd.ClipRect.x, cmd.ClipRect.y)),
                        glm::min(r.max, glm::ivec2(glm::ceil(glm::vec2(cmd.ClipRect.z, cmd.ClipRect.w))))};
      const auto first = static_cast<GLsizei>(indices_.size());
      for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3, ++t) {
        if (scissor.empty() || !UIDamage::Touches(triangles_[t].low, triangles_[t].high, r)) continue;
        // Adding the command's vertex offset here gives 32-bit indices into the whole vertex
        // buffer, so commands with different offsets can share one index buffer.
        for (unsigned k = 0; k < 3; ++k)
          indices_.push_back(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i + k)]);
      }
      const auto count = static_cast<GLsizei>(indices_.size()) - first;
      if (count > 0) draws_.push_back({scissor, cmd.TextureId, first, count});
    }
    redrawn_ += static_cast<long>(r.max.x - r.min.x) * (r.max.y - r.min.y);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.x, size_.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  auto scissor = [this](const PixelRect& r) {
    // GL counts scissor rows from the bottom: at a height of 600, rows 10 to 30 become a box
    // starting at 570 and 20 high.
    glScissor(r.min.x, size_.y - r.max.y, r.max.x - r.min.x, r.max.y - r.min.y);
  };
  // The scissor limits glClear too, so the picture outside these rectangles survives from earlier
  // frames.
  for (const PixelRect& r : rects) {
    scissor(r);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Blended over transparent black, the picture ends up with premultiplied colour.
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors: with GL_SRC_ALPHA for both, half-transparent paint on a clear pixel
  // would store an alpha of 0.25 instead of 0.5. Whoever lays this picture over another must not
  // multiply its colour by alpha again.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screenSize_, static_cast<float>(size_.x), static_cast<float>(size_.y));
  glUniform1i(texture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  // All vertices are uploaded because the indices refer to their places in the full list; only the
  // index list is cut down.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
               list.VtxBuffer.Data, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
               indices_.data(), GL_STREAM_DRAW);
  // Within a rectangle the draws keep the list's order, which blending needs so that later paint
  // lands on top.
  for (const Draw& d : draws_) {
    scissor(d.scissor);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(d.texture)));
    // The offset is in bytes: a draw whose first index is 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(d.first) * sizeof(std::uint32_t)));
  }
  glBindVertexArray(0);
  // Blending and scissoring are switched off again, but depth testing and culling stay off and
  // framebuffer 0 ends up bound, so the next pass must set what it needs.
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace app
