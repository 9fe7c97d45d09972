// The 3D renderer for the engine's rendering model: every enabled camera
// (render-texture ones first, then screen ones by depth) draws what its
// frustum holds, lit by one sun (with a shadow map around the first screen
// camera) and hemisphere ambient, fogged with distance, then the gradient sky
// where nothing else is, all tinted by the colour filter. Instances sharing a
// mesh and a texture draw in one instanced call, nearest first.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/desktop/DrawList.h"
#include "app/desktop/RenderTargets.h"
#include "app/desktop/ShadowArea.h"
#include "app/desktop/StaticChunks.h"
#include "app/desktop/VisibleSet.h"
#include "app/desktop/ui/UIDamage.h"
#include "engine/render/GraphicsQuality.h"

namespace engine {
class Engine;
struct Texture;
}  // namespace engine

namespace app {

// The outdoor light every scene gets. Colours are linear, not sRGB.
struct SceneLighting {
  glm::vec3 sunDirection{0.55f, -0.70f, 0.45f};  // the way sunlight travels (normalised on use)
  glm::vec3 sunColor{2.3f, 2.15f, 1.9f};
  glm::vec3 skyAmbient{0.42f, 0.48f, 0.58f};  // light from above
  glm::vec3 groundAmbient{0.20f, 0.18f, 0.15f};  // bounce light from below
  float fogDensity = 0.0019f;  // per metre; squared-exponential fog, half hidden at about 440 m
  float exposure = 1.0f;
  bool shadows = true;  // off when the driver cannot draw shadow maps; the graphics level says the rest
};

// What the last frame cost.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int instances = 0;  // drawn, summed over every camera and the shadow pass
  long triangles = 0;  // likewise
  bool staticShadowsRedrawn = false;  // the still city's shadows were drawn afresh this frame
  glm::ivec2 scenePixels{0};  // the 3D picture's size before it is scaled to the window
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds shaders and meshes; needs a current GL 3.3 context. False with a reason on failure.
  bool Init(std::string& error);
  // Draws every enabled camera of the engine's world into the 3D picture (and the render textures).
  void Render(engine::Engine& engine, glm::ivec2 windowPixels);
  // Puts the frame in the window: the 3D picture scaled up, then the UI's window-sized
  // premultiplied picture (`ui`, 0 for none) blended over it where it covers something.
  void Present(GLuint ui, const std::vector<PixelRect>& uiCovers, glm::ivec2 windowPixels);
  // True when Render draws the 3D straight into the window (no picture of its own could be
  // made): the window's last frame must be shown before Render, not before Present.
  bool drawsToWindow() const { return drawsToWindow_; }
  // The colour texture a camera with this targetTexture name renders into, or 0.
  GLuint RenderTextureFor(std::string_view name) const { return targets_.ColorTexture(name); }

  SceneLighting lighting;
  const RenderStats& stats() const { return stats_; }

 private:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
  };
  struct GpuTexture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    const void* pixels = nullptr;  // re-upload when the picture's storage changes
    GLint minFilter = 0;  // as set for the level it was last drawn at
  };
  struct GpuChunk {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
    const engine::Texture* texture = nullptr;  // the camera pass binds it
  };
  struct LitProgram {
    GLuint id = 0;
    GLint viewProj, lightViewProj, shadows, shadowMap, mainTex, sunDirection, sunColor, skyAmbient, groundAmbient,
        cameraPosition, fogColor, fogDensity, exposure, tint;
  };
  struct SkyUniforms {
    GLint inverseViewProj, zenith, horizon, ground, sunDirection, sunColor, tint;
  };

  bool BuildLit(LitProgram& program, const std::string& defines, std::string& error);
  // Copies a window-sized picture to these window rectangles.
  void CopyToWindow(GLuint picture, const std::vector<PixelRect>& rects, glm::ivec2 windowPixels);
  bool MakeShadowMap();
  // The still city's shadows are drawn once per area into their own map; each frame copies
  // them and adds the moving casters.
  void DrawShadowMap(const engine::Camera& camera);
  void DrawStaticShadows(glm::vec3 centre);
  // The screen cameras' picture goes to a target of its own, at the level's resolution scale.
  bool BindScene(glm::ivec2 windowPixels, glm::ivec2& scenePixels);
  void DrawCamera(const engine::Camera& camera, glm::ivec2 targetSize, bool toTexture);
  void UseLit(const LitProgram& program, const glm::mat4& viewProj, glm::vec3 eye, glm::vec3 fogColor);
  // Culls the frame's batches for one view and uploads what is left.
  void Gather(const glm::mat4& viewProj, glm::vec3 eye, ViewPass pass);
  // One instanced call for a run of the visible set, counted in the stats.
  void DrawInstanced(const DrawItem& item);
  void BindInstances(engine::PrimitiveMesh mesh, size_t first);
  // Uploads the merged static chunks that changed, frees the ones gone.
  void SyncChunks();
  // The merged chunks a view may see, nearest first; the shadow pass takes solid casters only.
  std::vector<const GpuChunk*> VisibleChunks(const glm::mat4& viewProj, glm::vec3 eye, ViewPass pass,
                                             bool seeThrough) const;
  void DrawChunks(const std::vector<const GpuChunk*>& chunks);
  // The camera pass: plain chunks with the plain program, textured ones with theirs.
  void DrawLitChunks(const std::vector<const GpuChunk*>& chunks, const glm::mat4& viewProj, glm::vec3 eye,
                     glm::vec3 fogColor);
  void DrawItems(bool seeThrough, glm::vec3 fogColor, const glm::mat4& viewProj, glm::vec3 eye);
  GLuint TextureFor(const engine::Texture& texture);
  void Release();

  LitProgram plain_;
  LitProgram textured_;
  GLuint presentProgram_ = 0;
  GLint presentWindow_ = -1, presentPicture_ = -1;
  GLuint presentVao_ = 0, presentVertices_ = 0;
  bool sceneInTarget_ = false;  // this frame's 3D went to the scene target (else into the window)
  bool screenDrawn_ = false;    // a screen camera drew this frame
  bool drawsToWindow_ = false;  // the last frame's 3D went straight into the window
  glm::ivec2 scenePixels_{0};
  GLuint skyProgram_ = 0;
  GLuint skyVao_ = 0;
  GLuint shadowProgram_ = 0;
  GLint shadowLightViewProj_ = -1;
  GLuint shadowFramebuffer_ = 0;
  GLuint shadowMap_ = 0;
  GLuint staticShadowFramebuffer_ = 0;
  GLuint staticShadowMap_ = 0;
  int shadowMapSize_ = 0;
  ShadowArea staticShadows_;
  engine::GraphicsProfile profile_;  // this frame's level
  bool shadowsDrawn_ = false;  // this frame
  glm::mat4 lightViewProj_{1.0f};
  SkyUniforms sky_{};
  std::map<int, GpuMesh> meshes_;
  GLuint instanceBuffer_ = 0;
  StaticChunks chunks_;
  std::map<ChunkKey, GpuChunk> gpuChunks_;
  std::map<const engine::Texture*, GpuTexture> textures_;
  DrawList drawList_;
  VisibleSet visible_;
  RenderTargets targets_;
  RenderTargets scene_;  // the scaled 3D picture of the screen cameras
  RenderStats stats_;
};

}  // namespace app
