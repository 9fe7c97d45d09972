// Draws the engine's rendering model with GL 3.3: per camera the solid
// instances nearest first, the sky where nothing was drawn, then the
// see-through instances farthest first.
#include "app/desktop/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/Frustum.h"
#include "app/desktop/Meshes.h"
#include "app/desktop/Shaders.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

namespace app {
namespace {


// Used for a target texture that is missing from the draw list's shown textures, so no size on
// screen is known.
constexpr glm::ivec2 kDefaultTextureSize{512, 256};
constexpr int kMaxTextureSide = 2048;
constexpr glm::vec3 kNoCameraClear{0.07f, 0.08f, 0.10f};

glm::vec3 Rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }

// The camera's view: world to GL eye space. The world has X right of +Z forward, GL looks
// down -Z, so the view mirrors Z (and front faces wind clockwise on screen).
glm::mat4 ViewRotation(const engine::Transform& t) {
  // The transpose of a rotation is its inverse, which turns world directions into the camera's own
  // axes. The mirror is applied after it: for an unturned camera a point at z = 5 ahead ends up at
  // z = -5, where GL looks.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::transpose(glm::mat4_cast(t.rotation()));
}

struct SkyColours {
  glm::vec3 zenith, horizon, ground;  // sRGB
};

// The gradient from a camera's background colour: deeper overhead, paler at the horizon.
SkyColours SkyFor(const engine::Color& background) {
  const glm::vec3 bg = Rgb(background);
  // The horizon is 45% background and 55% near-white: a red of 0.4 becomes 0.18 + 0.51 = 0.69. The
  // ground starts from this result, so it follows the background too.
  const glm::vec3 horizon = glm::mix(bg, glm::vec3(0.93f, 0.95f, 0.97f), 0.55f);
  return {bg * glm::vec3(0.72f, 0.80f, 0.92f), horizon, glm::mix(horizon, glm::vec3(0.42f, 0.44f, 0.42f), 0.5f)};
}

}  // namespace

Renderer::Renderer() = default;

// Needs the GL context still current, because Release deletes GL objects.
Renderer::~Renderer() { Release(); }

// Compiles the one lit shader pair with the given defines and looks up its uniforms. Locations
// belong to a single program, so the plain and the textured variant each keep their own set. A
// uniform that a variant does not use gets -1, and GL ignores values set there.
bool Renderer::BuildLit(LitProgram& p, const std::string& defines, std::string& error) {
  p.id = BuildProgram(kLitVertexShader, kLitFragmentShader, error, defines);
  if (!p.id) return false;
  auto at = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
  p.viewProj = at("uViewProj");
  p.lightViewProj = at("uLightViewProj");
  p.shadows = at("uShadows");
  p.shadowMap = at("uShadowMap");
  p.mainTex = at("uMainTex");
  p.sunDirection = at("uSunDirection");
  p.sunColor = at("uSunColor");
  p.skyAmbient = at("uSkyAmbient");
  p.groundAmbient = at("uGroundAmbient");
  p.cameraPosition = at("uCameraPosition");
  p.fogColor = at("uFogColor");
  p.fogDensity = at("uFogDensity");
  p.exposure = at("uExposure");
  p.tint = at("uTint");
  return true;
}

// Call once with a current context before any drawing. It stops at the first program that fails,
// with the reason in error; whatever was built by then stays in the members until Release.
bool Renderer::Init(std::string& error) {
  if (!BuildLit(plain_, "", error) || !BuildLit(textured_, "#define TEXTURED\n", error)) return false;
  presentProgram_ = BuildProgram(kPresentVertexShader, kPresentFragmentShader, error);
  if (!presentProgram_) return false;
  presentWindow_ = glGetUniformLocation(presentProgram_, "uWindow");
  presentPicture_ = glGetUniformLocation(presentProgram_, "uPicture");
  skyProgram_ = BuildProgram(kSkyVertexShader, kSkyFragmentShader, error);
  if (!skyProgram_) return false;
  shadowProgram_ = BuildProgram(kShadowVertexShader, kShadowFragmentShader, error);
  if (!shadowProgram_) return false;
  shadowLightViewProj_ = glGetUniformLocation(shadowProgram_, "uLightViewProj");
  auto skyAt = [this](const char* name) { return glGetUniformLocation(skyProgram_, name); };
  sky_ = {skyAt("uInverseViewProj"), skyAt("uZenith"),   skyAt("uHorizon"), skyAt("uGround"),
          skyAt("uSunDirection"),    skyAt("uSunColor"), skyAt("uTint")};

  // One buffer serves all primitives. Gather refills it for each view, and BindInstances points a
  // mesh's attributes into it.
  glGenBuffers(1, &instanceBuffer_);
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
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex. Their
    // pointers are not set here, because they depend on which instances a draw starts from;
    // BindInstances sets them.
    for (GLuint a = 3; a <= 8; ++a) {  // the model matrix's four columns, the colour, the glow
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glGenBuffers(1, &m.indices);
    // The index buffer binding is stored in the vertex array, so this has to happen while m.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
  }
  // The sky's triangle reads no attributes, but core GL still wants a vertex array bound for a
  // draw.
  glGenVertexArrays(1, &skyVao_);
  glGenVertexArrays(1, &presentVao_);
  glGenBuffers(1, &presentVertices_);
  glBindVertexArray(presentVao_);
  glBindBuffer(GL_ARRAY_BUFFER, presentVertices_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  glBindVertexArray(0);
  return true;
}

// Ids are set back to zero and the maps emptied, so a second call, such as the one from the
// destructor, deletes nothing twice. The context must be current.
void Renderer::Release() {
  for (auto& [kind, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  meshes_.clear();
  for (auto& [texture, t] : textures_) glDeleteTextures(1, &t.id);
  textures_.clear();
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  for (auto& [key, g] : gpuChunks_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vertices);
    glDeleteBuffers(1, &g.indices);
  }
  gpuChunks_.clear();
  for (GLuint* vao : {&skyVao_, &presentVao_})
    if (*vao) glDeleteVertexArrays(1, vao);
  for (LitProgram* p : {&plain_, &textured_})
    if (p->id) glDeleteProgram(p->id);
  if (presentProgram_) glDeleteProgram(presentProgram_);
  if (presentVertices_) glDeleteBuffers(1, &presentVertices_);
  presentProgram_ = presentVao_ = presentVertices_ = 0;
  if (skyProgram_) glDeleteProgram(skyProgram_);
  if (shadowProgram_) glDeleteProgram(shadowProgram_);
  for (GLuint* fb : {&shadowFramebuffer_, &staticShadowFramebuffer_})
    if (*fb) glDeleteFramebuffers(1, fb);
  for (GLuint* map : {&shadowMap_, &staticShadowMap_})
    if (*map) glDeleteTextures(1, map);
  plain_.id = textured_.id = 0;
  instanceBuffer_ = skyVao_ = skyProgram_ = shadowProgram_ = 0;
  // The zero framebuffer also makes MakeShadowMap build new maps later, even when the size has not
  // changed.
  shadowFramebuffer_ = shadowMap_ = staticShadowFramebuffer_ = staticShadowMap_ = 0;
  targets_.Release();
  scene_.Release();
}

// Selects the moving instances seen by one view and uploads them. The items in visible_ refer to
// positions in this upload, so they must be drawn before the next Gather replaces both.
void Renderer::Gather(const glm::mat4& viewProj, glm::vec3 eye, ViewPass pass) {
  visible_.Gather({&drawList_.dynamicBatches()}, Frustum(viewProj), eye, pass);
  const auto& instances = visible_.instances();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each view, so the driver need not wait for the last view's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
}

// Prepares the scene data, draws the shadow map, then draws each camera into its texture or the
// screen picture. Unless the scene target could not be made, the screen picture is still
// off-screen at the end, and Present has to follow to put it in the window.
void Renderer::Render(engine::Engine& engine, glm::ivec2 windowPixels) {
  stats_ = {};
  profile_ = engine.graphics().profile();
  drawList_.Collect(engine.world(), profile_.detail);
  // Merging static things is costly, so it happens only when their set changes. The cached static
  // shadows still show the old set and must be drawn again as well.
  if (drawList_.staticChanged()) {
    chunks_.Rebuild(drawList_.staticInstances());
    staticShadows_.Invalidate();
  }
  chunks_.RefreshLooks();
  // Comes after the steps that may change chunks_, so that this frame draws their latest state.
  SyncChunks();

  glEnable(GL_DEPTH_TEST);
  // The sky is drawn at the far plane, where its depth equals the cleared depth. A strict
  // less-than test would reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  shadowsDrawn_ = false;
  // There is one shadow map per frame, placed for the first camera that draws to the screen. All
  // other cameras, those with a target texture included, are lit with the same map; with no screen
  // camera there are no shadows.
  for (const engine::Camera* camera : drawList_.cameras()) {
    if (camera->targetTexture.empty()) {
      DrawShadowMap(*camera);
      break;
    }
  }
  // Set after the shadow pass, which turns culling off for its own drawing.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);

  bool screenDrawn = false;
  glm::ivec2 scenePixels = windowPixels;
  sceneInTarget_ = false;
  for (const engine::Camera* camera : drawList_.cameras()) {
    if (!camera->targetTexture.empty()) {
      auto shown = drawList_.shownTextures().find(camera->targetTexture);
      glm::ivec2 size = kDefaultTextureSize;
      if (shown != drawList_.shownTextures().end()) {
        if (shown->second.x <= 0 || shown->second.y <= 0) continue;  // shown, but at no size
        // Keeps each side between 16 and the limit: a picture shown at 3000 x 10 is rendered at
        // 2048 x 16.
        size = glm::clamp(shown->second, glm::ivec2(16), glm::ivec2(kMaxTextureSide));
      }
      if (!targets_.Bind(camera->targetTexture, size)) continue;
      DrawCamera(*camera, size, true);
      continue;
    }
    // Only the first screen camera binds and clears the shared picture; clearing again would wipe
    // out what earlier cameras drew.
    if (!screenDrawn) {
      sceneInTarget_ = BindScene(windowPixels, scenePixels);
      drawsToWindow_ = !sceneInTarget_;
      // Without an off-screen target the scene goes straight into the window at full size,
      // whatever the resolution scale says.
      if (!sceneInTarget_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        scenePixels = windowPixels;
      }
      // glClear obeys the scissor rectangle, so it must be off for the whole picture to be
      // cleared.
      glDisable(GL_SCISSOR_TEST);
      glViewport(0, 0, scenePixels.x, scenePixels.y);
      glClearColor(kNoCameraClear.r, kNoCameraClear.g, kNoCameraClear.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      screenDrawn = true;
    }
    DrawCamera(*camera, scenePixels, false);
  }
  stats_.scenePixels = scenePixels;
  // Present reads these members to know whether there is a picture to copy and at what size.
  scenePixels_ = scenePixels;
  screenDrawn_ = screenDrawn;
  // Depth writes, depth testing, culling and winding go back to GL's defaults, so later drawing
  // does not inherit the scene's settings.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, windowPixels.x, windowPixels.y);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glUseProgram(0);
}

void Renderer::DrawCamera(const engine::Camera& camera, glm::ivec2 targetSize, bool toTexture) {
  // The viewport is a normalised rectangle with its origin at the top left; GL counts from the bottom.
  const engine::Rect& v = camera.viewport;
  // A viewport with x 0.5, y 0, w 0.5, h 0.25 in an 800 x 400 target gives x from 400 to 800 and y
  // from 300 to 400, the top right corner in GL's terms. Clamping cuts off any part outside the
  // target.
  const int x0 = static_cast<int>(std::clamp(v.x, 0.0f, 1.0f) * static_cast<float>(targetSize.x));
  const int x1 = static_cast<int>(std::clamp(v.x + v.w, 0.0f, 1.0f) * static_cast<float>(targetSize.x));
  const int y0 = static_cast<int>((1.0f - std::clamp(v.y + v.h, 0.0f, 1.0f)) * static_cast<float>(targetSize.y));
  const int y1 = static_cast<int>((1.0f - std::clamp(v.y, 0.0f, 1.0f)) * static_cast<float>(targetSize.y));
  // An empty rectangle shows nothing, and its height of zero would break the aspect ratio below.
  if (x1 <= x0 || y1 <= y0) return;
  ++stats_.cameras;
  glViewport(x0, y0, x1 - x0, y1 - y0);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  // glClear ignores the viewport, so the scissor rectangle is what confines the clear to this
  // camera's part.
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // Depth is cleared for each camera, so what an earlier one drew cannot hide this one's scene.
  // The colour is left alone for screen cameras, because Render cleared it already. Depth writes
  // must be on, or the depth clear has no effect.
  glClear(GL_DEPTH_BUFFER_BIT | (toTexture ? GL_COLOR_BUFFER_BIT : 0));

  const engine::Transform& t = camera.transform();
  const float aspect = static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);
  // Near stays above zero and far at least twice as large, so the projection can always be built:
  // a near of 0.3 with a far of 0.1 gives a far of 0.6.
  const float nearClip = std::max(camera.nearClip, 0.01f);
  // Nothing past the level's draw distance is drawn; the fog has hidden it by then.
  const float farClip = std::max(std::min(camera.farClip, profile_.drawDistance), nearClip * 2);
  const glm::mat4 projection = glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)), aspect,
                                                nearClip, farClip);
  const glm::mat4 rotation = ViewRotation(t);
  const glm::vec3 eye = t.position();
  // Read from right to left: move the eye to the origin, turn into the camera's axes, then
  // project.
  const glm::mat4 viewProj = projection * rotation * glm::translate(glm::mat4(1.0f), -eye);
  const glm::vec3 sun = glm::normalize(lighting.sunDirection);
  const SkyColours sky = SkyFor(camera.background);
  const glm::vec3 tint = drawList_.tint();

  // Fills the instance buffer for both DrawItems calls below, so no other Gather may come between
  // them.
  Gather(viewProj, eye, ViewPass::Camera);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  // Moving things first: the bus in front of the camera hides much of the street behind it.
  DrawItems(false, sky.horizon, viewProj, eye);
  DrawLitChunks(VisibleChunks(viewProj, eye, ViewPass::Camera, false), viewProj, eye, sky.horizon);

  // The sky: only where nothing solid was drawn (it sits on the far plane), its one triangle never culled.
  glDisable(GL_CULL_FACE);
  // Depth writes stay off through the see-through passes as well: those surfaces are still hidden
  // by solid ones, but do not hide each other.
  glDepthMask(GL_FALSE);
  glUseProgram(skyProgram_);
  // Built without the translation, so the sky depends only on where the camera looks and not on
  // where it stands.
  glUniformMatrix4fv(sky_.inverseViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(projection * rotation)));
  glUniform3fv(sky_.zenith, 1, glm::value_ptr(sky.zenith));
  glUniform3fv(sky_.horizon, 1, glm::value_ptr(sky.horizon));
  glUniform3fv(sky_.ground, 1, glm::value_ptr(sky.ground));
  glUniform3fv(sky_.sunDirection, 1, glm::value_ptr(sun));
  glUniform3f(sky_.sunColor, 1.0f, 0.92f, 0.75f);
  glUniform3fv(sky_.tint, 1, glm::value_ptr(tint));
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glEnable(GL_CULL_FACE);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawLitChunks(VisibleChunks(viewProj, eye, ViewPass::Camera, true), viewProj, eye, sky.horizon);
  DrawItems(true, sky.horizon, viewProj, eye);
  // Restored for the next camera, whose depth clear depends on it.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

// Makes a lit program current and sets all its uniforms. Values are stored per program and differ
// from camera to camera, so this runs again at each switch of program.
void Renderer::UseLit(const LitProgram& p, const glm::mat4& viewProj, glm::vec3 eye, glm::vec3 fogColor) {
  glUseProgram(p.id);
  const glm::vec3 sun = glm::normalize(lighting.sunDirection);
  const glm::vec3 tint = drawList_.tint();
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(p.sunDirection, 1, glm::value_ptr(sun));
  glUniform3fv(p.sunColor, 1, glm::value_ptr(lighting.sunColor));
  glUniform3fv(p.skyAmbient, 1, glm::value_ptr(lighting.skyAmbient));
  glUniform3fv(p.groundAmbient, 1, glm::value_ptr(lighting.groundAmbient));
  glUniform3fv(p.cameraPosition, 1, glm::value_ptr(eye));
  glUniform3fv(p.fogColor, 1, glm::value_ptr(fogColor));
  // At least thick enough that things fade into the sky before the draw distance cuts them off.
  glUniform1f(p.fogDensity, std::max(lighting.fogDensity, 1.5f / std::max(profile_.drawDistance, 1.0f)));
  glUniform1f(p.exposure, lighting.exposure);
  glUniform3fv(p.tint, 1, glm::value_ptr(tint));
  glUniform1i(p.mainTex, 0);
  glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  glUniform1i(p.shadows, shadowsDrawn_ ? 1 : 0);
  // The picture sits on unit 0 and the shadow map on unit 1. Unit 0 is left active at the end,
  // ready for binding the picture.
  glUniform1i(p.shadowMap, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsDrawn_ ? shadowMap_ : 0);
  glActiveTexture(GL_TEXTURE0);
}

// Draws the solid or the see-through half of what Gather selected. Items keep the order they have
// in visible_, because blending depends on it, so the program is switched whenever a textured item
// follows a plain one or the other way round.
void Renderer::DrawItems(bool seeThrough, glm::vec3 fogColor, const glm::mat4& viewProj, glm::vec3 eye) {
  const LitProgram* current = nullptr;
  for (const DrawItem& item : visible_.items()) {
    if (item.seeThrough != seeThrough || item.count == 0) continue;
    const LitProgram& program = item.texture ? textured_ : plain_;
    if (current != &program) {
      UseLit(program, viewProj, eye, fogColor);
      current = &program;
    }
    if (item.texture) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, TextureFor(*item.texture));
    }
    DrawInstanced(item);
  }
}

void Renderer::DrawInstanced(const DrawItem& item) {
  BindInstances(item.mesh, item.first);
  const GLsizei indices = meshes_.at(static_cast<int>(item.mesh)).indexCount;
  glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(item.count));
  ++stats_.drawCalls;
  stats_.instances += static_cast<int>(item.count);
  // Ten boxes of 36 indices count as 10 * 36 / 3 = 120 triangles.
  stats_.triangles += static_cast<long>(item.count) * indices / 3;
}

// GL 3.3 has no draw call that starts at a chosen instance, so the attribute pointers are moved
// instead: with first = 5 they begin five whole instances into the buffer.
void Renderer::BindInstances(engine::PrimitiveMesh kind, size_t first) {
  glBindVertexArray(meshes_.at(static_cast<int>(kind)).vao);
  // glVertexAttribPointer records the buffer bound at that moment, so this binding must come
  // before the calls below.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t base = first * sizeof(Instance);
  // An attribute holds at most four floats, so the matrix takes four in a row, locations 3 to 6,
  // one per column.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<const void*>(base + offsetof(Instance, color)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<const void*>(base + offsetof(Instance, glow)));
}

// Brings the GPU copies in line with chunks_: copies whose key is gone are deleted, then new or
// changed chunks are uploaded. A chunk whose version matches costs only the lookup.
void Renderer::SyncChunks() {
  const auto& chunks = chunks_.chunks();
  for (auto it = gpuChunks_.begin(); it != gpuChunks_.end();) {
    if (chunks.count(it->first)) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vertices);
    glDeleteBuffers(1, &it->second.indices);
    it = gpuChunks_.erase(it);
  }
  for (const auto& [key, chunk] : chunks) {
    GpuChunk& g = gpuChunks_[key];
    if (g.version == chunk.version) continue;
    // The vertex array and its pointers are set up once. Later uploads replace the contents of the
    // same buffers, so the pointers stay right.
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vertices);
      glGenBuffers(1, &g.indices);
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
      auto attribute = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(ChunkVertex), reinterpret_cast<const void*>(offset));
      };
      attribute(0, 3, offsetof(ChunkVertex, position));
      attribute(1, 3, offsetof(ChunkVertex, normal));
      attribute(2, 2, offsetof(ChunkVertex, uv));
      // Colour and glow use the same locations, 7 and 8, as the instanced meshes, so the same lit
      // shaders can draw both. Here they advance per vertex.
      attribute(7, 4, offsetof(ChunkVertex, color));
      attribute(8, 4, offsetof(ChunkVertex, glow));
      // Attributes 3..6 (the model matrix) stay off: the vertices are in the world already.
    } else {
      glBindVertexArray(g.vao);
      // Binding the vertex array brings back its index buffer but not the array buffer, which has
      // to be bound by hand before glBufferData.
      glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(chunk.vertices.size() * sizeof(ChunkVertex)),
                 chunk.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(chunk.indices.size() * sizeof(std::uint32_t)),
                 chunk.indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(chunk.indices.size());
    g.version = chunk.version;
    g.texture = key.texture;
  }
  // Keeps a later index buffer binding from being recorded in the last chunk's vertex array.
  glBindVertexArray(0);
}

// Picks the chunks of one kind that the view may see and sorts them for drawing. The pointers lead
// into gpuChunks_, so they are for use before the next SyncChunks, which may erase entries.
std::vector<const Renderer::GpuChunk*> Renderer::VisibleChunks(const glm::mat4& viewProj, glm::vec3 eye,
                                                               ViewPass pass, bool seeThrough) const {
  const Frustum frustum(viewProj);
  struct Found {
    float first;  // distance
    bool casts;
    const GpuChunk* second;
  };
  std::vector<Found> found;
  for (const auto& [key, chunk] : chunks_.chunks()) {
    if (key.seeThrough != seeThrough || (pass == ViewPass::Shadow && !key.castShadows)) continue;
    const glm::vec3 centre(chunk.bounds);
    if (!frustum.MayContain(centre, chunk.bounds.w)) continue;
    auto g = gpuChunks_.find(key);
    if (g == gpuChunks_.end() || g->second.indexCount == 0) continue;
    // Measures to the near side of the bounding sphere: a centre 50 away with a radius of 20
    // counts as 30. The value is negative when the eye is inside the sphere.
    found.push_back({glm::distance(centre, eye) - chunk.bounds.w, key.castShadows, &g->second});
  }
  // See-through chunks farthest first. Solid ones nearest first, those that cast shadows
  // (walls, poles) before the flat ones (roads, the ground) they stand on and hide.
  std::sort(found.begin(), found.end(), [seeThrough](const auto& a, const auto& b) {
    if (seeThrough) return a.first > b.first;
    if (a.casts != b.casts) return a.casts;
    return a.first < b.first;
  });
  std::vector<const GpuChunk*> out;
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

// Draws with whatever program is current, which lets the lit passes and the static shadow pass
// share it. The caller sets the program and its uniforms, and binds the texture if there is one.
void Renderer::DrawChunks(const std::vector<const GpuChunk*>& chunks) {
  // The model matrix attributes are off for merged vertices: they read this identity.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttrib4f(3 + column, column == 0, column == 1, column == 2, column == 3);
  for (const GpuChunk* chunk : chunks) {
    glBindVertexArray(chunk->vao);
    glDrawElements(GL_TRIANGLES, chunk->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += chunk->indexCount / 3;
  }
}

void Renderer::DrawLitChunks(const std::vector<const GpuChunk*>& chunks, const glm::mat4& viewProj, glm::vec3 eye,
                             glm::vec3 fogColor) {
  // Plain first, then textured: two program switches at most, the distance order kept within each.
  for (bool textured : {false, true}) {
    std::vector<const GpuChunk*> group;
    for (const GpuChunk* c : chunks)
      if ((c->texture != nullptr) == textured) group.push_back(c);
    // Skips the program switch and its uniforms when there is nothing to draw with them.
    if (group.empty()) continue;
    UseLit(textured ? textured_ : plain_, viewProj, eye, fogColor);
    if (!textured) {
      DrawChunks(group);
      continue;
    }
    // Textured chunks go one at a time, since each may need its own picture bound first.
    for (const GpuChunk* c : group) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, TextureFor(*c->texture));
      DrawChunks({c});
    }
  }
}

bool Renderer::BindScene(glm::ivec2 windowPixels, glm::ivec2& scenePixels) {
  const float scale = std::clamp(profile_.resolutionScale, 0.25f, 1.0f);
  // At a scale of 0.5 a 1920 x 1080 window gives a 960 x 540 picture. Each side is at least one
  // pixel, because a texture without size cannot be drawn into.
  scenePixels = glm::max(glm::ivec2(glm::round(glm::vec2(windowPixels) * scale)), glm::ivec2(1));
  return scene_.Bind("scene", scenePixels);
}

// Finishes the frame in the window: the scene picture first, then the UI blended over it. It
// relies on what the last Render left in screenDrawn_, sceneInTarget_ and scenePixels_. If the
// scene was drawn straight into the window it is already there, and only the UI is added.
void Renderer::Present(GLuint ui, const std::vector<PixelRect>& uiCovers, glm::ivec2 windowPixels) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowPixels.x, windowPixels.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (!screenDrawn_) {
    // No screen camera: the window's own background under the UI.
    glClearColor(kNoCameraClear.r, kNoCameraClear.g, kNoCameraClear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Comes after the clear, which needs depth writes on to reach the depth buffer.
  glDepthMask(GL_FALSE);
  if (sceneInTarget_) {
    // Whole pixels at the lowest level: no filtering work for each of the window's pixels.
    const bool sharp = profile_.sharpUpscale || scenePixels_ == windowPixels;
    const GLuint scene = scene_.ColorTexture("scene");
    glBindTexture(GL_TEXTURE_2D, scene);
    // Set each time, because a resized target starts out linear again and the profile can change
    // between frames. With equal sizes each pixel meets exactly one texel, so nearest loses
    // nothing.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sharp ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sharp ? GL_NEAREST : GL_LINEAR);
    CopyToWindow(scene, {PixelRect{{0, 0}, windowPixels}}, windowPixels);
  }
  // Only the rectangles the UI covers are blended, so the rest of the window costs nothing.
  if (ui && !uiCovers.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the UI's colour is premultiplied
    CopyToWindow(ui, uiCovers, windowPixels);
    glDisable(GL_BLEND);
  }
  glDepthMask(GL_TRUE);
}

// Draws parts of a window-sized picture in one call. Blending and the target framebuffer are the
// caller's choice, and culling must be off, as Present leaves it.
void Renderer::CopyToWindow(GLuint picture, const std::vector<PixelRect>& rects, glm::ivec2 windowPixels) {
  std::vector<glm::vec2> corners;
  corners.reserve(rects.size() * 6);
  for (const PixelRect& r : rects) {
    const glm::vec2 a(r.min), b(r.max);
    // Two triangles per rectangle, sharing the diagonal from a to b, which makes the six corners
    // reserved above.
    for (glm::vec2 p : {a, glm::vec2(b.x, a.y), b, a, b, glm::vec2(a.x, b.y)}) corners.push_back(p);
  }
  glUseProgram(presentProgram_);
  glUniform2f(presentWindow_, static_cast<float>(windowPixels.x), static_cast<float>(windowPixels.y));
  glUniform1i(presentPicture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture);
  glBindVertexArray(presentVao_);
  glBindBuffer(GL_ARRAY_BUFFER, presentVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(glm::vec2)), corners.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
  ++stats_.drawCalls;
  glBindVertexArray(0);
  glUseProgram(0);
}

namespace {

// A depth texture that compares on lookup, and a framebuffer drawing into it.
bool MakeDepthTarget(int size, GLuint& texture, GLuint& framebuffer) {
  // Both names are created even if the framebuffer turns out incomplete; the caller owns them
  // either way and has to delete them.
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering on a compared depth texture gives a soft 2 x 2 edge in one lookup.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // A lookup passes where the compared depth is no farther from the light than the stored one,
  // which means the point is lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  // There is no colour attachment, so drawing and reading colour are turned off; GL 3.3 would
  // otherwise call the framebuffer incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

}  // namespace

// Keeps two maps of equal size: one holds only static shadows and lasts over many frames, the
// other is a copy of it with the moving things added. Both are remade together when the profile's
// size changes.
bool Renderer::MakeShadowMap() {
  const int size = std::clamp(profile_.shadowMapSize, 256, 8192);
  if (shadowFramebuffer_ && shadowMapSize_ == size) return true;
  for (GLuint* fb : {&shadowFramebuffer_, &staticShadowFramebuffer_})
    if (*fb) glDeleteFramebuffers(1, fb);
  for (GLuint* map : {&shadowMap_, &staticShadowMap_})
    if (*map) glDeleteTextures(1, map);
  shadowFramebuffer_ = staticShadowFramebuffer_ = shadowMap_ = staticShadowMap_ = 0;
  shadowMapSize_ = size;
  // A new static map is blank, so the record of what was drawn into the old one no longer counts.
  staticShadows_.Invalidate();
  const bool complete = MakeDepthTarget(size, shadowMap_, shadowFramebuffer_) &&
                        MakeDepthTarget(size, staticShadowMap_, staticShadowFramebuffer_);
  // DrawShadowMap looks at this flag first, so the failed attempt is not repeated every frame.
  if (!complete) lighting.shadows = false;  // this driver cannot: go on without
  return complete;
}

// Renders the static casters around centre and fixes lightViewProj_ for as long as this map is
// kept. DrawShadowMap is expected to have set depth writes, polygon offset, culling and scissor
// already.
void Renderer::DrawStaticShadows(glm::vec3 centre) {
  const float r = profile_.shadowDistance;
  const glm::vec3 sun = glm::normalize(lighting.sunDirection);
  // lookAt fails when its up vector runs along the view, so a sun almost straight overhead uses Z
  // instead.
  const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The light's eye stands 400 back along the sunlight and the depth range ends at 800, so centre
  // lies about halfway and casters on both sides of it fit.
  const glm::mat4 view = glm::lookAt(centre - sun * 400.0f, centre, up);
  glm::mat4 projection = glm::ortho(-r, r, -r, r, 1.0f, 800.0f);
  // Whole texel steps only, so edges stay put when the area moves on.
  const float half = static_cast<float>(shadowMapSize_) * 0.5f;
  const glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1);
  // The clip range of 2 spans the whole map, so one unit is half the map's size in texels. With a
  // size of 2048, an origin at 0.30005 falls on texel 307.25; the projection shifts it back by
  // 0.25 texel to 307.
  projection[3][0] += (std::round(origin.x * half) - origin.x * half) / half;
  projection[3][1] += (std::round(origin.y * half) - origin.y * half) / half;
  // Used again by the moving casters and the lit shaders, which must match the cached map exactly.
  lightViewProj_ = projection * view;

  glBindFramebuffer(GL_FRAMEBUFFER, staticShadowFramebuffer_);
  glViewport(0, 0, shadowMapSize_, shadowMapSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(shadowLightViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  DrawChunks(VisibleChunks(lightViewProj_, centre - sun * 400.0f, ViewPass::Shadow, false));
  // Records the area covered; NeedsRedraw is asked about it on later frames, and DrawShadowMap
  // reads the centre back.
  staticShadows_.Drawn(centre, r);
  stats_.staticShadowsRedrawn = true;
}

// Redraws the static map if needed, copies it into the map the shaders read, then draws this
// frame's moving things over the copy. An early return leaves shadowsDrawn_ false, and UseLit then
// tells the shaders to do without.
void Renderer::DrawShadowMap(const engine::Camera& camera) {
  if (!lighting.shadows || !profile_.shadows || !MakeShadowMap()) return;
  // A square of ground ahead of the camera, seen straight along the sunlight.
  const engine::Transform& t = camera.transform();
  glm::vec3 ahead = t.forward();
  ahead.y = 0;
  // A camera looking straight up or down has no direction left once flattened, and a zero vector
  // cannot be normalised, so +Z stands in.
  ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
  const float r = profile_.shadowDistance;
  // With r = 100 the centre lies 60 ahead. Most of the area is in front, but some stays behind,
  // for casters there whose shadows fall into view.
  const glm::vec3 centre = t.position() + ahead * (r * 0.6f);
  const glm::vec3 sun = glm::normalize(lighting.sunDirection);

  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // thin slabs and one-sided quads cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, so lit surfaces do not shade themselves
  // in stripes. It covers the static and the moving casters alike.
  glPolygonOffset(2.0f, 4.0f);
  if (staticShadows_.NeedsRedraw(centre, r)) DrawStaticShadows(centre);

  // Hard edges at the lowest level: one depth tap a pixel instead of four.
  const GLint filter = profile_.softShadows ? GL_LINEAR : GL_NEAREST;
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadowFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer_);
  // Overwrites the whole map, so last frame's moving shadows vanish without a clear. GL copies
  // depth only with nearest filtering, and the formats must match, which they do because
  // MakeDepthTarget makes both.
  glBlitFramebuffer(0, 0, shadowMapSize_, shadowMapSize_, 0, 0, shadowMapSize_, shadowMapSize_, GL_DEPTH_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  // Uses the centre of the cached map and not the one worked out above, since lightViewProj_ still
  // belongs to the cached one. This replaces visible_ and the instance buffer; each camera gathers
  // its own afterwards.
  Gather(lightViewProj_, staticShadows_.centre() - sun * 400.0f, ViewPass::Shadow);
  glViewport(0, 0, shadowMapSize_, shadowMapSize_);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(shadowLightViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  for (const DrawItem& item : visible_.items()) DrawInstanced(item);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Set last, once the map is complete; from here on UseLit binds it.
  shadowsDrawn_ = true;
}

// Returns the GL copy of a picture, uploading it on first use. The copy is found by the texture's
// address and kept while width, height and pixel pointer stay the same, so new pixels are noticed
// through a new pointer or size. Leaves the texture bound only on some paths, so callers bind the
// result themselves.
GLuint Renderer::TextureFor(const engine::Texture& texture) {
  GpuTexture& t = textures_[&texture];
  // The lowest level reads one mip level, bilinear: half the texel reads of trilinear.
  const GLint minFilter = profile_.detail == 0 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
  const size_t expected = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
  if (t.id && t.width == texture.width && t.height == texture.height && t.pixels == texture.pixels.data()) {
    if (t.minFilter != minFilter) {
      glBindTexture(GL_TEXTURE_2D, t.id);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
      t.minFilter = minFilter;
    }
    return t.id;
  }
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
  // Both minifying filters read mip levels; without them the texture would be incomplete and
  // sample as black.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  t.minFilter = minFilter;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t.id;
}

}  // namespace app
