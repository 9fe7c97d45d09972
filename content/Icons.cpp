/*
 * Draws the button pictures from polygons and hangs them on controls. Shapes live in the unit
 * square with y pointing down, grouped into coloured layers. The layer builders describe one
 * picture as such a list, and Paint samples the list into a 64 by 64 RGBA texture. ButtonIcons
 * paints the whole set on its first call and keeps it, so later calls cost nothing. PutIcon stores
 * only the address of a texture in the new image, so that texture must outlive the control.
 */
#include "content/Icons.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIElement.h"

namespace content {
namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4;  // per axis, for soft edges
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

using Polygon = std::vector<glm::vec2>;

// Shapes of one colour; a point is inside where it lies in an odd number of them, so a shape
// inside another cuts a hole. Later layers paint over earlier ones.
struct Layer {
  std::vector<Polygon> shapes;
  std::uint32_t rgba = kWhite;
};

// Even-odd test: counts the edges crossed by a ray running from p towards larger x. The two strict
// comparisons make a vertex shared by two edges count once, and they skip level edges, so the
// division never meets b.y == a.y. An empty polygon contains nothing, as the loop ends before the
// wrapped j is used.
bool Inside(const Polygon& poly, glm::vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const glm::vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

bool InsideLayer(const Layer& layer, glm::vec2 p) {
  int inside = 0;
  for (const Polygon& s : layer.shapes) inside += Inside(s, p) ? 1 : 0;
  return inside % 2 == 1;
}

float Channel(std::uint32_t rgba, int shift) { return static_cast<float>((rgba >> shift) & 0xFF); }

// Each pixel averages 16 samples. Colour is summed already multiplied by alpha and divided by the
// alpha sum at the end, so an edge pixel fades in opacity without darkening.
engine::Texture Paint(const std::string& name, const std::vector<Layer>& layers) {
  // Unpainted pixels stay white with zero alpha rather than black, so blending with a neighbouring
  // pixel does not pull in a dark fringe.
  engine::Texture t = engine::Texture::Filled(name, kSize, kSize, 0xFFFFFF00);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float r = 0, g = 0, b = 0, a = 0;  // premultiplied sums over the samples
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 by 4 grid inside the pixel: for x = 0 they fall at
          // 0.125, 0.375, 0.625 and 0.875 of a pixel, then scale to the unit square.
          const glm::vec2 p{(x + (sx + 0.5f) / kSamples) / kSize, (y + (sy + 0.5f) / kSamples) / kSize};
          // Walks from the last layer back, and the first hit ends the search: the topmost layer
          // alone colours the sample, even if its alpha were below full.
          for (auto it = layers.rbegin(); it != layers.rend(); ++it)
            if (InsideLayer(*it, p)) {
              const float alpha = Channel(it->rgba, 0) / 255.0f;
              r += Channel(it->rgba, 24) * alpha;
              g += Channel(it->rgba, 16) * alpha;
              b += Channel(it->rgba, 8) * alpha;
              a += alpha;
              break;
            }
        }
      // No sample hit a layer; this also keeps the divisions below away from zero.
      if (a <= 0) continue;
      const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::fmin(v, 255.0f))); };
      const float n = static_cast<float>(kSamples * kSamples);
      // With white covering 4 of 16 samples, r is 1020 and a is 4, so red comes out as 255 and
      // alpha as 255 * 4 / 16, rounded to 64.
      t.Set(x, y, byte(r / a) << 24 | byte(g / a) << 16 | byte(b / a) << 8 | byte(255.0f * a / n));
    }
  return t;
}

Polygon Mirrored(Polygon p) {
  for (glm::vec2& v : p) v.x = 1.0f - v.x;
  return p;
}

// Angles run counter-clockwise on screen from the right, since the sine is negated for y down. A
// partial range is closed by the straight line between its ends, so -90 to 90 gives a half disc.
Polygon Disc(glm::vec2 centre, float radius, float fromDeg = 0, float toDeg = 360, int steps = 48) {
  Polygon p;
  for (int i = 0; i <= steps; ++i) {
    const float a = glm::radians(fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps));
    p.push_back(centre + radius * glm::vec2{std::cos(a), -std::sin(a)});
  }
  return p;
}

Polygon Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A bar of the given width from a to b.
Polygon Bar(glm::vec2 a, glm::vec2 b, float width) {
  const glm::vec2 d = b - a;
  // The unit normal of the bar scaled to half its width. The ends a and b must differ, or the
  // length is zero.
  const glm::vec2 n = glm::vec2{-d.y, d.x} * (0.5f * width / std::sqrt(d.x * d.x + d.y * d.y));
  return {a + n, b + n, b - n, a - n};
}

// An arrow pointing left: a head and a shaft, in the unit square (y down).
const Polygon kArrowLeft = {{0.12f, 0.5f}, {0.5f, 0.16f}, {0.5f, 0.38f}, {0.88f, 0.38f},
                            {0.88f, 0.62f}, {0.5f, 0.62f}, {0.5f, 0.84f}};
// The warning triangle: an outer triangle, a hole, and the inner solid triangle.
const Polygon kOuter = {{0.5f, 0.08f}, {0.94f, 0.88f}, {0.06f, 0.88f}};
const Polygon kHole = {{0.5f, 0.3f}, {0.76f, 0.77f}, {0.24f, 0.77f}};
const Polygon kInner = {{0.5f, 0.43f}, {0.64f, 0.69f}, {0.36f, 0.69f}};

constexpr glm::vec2 kMid{0.5f, 0.5f};
constexpr std::uint32_t kCoinRim = 0xC98A12FF, kCoinFace = 0xF9C934FF, kCoinMark = 0xE0A418FF;

std::vector<Layer> CoinLayers() {
  return {{{Disc(kMid, 0.48f)}, kCoinRim}, {{Disc(kMid, 0.38f)}, kCoinFace}, {{Box(0.44f, 0.27f, 0.56f, 0.73f)}, kCoinMark}};
}

// The head lamp: a D facing right with three beams to its left.
std::vector<Layer> HeadLightLayers() {
  Layer lamp{{Disc({0.52f, 0.5f}, 0.3f, -90, 90, 24)}, kWhite};
  // The beams share the lamp's layer and so must not overlap it: they stop at x = 0.42, short of
  // the flat side at 0.52. An overlap would be cut out as a hole.
  for (float y : {0.3f, 0.5f, 0.7f}) lamp.shapes.push_back(Bar({0.1f, y}, {0.42f, y}, 0.08f));
  return {lamp};
}

// The cruise dial: an arc open at the bottom with a needle pointing up and right.
std::vector<Layer> CruiseLayers() {
  Polygon ring = Disc({0.5f, 0.56f}, 0.42f, -30, 210, 36);
  // The inner arc runs backwards so that, appended to the outer one, it forms a single closed
  // outline of a band. The arcs span 240 degrees and leave a 120 degree gap at the bottom.
  const Polygon inner = Disc({0.5f, 0.56f}, 0.3f, 210, -30, 36);
  ring.insert(ring.end(), inner.begin(), inner.end());
  // Needle and hub overlap, so each gets its own layer; in one layer their common area would turn
  // into a hole.
  return {{{ring}, kWhite}, {{Bar({0.5f, 0.56f}, {0.68f, 0.34f}, 0.09f)}, kWhite}, {{Disc({0.5f, 0.56f}, 0.08f)}, kWhite}};
}

std::vector<Layer> NotEnoughLayers() {
  std::vector<Layer> layers = CoinLayers();
  layers.push_back({{Bar({0.16f, 0.84f}, {0.84f, 0.16f}, 0.13f)}, 0xD9332EFF});
  return layers;
}

// A question mark: an open hook, its stem and the dot.
std::vector<Layer> QuestionLayers() {
  // Same outline trick as the cruise ring: the outer arc goes from the left over the top to the
  // lower right, and the inner one returns.
  Polygon hook = Disc({0.5f, 0.38f}, 0.17f, 200, -60, 30);
  const Polygon inside = Disc({0.5f, 0.38f}, 0.07f, -60, 200, 30);
  hook.insert(hook.end(), inside.begin(), inside.end());
  constexpr std::uint32_t kInk = 0x2A2E36FF;
  return {{{Disc(kMid, 0.48f)}, 0xFAC733FF},
          {{hook}, kInk},
          {{Box(0.45f, 0.5f, 0.56f, 0.64f)}, kInk},
          {{Disc({0.505f, 0.76f}, 0.065f)}, kInk}};
}

std::vector<Layer> SuccessLayers() {
  // The two strokes of the tick cross at the bottom corner, hence separate layers.
  return {{{Disc(kMid, 0.48f)}, 0x33BF59FF},
          {{Bar({0.26f, 0.5f}, {0.44f, 0.68f}, 0.12f)}, kWhite},
          {{Bar({0.4f, 0.7f}, {0.76f, 0.32f}, 0.12f)}, kWhite}};
}

}  // namespace

engine::Image& PutIcon(engine::SceneObject& control, const engine::Texture& icon, float size, engine::Color tint) {
  // The caption is emptied, not removed, so code holding a pointer to its label keeps a valid one.
  if (engine::SceneObject* caption = control.Find(control.name() + "Text"))
    if (auto* label = caption->GetComponent<engine::Label>()) label->text.clear();
  engine::SceneObject& o = control.engine().CreateObject(control.name() + "Icon", &control);
  auto& rect = o.AddComponent<engine::UIElement>();
  rect.Place({0.5f, 0.5f}, {0, 0}, {size, size});
  rect.raycastTarget = false;
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = &icon;
  image.color = tint;
  return image;
}

const Icons& ButtonIcons() {
  // The order must match the fields of Icons, because this fills them by position. Being static,
  // the textures keep their addresses for the rest of the run, as the images pointing at them
  // need.
  static const Icons icons{Paint("IconArrowLeft", {{{kArrowLeft}}}),
                           Paint("IconArrowRight", {{{Mirrored(kArrowLeft)}}}),
                           Paint("IconHazard", {{{kOuter, kHole, kInner}}}),
                           Paint("IconHeadLight", HeadLightLayers()),
                           Paint("IconCruise", CruiseLayers()),
                           Paint("IconCoin", CoinLayers()),
                           Paint("IconNotEnoughCoins", NotEnoughLayers()),
                           Paint("IconQuestion", QuestionLayers()),
                           Paint("IconSuccess", SuccessLayers())};
  return icons;
}

}  // namespace content
