/*
 * Builds a hidden menu page on a canvas, with two picture tiles and a close button over a shade.
 * The pictures are not loaded but computed: small geometric tests are combined into silhouettes,
 * which are sampled into white textures whose alpha holds the shape, and each tile tints its own.
 * Those textures live in a function-local static because the tiles keep pointers to them. Clicks
 * are passed on to one choice component on the page, which is given its scene names here.
 */
#include "content/TestDriveChooser.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "content/UiKit.h"
#include "content/scenes/TestTrack.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"
#include "game/menus/TestDriveChoice.h"

namespace content {
namespace {

using engine::SceneObject;
using glm::vec2;

constexpr engine::Color kCard{0.07f, 0.09f, 0.13f, 0.94f};
constexpr engine::Color kTile{0.15f, 0.19f, 0.26f, 1.0f};
constexpr engine::Color kClose{0.30f, 0.34f, 0.40f, 1.0f};

// Pictures are drawn in a 2 x 1 box (y down) as shapes: true where the picture is solid.
using Shape = std::function<bool(vec2)>;

// Projects p onto the line through a and b, then clamps to the segment, so points past an end
// measure to that end. The ends must differ, or the division is 0 / 0.
float SegmentDistance(vec2 p, vec2 a, vec2 b) {
  const vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}
bool Capsule(vec2 p, vec2 a, vec2 b, float r) { return SegmentDistance(p, a, b) <= r; }
bool Disc(vec2 p, vec2 c, float r) { return glm::length(p - c) <= r; }
// A rounded box: the half size is shrunk by the corner radius, then points within that radius of
// the smaller box count as inside. For the bus body the half size 0.89 x 0.3 shrinks to 0.82 x
// 0.23; its sharp outer corner is then 0.099 away, more than 0.07, and is cut off. The corner must
// not exceed half the shorter side.
bool Box(vec2 p, vec2 lo, vec2 hi, float corner = 0) {
  const vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f - vec2(corner);
  const vec2 q = glm::abs(p - c) - half;
  return glm::length(glm::max(q, vec2(0.0f))) <= corner && q.x <= corner && q.y <= corner;
}

// White on clear, with soft edges, so the tile's tint colours it.
engine::Texture Paint(const std::string& name, const Shape& shape) {
  // Both axes are divided by the height, so x runs 0 to 2 and y 0 to 1 and circles stay round.
  constexpr int kWidth = 256, kHeight = 128, kSamples = 3;
  engine::Texture t = engine::Texture::Filled(name, kWidth, kHeight, 0xFFFFFF00);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Counts how many of the pixel's 3 x 3 sample points fall inside the shape, which gives ten
      // levels of edge softness.
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          hits += shape({(x + (sx + 0.5f) / kSamples) / kHeight, (y + (sy + 0.5f) / kSamples) / kHeight}) ? 1 : 0;
      // The alpha is the low byte: 4 hits of 9 give 255 * 4 / 9 = 113. The colour stays white even
      // at zero alpha, so blending between neighbouring pixels brings in no dark fringe.
      t.Set(x, y, 0xFFFFFF00u | static_cast<std::uint32_t>(255 * hits / (kSamples * kSamples)));
    }
  return t;
}

// A city bus side on: windows, a door, two wheels under their arches.
bool BusShape(vec2 p) {
  const vec2 front{0.5f, 0.8f}, rear{1.52f, 0.8f};
  // Wheels come first, since they reach below the body and lie in arches that later tests cut
  // away. The hub is a hole of radius 0.045, and the arch at 0.15 leaves a clear gap of 0.035
  // around the tyre.
  if (Disc(p, front, 0.115f) || Disc(p, rear, 0.115f))
    return !(Disc(p, front, 0.045f) || Disc(p, rear, 0.045f));
  if (!Box(p, {0.12f, 0.2f}, {1.9f, 0.8f}, 0.07f)) return false;
  if (Disc(p, front, 0.15f) || Disc(p, rear, 0.15f)) return false;
  // Five windows 0.2 wide at a pitch of 0.25, so pillars of 0.05 remain. The last ends at 1.46,
  // short of the door at 1.56.
  for (int i = 0; i < 5; ++i) {
    const float x = 0.26f + 0.25f * static_cast<float>(i);
    if (Box(p, {x, 0.3f}, {x + 0.2f, 0.5f}, 0.02f)) return false;
  }
  if (Box(p, {1.56f, 0.3f}, {1.7f, 0.72f}, 0.02f)) return false;   // door
  if (Box(p, {1.76f, 0.3f}, {1.84f, 0.56f}, 0.02f)) return false;  // windscreen
  return !Box(p, {0.12f, 0.6f}, {1.9f, 0.63f});                    // a band along the side
}

// A motorbike and its rider side on, heading right.
bool BikeShape(vec2 p) {
  const vec2 rear{0.5f, 0.76f}, front{1.52f, 0.76f};
  for (vec2 c : {rear, front}) {
    // A ring for the tyre and a dot for the hub. A point between them is not rejected yet, because
    // the fork and swing arm cross that gap to reach the hubs.
    const float d = glm::length(p - c);
    if ((d <= 0.21f && d >= 0.15f) || d <= 0.045f) return true;
  }
  return Capsule(p, rear, {0.86f, 0.5f}, 0.035f) ||               // swing arm
         Capsule(p, front, {1.34f, 0.3f}, 0.03f) ||               // fork
         Capsule(p, {1.3f, 0.27f}, {1.42f, 0.22f}, 0.025f) ||     // handlebar
         Capsule(p, {0.62f, 0.46f}, {1.28f, 0.4f}, 0.075f) ||     // seat, tank and fairing
         Box(p, {0.86f, 0.48f}, {1.18f, 0.7f}, 0.04f) ||          // engine
         Capsule(p, {0.96f, 0.38f}, {1.14f, 0.16f}, 0.07f) ||     // rider's back
         Disc(p, {1.2f, 0.1f}, 0.085f) ||                          // helmet
         Capsule(p, {1.12f, 0.2f}, {1.32f, 0.27f}, 0.035f) ||     // arm
         Capsule(p, {0.96f, 0.38f}, {1.12f, 0.5f}, 0.05f) ||      // thigh
         Capsule(p, {1.12f, 0.5f}, {1.02f, 0.64f}, 0.04f);        // shin
}

// Painting takes nine shape tests for each of 32,768 pixels per picture, so it is done once and
// kept.
struct ChooserArt {
  engine::Texture bus = Paint("TestDriveBus", BusShape);
  engine::Texture bike = Paint("TestDriveBike", BikeShape);
};

const ChooserArt& Art() {
  static const ChooserArt art;
  return art;
}

// The tile's panel and button share one object; picture and caption are its children. The image
// stores the texture's address, so `picture` must outlive the tile.
engine::Button& Tile(SceneObject& card, const std::string& name, const std::string& caption, float x,
                     const engine::Texture& picture, engine::Color tint) {
  engine::UIElement& rect = ui::Rect(card, name, {0.5f, 0.5f}, {x, 30}, {500, 360});
  ui::Panel(rect, kTile, 30);
  auto& button = rect.object().AddComponent<engine::Button>();
  engine::UIElement& pictureRect = ui::Rect(rect.object(), name + "Picture", {0.5f, 0}, {0, 140}, {400, 200});
  // Keeps the picture from taking the pointer in place of the button beneath it.
  pictureRect.raycastTarget = false;
  auto& image = pictureRect.object().AddComponent<engine::Image>();
  image.sprite = &picture;
  image.color = tint;
  ui::Text(ui::Rect(rect.object(), name + "Text", {0.5f, 1}, {0, -58}, {460, 70}), caption, 46).bold = true;
  return button;
}

}  // namespace

game::TestDriveChoice& BuildTestDriveChooser(SceneObject& canvas) {
  SceneObject& page = ui::Stretched(canvas, "TestDriveChoice").object();
  ui::Panel(ui::Stretched(page, "testDriveShade"), {0, 0, 0, 0.6f}, 0);
  // The component sits on the page itself, and the click handlers below hold a reference to it, so
  // it must live as long as the buttons under the page.
  auto& choice = page.AddComponent<game::TestDriveChoice>();
  choice.busScene = kTestTrackScene;
  choice.motorBikeScene = kMotorBikeTrackScene;

  engine::UIElement& card = ui::Rect(page, "testDriveCard", {0.5f, 0.5f}, {0, 0}, {1200, 760});
  ui::Panel(card, kCard, 36);
  ui::Text(ui::Rect(card.object(), "testDriveTitle", {0.5f, 0}, {0, 80}, {1000, 80}), "TEST DRIVE", 60).bold = true;
  ui::Text(ui::Rect(card.object(), "testDriveHint", {0.5f, 0}, {0, 145}, {1000, 50}), "What will you take round the track?", 34,
           engine::TextAlign::Center, {0.78f, 0.82f, 0.88f, 1});

  // The tiles are 500 wide and centred at -270 and 270, so they span -520 to -20 and 20 to 520: a
  // gap of 40, inside the card's half width of 600.
  engine::Button& bus = Tile(card.object(), "testDriveBusButton", "BUS", -270, Art().bus, {0.98f, 0.78f, 0.16f, 1});
  bus.focusFirst = true;
  bus.onClick.AddListener([&choice] { choice.ChooseBus(); });
  Tile(card.object(), "testDriveBikeButton", "MOTORBIKE", 270, Art().bike, {0.92f, 0.22f, 0.2f, 1})
      .onClick.AddListener([&choice] { choice.ChooseMotorBike(); });
  ui::TextButton(card.object(), "testDriveCloseButton", "CLOSE", {0.5f, 1}, {0, -80}, {320, 100}, kClose)
      .onClick.AddListener([&choice] { choice.Close(); });
  // Done last, once the whole page is in place.
  page.SetActive(false);
  return choice;
}

}  // namespace content
