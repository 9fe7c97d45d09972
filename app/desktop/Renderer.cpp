// Draws the engine's rendering model with GL 3.3: per camera a sky, then the
// opaque batches, then (later) lines and particles, then the see-through
// batches, then (later) the colour filter.
#include "app/desktop/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/Meshes.h"
#include "app/desktop/Shaders.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

namespace app {
namespace {

Renderer* g_windowRenderer = nullptr;  // the one the UI painter looks render textures up in

constexpr glm::ivec2 kDefaultTextureSize{512, 256};
constexpr int kMaxTextureSide = 2048;
constexpr glm::vec3 kNoCameraClear{0.07f, 0.08f, 0.10f};

glm::vec3 Rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }
glm::vec3 SrgbToLinear(glm::vec3 c) { return glm::pow(glm::max(c, glm::vec3(0)), glm::vec3(2.2f)); }

bool SeeThrough(const engine::Material& m) { return m.color.a < 0.999f; }

// The camera's view: world to GL eye space. The world has X right of +Z forward, GL looks
// down -Z, so the view mirrors Z (and front faces wind clockwise on screen).
glm::mat4 ViewRotation(const engine::Transform& t) {
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::transpose(glm::mat4_cast(t.rotation()));
}

struct SkyColours {
  glm::vec3 zenith, horizon, ground;  // sRGB
};

// The gradient from a camera's background colour: deeper overhead, paler at the horizon.
SkyColours SkyFor(const engine::Color& background) {
  const glm::vec3 bg = Rgb(background);
  const glm::vec3 horizon = glm::mix(bg, glm::vec3(0.93f, 0.95f, 0.97f), 0.55f);
  return {bg * glm::vec3(0.72f, 0.80f, 0.92f), horizon, glm::mix(horizon, glm::vec3(0.42f, 0.44f, 0.42f), 0.5f)};
}

}  // namespace

GLuint RenderTextureFor(std::string_view name) {
  return g_windowRenderer ? g_windowRenderer->RenderTextureFor(name) : 0;
}

Renderer::Renderer() {
  if (!g_windowRenderer) g_windowRenderer = this;
}

Renderer::~Renderer() {
  Release();
  if (g_windowRenderer == this) g_windowRenderer = nullptr;
}

bool Renderer::Init(std::string& error) {
  litProgram_ = BuildProgram(kLitVertexShader, kLitFragmentShader, error);
  if (!litProgram_) return false;
  skyProgram_ = BuildProgram(kSkyVertexShader, kSkyFragmentShader, error);
  if (!skyProgram_) return false;
  shadowProgram_ = BuildProgram(kShadowVertexShader, kShadowFragmentShader, error);
  if (!shadowProgram_) return false;
  shadowLightViewProj_ = glGetUniformLocation(shadowProgram_, "uLightViewProj");
  auto at = [this](const char* name) { return glGetUniformLocation(litProgram_, name); };
  lit_ = {at("uViewProj"),       at("uLightViewProj"), at("uShadows"),      at("uShadowMap"),      at("uColor"),         at("uHasTexture"),   at("uMainTex"),      at("uEmission"),
          at("uSmoothness"),    at("uSunDirection"),  at("uSunColor"),     at("uSkyAmbient"),   at("uGroundAmbient"),
          at("uCameraPosition"), at("uFogColor"),     at("uFogDensity"),   at("uExposure")};
  auto skyAt = [this](const char* name) { return glGetUniformLocation(skyProgram_, name); };
  sky_ = {skyAt("uInverseViewProj"), skyAt("uZenith"),        skyAt("uHorizon"),
          skyAt("uGround"),          skyAt("uSunDirection"),  skyAt("uSunColor")};

  glGenBuffers(1, &staticInstances_);
  glGenBuffers(1, &dynamicInstances_);
  for (engine::PrimitiveMesh kind : kAllPrimitives) {
    const MeshData data = BuildPrimitive(kind);
    GpuMesh& m = meshes_[static_cast<int>(kind)];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(3 + column);
      glVertexAttribDivisor(3 + column, 1);
    }
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
  }
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(0);
  return true;
}

void Renderer::Release() {
  for (auto& [kind, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  meshes_.clear();
  for (auto& [texture, t] : textures_) glDeleteTextures(1, &t.id);
  textures_.clear();
  if (staticInstances_) glDeleteBuffers(1, &staticInstances_);
  if (dynamicInstances_) glDeleteBuffers(1, &dynamicInstances_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (litProgram_) glDeleteProgram(litProgram_);
  if (skyProgram_) glDeleteProgram(skyProgram_);
  if (shadowProgram_) glDeleteProgram(shadowProgram_);
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  staticInstances_ = dynamicInstances_ = skyVao_ = litProgram_ = skyProgram_ = shadowProgram_ = 0;
  shadowFramebuffer_ = shadowMap_ = 0;
  targets_.Release();
}

namespace {

// Writes the batches' matrices one after another into a buffer; returns each batch's first index.
std::vector<size_t> Upload(GLuint buffer, const std::vector<Batch>& batches, GLenum usage) {
  std::vector<size_t> offsets;
  size_t total = 0;
  for (const Batch& b : batches) {
    offsets.push_back(total);
    total += b.matrices.size();
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(glm::mat4)), nullptr, usage);
  for (size_t i = 0; i < batches.size(); ++i)
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offsets[i] * sizeof(glm::mat4)),
                    static_cast<GLsizeiptr>(batches[i].matrices.size() * sizeof(glm::mat4)),
                    batches[i].matrices.data());
  return offsets;
}

}  // namespace

void Renderer::UploadInstances() {
  if (drawList_.staticChanged()) staticOffsets_ = Upload(staticInstances_, drawList_.staticBatches(), GL_STATIC_DRAW);
  dynamicOffsets_ = Upload(dynamicInstances_, drawList_.dynamicBatches(), GL_STREAM_DRAW);
}

void Renderer::Render(engine::Engine& engine, glm::ivec2 windowPixels) {
  stats_ = {};
  drawList_.Collect(engine.world());
  UploadInstances();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  shadowsDrawn_ = false;
  for (const engine::Camera* camera : drawList_.cameras()) {
    if (camera->targetTexture.empty()) {
      DrawShadowMap(*camera);
      break;
    }
  }
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);

  bool screenDrawn = false;
  for (const engine::Camera* camera : drawList_.cameras()) {
    if (!camera->targetTexture.empty()) {
      auto shown = drawList_.shownTextures().find(camera->targetTexture);
      glm::ivec2 size = kDefaultTextureSize;
      if (shown != drawList_.shownTextures().end()) {
        if (shown->second.x <= 0 || shown->second.y <= 0) continue;  // shown, but at no size
        size = glm::clamp(shown->second, glm::ivec2(16), glm::ivec2(kMaxTextureSide));
      }
      if (!targets_.Bind(camera->targetTexture, size)) continue;
      DrawCamera(*camera, size, true);
      continue;
    }
    if (!screenDrawn) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glDisable(GL_SCISSOR_TEST);
      glViewport(0, 0, windowPixels.x, windowPixels.y);
      glClearColor(kNoCameraClear.r, kNoCameraClear.g, kNoCameraClear.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      screenDrawn = true;
    }
    DrawCamera(*camera, windowPixels, false);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, windowPixels.x, windowPixels.y);
  if (!screenDrawn) {
    glClearColor(kNoCameraClear.r, kNoCameraClear.g, kNoCameraClear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glUseProgram(0);
}

void Renderer::DrawCamera(const engine::Camera& camera, glm::ivec2 targetSize, bool toTexture) {
  // The viewport is a normalised rectangle with its origin at the top left; GL counts from the bottom.
  const engine::Rect& v = camera.viewport;
  const int x0 = static_cast<int>(std::clamp(v.x, 0.0f, 1.0f) * static_cast<float>(targetSize.x));
  const int x1 = static_cast<int>(std::clamp(v.x + v.w, 0.0f, 1.0f) * static_cast<float>(targetSize.x));
  const int y0 = static_cast<int>((1.0f - std::clamp(v.y + v.h, 0.0f, 1.0f)) * static_cast<float>(targetSize.y));
  const int y1 = static_cast<int>((1.0f - std::clamp(v.y, 0.0f, 1.0f)) * static_cast<float>(targetSize.y));
  if (x1 <= x0 || y1 <= y0) return;
  ++stats_.cameras;
  glViewport(x0, y0, x1 - x0, y1 - y0);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT | (toTexture ? GL_COLOR_BUFFER_BIT : 0));

  const engine::Transform& t = camera.transform();
  const float aspect = static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);
  const float nearClip = std::max(camera.nearClip, 0.01f);
  const glm::mat4 projection = glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)), aspect,
                                                nearClip, std::max(camera.farClip, nearClip * 2));
  const glm::mat4 rotation = ViewRotation(t);
  const glm::vec3 eye = t.position();
  const glm::mat4 viewProj = projection * rotation * glm::translate(glm::mat4(1.0f), -eye);
  const glm::vec3 sun = glm::normalize(lighting.sunDirection);
  const SkyColours sky = SkyFor(camera.background);

  // The sky: behind everything, no depth written, its one triangle never culled.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(sky_.inverseViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(projection * rotation)));
  glUniform3fv(sky_.zenith, 1, glm::value_ptr(sky.zenith));
  glUniform3fv(sky_.horizon, 1, glm::value_ptr(sky.horizon));
  glUniform3fv(sky_.ground, 1, glm::value_ptr(sky.ground));
  glUniform3fv(sky_.sunDirection, 1, glm::value_ptr(sun));
  glUniform3f(sky_.sunColor, 1.0f, 0.92f, 0.75f);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);

  glUseProgram(litProgram_);
  glUniformMatrix4fv(lit_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(lit_.sunDirection, 1, glm::value_ptr(sun));
  glUniform3fv(lit_.sunColor, 1, glm::value_ptr(lighting.sunColor));
  glUniform3fv(lit_.skyAmbient, 1, glm::value_ptr(lighting.skyAmbient));
  glUniform3fv(lit_.groundAmbient, 1, glm::value_ptr(lighting.groundAmbient));
  glUniform3fv(lit_.cameraPosition, 1, glm::value_ptr(eye));
  glUniform3fv(lit_.fogColor, 1, glm::value_ptr(sky.horizon));
  glUniform1f(lit_.fogDensity, lighting.fogDensity);
  glUniform1f(lit_.exposure, lighting.exposure);
  glUniform1i(lit_.mainTex, 0);
  glUniformMatrix4fv(lit_.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  glUniform1i(lit_.shadows, shadowsDrawn_ ? 1 : 0);
  glUniform1i(lit_.shadowMap, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsDrawn_ ? shadowMap_ : 0);
  glActiveTexture(GL_TEXTURE0);

  DrawBatches(drawList_.staticBatches(), staticInstances_, staticOffsets_, false);
  DrawBatches(drawList_.dynamicBatches(), dynamicInstances_, dynamicOffsets_, false);
  // Line renderers and particle effects draw here: after the solid world, before see-through surfaces.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBatches(drawList_.staticBatches(), staticInstances_, staticOffsets_, true);
  DrawBatches(drawList_.dynamicBatches(), dynamicInstances_, dynamicOffsets_, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Colour-filter volumes go here: one full-screen pass over this camera's viewport.
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::DrawBatches(const std::vector<Batch>& batches, GLuint buffer, const std::vector<size_t>& offsets,
                           bool transparent) {
  for (size_t i = 0; i < batches.size() && i < offsets.size(); ++i) {
    const Batch& b = batches[i];
    const engine::Material& m = *b.material;
    if (SeeThrough(m) != transparent || b.matrices.empty()) continue;
    const GpuMesh& mesh = meshes_.at(static_cast<int>(b.mesh));
    BindInstances(b.mesh, buffer, offsets[i]);
    glUniform4f(lit_.color, m.color.r, m.color.g, m.color.b, m.color.a);
    const glm::vec3 emission = m.emissive() ? SrgbToLinear(Rgb(m.emissionColor)) * 1.6f : glm::vec3(0);
    glUniform3fv(lit_.emission, 1, glm::value_ptr(emission));
    glUniform1f(lit_.smoothness, std::clamp(m.smoothness, 0.0f, 1.0f));
    const bool textured = m.mainTexture && m.mainTexture->width > 0 && m.mainTexture->height > 0;
    glUniform1i(lit_.hasTexture, textured ? 1 : 0);
    if (textured) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, TextureFor(*m.mainTexture));
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.matrices.size()));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(b.matrices.size());
  }
}

void Renderer::BindInstances(engine::PrimitiveMesh kind, GLuint buffer, size_t first) {
  glBindVertexArray(meshes_.at(static_cast<int>(kind)).vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<const void*>(first * sizeof(glm::mat4) + column * sizeof(glm::vec4)));
}

bool Renderer::MakeShadowMap() {
  const int size = std::clamp(lighting.shadowMapSize, 256, 8192);
  if (shadowFramebuffer_ && shadowMapSize_ == size) return true;
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  shadowMapSize_ = size;
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) lighting.shadows = false;  // this driver cannot: go on without
  return complete;
}

void Renderer::DrawShadowMap(const engine::Camera& camera) {
  if (!lighting.shadows || !MakeShadowMap()) return;
  // A square of ground ahead of the camera, seen straight along the sunlight.
  const engine::Transform& t = camera.transform();
  glm::vec3 ahead = t.forward();
  ahead.y = 0;
  ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
  const float r = lighting.shadowDistance;
  const glm::vec3 centre = t.position() + ahead * (r * 0.6f);
  const glm::vec3 sun = glm::normalize(lighting.sunDirection);
  const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 view = glm::lookAt(centre - sun * 400.0f, centre, up);
  glm::mat4 projection = glm::ortho(-r, r, -r, r, 1.0f, 800.0f);
  // Whole texel steps only, so edges do not crawl while the camera moves.
  const float half = static_cast<float>(shadowMapSize_) * 0.5f;
  const glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1);
  projection[3][0] += (std::round(origin.x * half) - origin.x * half) / half;
  projection[3][1] += (std::round(origin.y * half) - origin.y * half) / half;
  lightViewProj_ = projection * view;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, shadowMapSize_, shadowMapSize_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);  // thin slabs and one-sided quads cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(shadowLightViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  auto cast = [this](const std::vector<Batch>& batches, GLuint buffer, const std::vector<size_t>& offsets) {
    for (size_t i = 0; i < batches.size() && i < offsets.size(); ++i) {
      const Batch& b = batches[i];
      if (!b.castShadows || SeeThrough(*b.material) || b.matrices.empty()) continue;
      BindInstances(b.mesh, buffer, offsets[i]);
      glDrawElementsInstanced(GL_TRIANGLES, meshes_.at(static_cast<int>(b.mesh)).indexCount, GL_UNSIGNED_INT,
                              nullptr, static_cast<GLsizei>(b.matrices.size()));
      ++stats_.drawCalls;
    }
  };
  cast(drawList_.staticBatches(), staticInstances_, staticOffsets_);
  cast(drawList_.dynamicBatches(), dynamicInstances_, dynamicOffsets_);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowsDrawn_ = true;
}

GLuint Renderer::TextureFor(const engine::Texture& texture) {
  GpuTexture& t = textures_[&texture];
  const size_t expected = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
  if (t.id && t.width == texture.width && t.height == texture.height && t.pixels == texture.pixels.data()) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  t.width = texture.width;
  t.height = texture.height;
  t.pixels = texture.pixels.data();
  // Engine pictures run top row first; GL's v grows upwards, so the rows go in reversed.
  std::vector<std::uint8_t> rows(expected, 0xFF);
  const size_t stride = static_cast<size_t>(texture.width) * 4;
  for (int y = 0; y < texture.height && texture.pixels.size() >= expected; ++y)
    std::copy_n(texture.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride), stride,
                rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(texture.height - 1 - y) * stride));
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t.id;
}

}  // namespace app
