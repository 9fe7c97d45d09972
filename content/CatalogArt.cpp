// Draws the catalog pictures with a few soft-edged shapes; deterministic, no files.
#include "content/CatalogArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace content {
namespace {

// Paints small catalog pictures entirely in code. Each public art function makes a Canvas, lays
// shapes on it from back to front and hands the finished texture out with Take, so a later call
// covers an earlier one and the order of calls is part of the picture. Most shapes are
// signed-distance functions that Shape turns into pixel coverage and Blend composites; only the
// gradient calls Blend directly. The rim, sticker, wheel and cluster functions first wrap their
// design number into range, then use it to index colour tables or choose a case.
constexpr float kPi = 3.14159265f;

// Channels run from 0 to 1 with straight alpha, meaning the colour is not multiplied by it. The
// default is opaque black.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba FromColor(game::Color c) { return {c.r, c.g, c.b, c.a}; }
// A factor below 1 darkens and one above 1 brightens. The clamp stops a bright channel at 1, so
// 0.7 at factor 2 gives 1, not 1.4. Alpha is kept.
Rgba Shade(Rgba c, float f) { return {std::clamp(c.r * f, 0.f, 1.f), std::clamp(c.g * f, 0.f, 1.f), std::clamp(c.b * f, 0.f, 1.f), c.a}; }
Rgba Mix(Rgba x, Rgba y, float t) { return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t}; }

// Rounds instead of truncating: 0.5 becomes 127.5 and is stored as 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// A texture with "source over" painting; coverage gives the shapes soft one-pixel edges.
class Canvas {
 public:
  // Filling with 0 leaves every pixel at zero alpha, so whatever is never painted stays
  // transparent.
  Canvas(std::string name, int w, int h) : tex_(engine::Texture::Filled(std::move(name), w, h, 0)) {}

  // Pixels off the canvas are dropped, which lets shapes run past the edges without clipping
  // themselves.
  void Blend(int x, int y, Rgba c, float coverage = 1.f) {
    if (x < 0 || y < 0 || x >= tex_.width || y >= tex_.height) return;
    const float a = std::clamp(c.a * coverage, 0.f, 1.f);
    if (a <= 0.f) return;
    const std::uint32_t d = tex_.Get(x, y);
    const float da = (d & 0xFF) / 255.f;
    // White at coverage 0.5 over opaque black: a is 0.5, da is 1, outA is 1, and each channel
    // comes to 0.5.
    const float outA = a + da * (1 - a);
    // Dividing by outA returns the result to straight alpha. On an empty pixel da is 0 and the
    // source colour survives whole, so soft edges fade out without a dark fringe.
    auto ch = [&](float src, int shift) {
      const float dst = ((d >> shift) & 0xFF) / 255.f;
      return outA > 0 ? (src * a + dst * da * (1 - a)) / outA : 0.f;
    };
    // Pixels are packed with red in the top byte and alpha in the lowest; the shifts here must
    // match those used for reading above.
    tex_.Set(x, y, (std::uint32_t{ToByte(ch(c.r, 24))} << 24) | (std::uint32_t{ToByte(ch(c.g, 16))} << 16) |
                       (std::uint32_t{ToByte(ch(c.b, 8))} << 8) | ToByte(outA));
  }

  // Paints every pixel whose centre has signed distance d (negative inside) to a shape.
  template <class Dist>
  void Shape(Rgba c, Dist dist) {
    // Each shape visits the whole canvas, so its cost follows the canvas area: 4096 distance calls
    // on a 64x64 picture.
    for (int y = 0; y < tex_.height; ++y)
      for (int x = 0; x < tex_.width; ++x) {
        const float d = dist(x + 0.5f, y + 0.5f);
        // Distances must be in pixels. At -0.5 or less the pixel is fully covered, at 0 half
        // covered, and from 0.5 on untouched.
        Blend(x, y, c, std::clamp(0.5f - d, 0.f, 1.f));
      }
  }

  // Coordinates are edges, not pixel indexes: x from 2 to 4 fills columns 2 and 3 completely. An
  // edge at 58.5 half covers row 58.
  void Rect(float x0, float y0, float x1, float y1, Rgba c, float radius = 0) {
    Shape(c, [=](float px, float py) {
      const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
      // The box shrinks by the radius here and the final subtraction grows it back, which rounds
      // the corners. Keep the radius within half the shorter side, or these half sizes turn
      // negative.
      const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
      const float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
      const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
      return outside + std::min(std::max(qx, qy), 0.f) - radius;
    });
  }

  void Disc(float cx, float cy, float r, Rgba c) {
    Shape(c, [=](float px, float py) { return std::hypot(px - cx, py - cy) - r; });
  }

  void Ring(float cx, float cy, float rOuter, float rInner, Rgba c) {
    Shape(c, [=](float px, float py) {
      const float d = std::hypot(px - cx, py - cy);
      // The larger distance wins, so the value is negative only inside the outer circle and
      // outside the inner one.
      return std::max(d - rOuter, rInner - d);
    });
  }

  void Line(float x0, float y0, float x1, float y1, float width, Rgba c) {
    Shape(c, [=](float px, float py) {
      const float vx = x1 - x0, vy = y1 - y0;
      const float len2 = vx * vx + vy * vy;
      // t is the nearest point along the segment; clamping it gives the line round ends that reach
      // half a width past both points. A zero-length line would divide by zero, so it becomes a
      // dot.
      const float t = len2 > 0 ? std::clamp(((px - x0) * vx + (py - y0) * vy) / len2, 0.f, 1.f) : 0.f;
      return std::hypot(px - (x0 + t * vx), py - (y0 + t * vy)) - width / 2;
    });
  }

  // A spoke from the centre outwards at an angle in degrees (0 = right, clockwise on screen).
  void Spoke(float cx, float cy, float r0, float r1, float degrees, float width, Rgba c) {
    const float a = degrees * kPi / 180.f;
    Line(cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * r1, cy + std::sin(a) * r1, width, c);
  }

  void Star(float cx, float cy, float rOuter, float rInner, float turn, Rgba c) {
    Shape(c, [=](float px, float py) {
      const float dx = px - cx, dy = py - cy;
      const float angle = std::atan2(dy, dx) - turn;
      const float sector = 2 * kPi / 5;
      // fmod keeps the sign of the angle, so negative results are moved up into the range from 0
      // to one sector.
      float t = std::fmod(angle, sector);
      if (t < 0) t += sector;
      const float half = std::abs(t / sector * 2 - 1);  // 1 at a tip, 0 between tips
      // This is the gap along the ray from the centre, not the shortest distance, so slanted sides
      // come out a little crisper than other shapes.
      return std::hypot(dx, dy) - (rInner + (rOuter - rInner) * half);
    });
  }

  void VerticalGradient(float y0, float y1, Rgba top, Rgba bottom) {
    // Rows are clipped to the canvas but the blend is still measured from y0. The divisor is at
    // least 1, which avoids dividing by zero on an empty span.
    for (int y = std::max(0, int(y0)); y < std::min(tex_.height, int(y1)); ++y)
      for (int x = 0; x < tex_.width; ++x) Blend(x, y, Mix(top, bottom, (y - y0) / std::max(1.f, y1 - y0)));
  }

  // Moves the texture out, so this must be the last call on a canvas.
  engine::Texture Take() { return std::move(tex_); }

 private:
  engine::Texture tex_;
};

const Rgba kTyre{0.08f, 0.08f, 0.09f, 1};
const Rgba kGlass{0.16f, 0.25f, 0.36f, 1};
const Rgba kWhite{0.96f, 0.96f, 0.94f, 1};
const Rgba kSilver{0.78f, 0.80f, 0.83f, 1};

void BusWheel(Canvas& c, float x, float y) {
  c.Disc(x, y, 7.5f, kTyre);
  c.Disc(x, y, 4.f, kSilver);
  c.Disc(x, y, 1.5f, Shade(kSilver, 0.6f));
}

}  // namespace

engine::Texture BusCardArt(std::string_view busName, game::Color paint, bool articulated) {
  Canvas c("card_" + std::string(busName), 128, 64);
  // The paint's alpha is kept, so a see-through paint would let the sky show through the body.
  const Rgba body = FromColor(paint);
  c.VerticalGradient(0, 46, {0.45f, 0.70f, 0.95f, 1}, {0.85f, 0.93f, 1.0f, 1});
  c.VerticalGradient(46, 64, {0.30f, 0.31f, 0.33f, 1}, {0.20f, 0.21f, 0.23f, 1});
  for (float x = 4; x < 128; x += 20) c.Rect(x, 57, x + 10, 58.5f, {0.95f, 0.9f, 0.6f, 1});

  const float left = articulated ? 4.f : 12.f;
  const float right = articulated ? 124.f : 116.f;
  c.Rect(left, 16, right, 50, Shade(body, 0.55f), 4);  // outline
  c.Rect(left + 1, 17, right - 1, 49, body, 3.5f);
  c.Rect(left + 1, 41, right - 1, 45, Shade(body, 0.75f));  // skirt stripe

  // Window band with pillars, the driver's windscreen at the right-hand front.
  c.Rect(left + 4, 20, right - 4, 33, kGlass, 1.5f);
  // Pillars are strips of body paint over one long pane. With left at 12 and right at 116 they
  // start at 26 and end at 98.
  for (float x = left + 14; x < right - 12; x += 12) c.Rect(x, 20, x + 2, 33, body);
  c.Rect(left + 6, 21, right - 20, 24, {0.55f, 0.68f, 0.80f, 0.6f});  // sky reflection
  // Doors: one at the front, one further back (in the rear section of an articulated bus).
  const float middle = (left + right) / 2;
  // For an articulated bus this is 34, so the door ends at 43, clear of the bellows that start at
  // 52. Otherwise it is 52.
  const float backDoor = articulated ? left + 30 : middle - 12;
  for (float door : {right - 16, backDoor}) {
    c.Rect(door, 22, door + 9, 48, Shade(kGlass, 1.2f), 1);
    c.Line(door + 4.5f, 23, door + 4.5f, 47, 1, Shade(body, 0.6f));
  }
  c.Rect(right - 3, 36, right - 0.5f, 40, {1.0f, 0.95f, 0.7f, 1});  // head lamp
  c.Rect(left + 0.5f, 36, left + 3, 40, {0.85f, 0.1f, 0.1f, 1});    // tail lamp

  if (articulated) {
    // The bellows between the two sections, and three axles.
    const float joint = middle - 12;
    // Painted after the body, stripe and windows so that it cuts through all of them.
    c.Rect(joint, 18, joint + 7, 48, {0.12f, 0.12f, 0.13f, 1});
    for (float x = joint + 1; x < joint + 7; x += 2) c.Line(x, 19, x, 47, 0.7f, {0.3f, 0.3f, 0.32f, 1});
    BusWheel(c, left + 20, 50);
    BusWheel(c, middle + 8, 50);
    BusWheel(c, right - 30, 50);
  } else {
    BusWheel(c, left + 16, 50);
    BusWheel(c, right - 24, 50);
  }
  return c.Take();
}

engine::Texture RimArt(int design) {
  // The remainder of a negative number is negative in C++, so adding the count and wrapping again
  // fixes it: -1 gives -1, then 3.
  design = ((design % kRimDesigns) + kRimDesigns) % kRimDesigns;
  Canvas c("rim_" + std::to_string(design), 64, 64);
  const float cx = 32, cy = 32;
  // A new design needs an entry here and a case below. A missing entry would be opaque black, and
  // a missing case would draw the turbine.
  const Rgba metal[kRimDesigns] = {kSilver, {0.25f, 0.26f, 0.28f, 1}, {0.86f, 0.72f, 0.35f, 1}, {0.70f, 0.74f, 0.80f, 1}};
  const Rgba m = metal[design];
  c.Disc(cx, cy, 30, Shade(m, 0.55f));  // lip
  c.Disc(cx, cy, 27, Shade(m, 0.35f));  // dark well behind the spokes
  switch (design) {
    case 0:  // five broad spokes
      for (int i = 0; i < 5; ++i) c.Spoke(cx, cy, 6, 27, i * 72.f - 90.f, 7, m);
      break;
    case 1:  // ten thin sport spokes
      for (int i = 0; i < 10; ++i) c.Spoke(cx, cy, 6, 27, i * 36.f, 2.5f, m);
      c.Ring(cx, cy, 27, 24, m);
      break;
    case 2:  // steel disc with round vents
      c.Disc(cx, cy, 27, m);
      for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        c.Disc(cx + std::cos(a) * 17, cy + std::sin(a) * 17, 4.5f, Shade(m, 0.3f));
      }
      break;
    default:  // turbine: curved blades between two rings
      for (int i = 0; i < 12; ++i) {
        // Each blade ends 0.5 radians, about 29 degrees, further round than it starts, which gives
        // the swirl.
        const float a0 = i * kPi / 6, a1 = a0 + 0.5f;
        c.Line(cx + std::cos(a0) * 8, cy + std::sin(a0) * 8, cx + std::cos(a1) * 26, cy + std::sin(a1) * 26, 3.5f, m);
      }
      c.Ring(cx, cy, 27, 25, Shade(m, 1.2f));
      break;
  }
  // Painted after the design so that it hides the inner ends of the spokes, which start at radius
  // 6.
  c.Disc(cx, cy, 8, Shade(m, 1.15f));  // hub
  for (int i = 0; i < 5; ++i) {
    const float a = i * 2 * kPi / 5;
    c.Disc(cx + std::cos(a) * 5, cy + std::sin(a) * 5, 1.2f, Shade(m, 0.4f));  // wheel nuts
  }
  return c.Take();
}

engine::Texture StickerArt(int design) {
  design = ((design % kStickerDesigns) + kStickerDesigns) % kStickerDesigns;
  Canvas c("sticker_" + std::to_string(design), 64, 64);
  switch (design) {
    case 0: {  // racing stripes
      const Rgba colors[] = {{0.9f, 0.15f, 0.15f, 1}, kWhite, {0.1f, 0.3f, 0.8f, 1}};
      // Both ends lie outside the canvas, so the round line ends are not seen.
      for (int i = 0; i < 3; ++i) c.Line(-10 + i * 14.f, 74, 44 + i * 14.f, -10, 8, colors[i]);
      break;
    }
    case 1:  // stars
      c.Star(20, 20, 14, 6, -kPi / 2, {1.0f, 0.82f, 0.1f, 1});
      c.Star(46, 40, 12, 5, -kPi / 2, {1.0f, 0.55f, 0.1f, 1});
      c.Star(18, 50, 7, 3, -kPi / 2, kWhite);
      c.Star(50, 12, 6, 2.5f, -kPi / 2, kWhite);
      break;
    case 2:  // a wave band
      c.Shape({0.1f, 0.6f, 0.85f, 1}, [](float x, float y) {
        // One full sine period spans the 64 pixels, so the wave meets the left and right edges at
        // the same height.
        const float centre = 32 + 10 * std::sin(x / 64 * 2 * kPi);
        return std::abs(y - centre) - 7;
      });
      c.Shape(kWhite, [](float x, float y) {
        const float centre = 22 + 10 * std::sin(x / 64 * 2 * kPi);
        return std::abs(y - centre) - 1.5f;
      });
      break;
    default:  // chequer
      // Squares start on whole pixels, so neighbours meet without a blended seam. The parity of
      // column plus row picks the colour, with black at the top left.
      for (int y = 0; y < 64; y += 8)
        for (int x = 0; x < 64; x += 8)
          c.Rect(float(x), float(y), x + 8.f, y + 8.f, ((x + y) / 8) % 2 ? kWhite : Rgba{0.05f, 0.05f, 0.05f, 1});
      break;
  }
  return c.Take();
}

engine::Texture SteeringWheelArt(int design) {
  design = ((design % kSteeringWheelDesigns) + kSteeringWheelDesigns) % kSteeringWheelDesigns;
  Canvas c("steering_" + std::to_string(design), 64, 64);
  const float cx = 32, cy = 32;
  const Rgba rims[kSteeringWheelDesigns] = {
      {0.12f, 0.12f, 0.13f, 1}, {0.15f, 0.15f, 0.16f, 1}, {0.45f, 0.26f, 0.12f, 1}, {0.12f, 0.22f, 0.45f, 1}};
  const Rgba rim = rims[design];
  const int spokes[kSteeringWheelDesigns] = {3, 2, 4, 3};
  for (int i = 0; i < spokes[design]; ++i) {
    // Two spokes lie level, four form a diagonal cross, and three stand at 90, 210 and 330
    // degrees, the first pointing straight down.
    const float angle = spokes[design] == 2 ? i * 180.f : spokes[design] == 4 ? 45.f + i * 90.f : 90.f + i * 120.f;
    c.Spoke(cx, cy, 0, 26, angle, 6, Shade(rim, 1.6f));
  }
  // Covers the outer spoke ends, so it has to follow them.
  c.Ring(cx, cy, 30, 24, rim);
  c.Ring(cx, cy, 29, 27.5f, Shade(rim, 1.8f));  // grip highlight
  if (design == 1) {  // sport: red top marker
    // Spans y 2 to 8, exactly the thickness of the rim at the top.
    c.Rect(30, 2, 34, 8, {0.9f, 0.1f, 0.1f, 1});
  }
  c.Disc(cx, cy, 9, Shade(rim, 1.3f));
  c.Disc(cx, cy, 4, {0.85f, 0.75f, 0.3f, 1});  // emblem
  return c.Take();
}

engine::Texture ClusterArt(int design) {
  design = ((design % kClusterDesigns) + kClusterDesigns) % kClusterDesigns;
  Canvas c("cluster_" + std::to_string(design), 128, 64);
  const Rgba faces[kClusterDesigns] = {kWhite, {1.0f, 0.7f, 0.15f, 1}, {0.3f, 0.8f, 1.0f, 1}};
  const Rgba ink = faces[design];
  c.Rect(1, 1, 127, 63, {0.18f, 0.18f, 0.2f, 1}, 10);
  c.Rect(3, 3, 125, 61, {0.05f, 0.05f, 0.06f, 1}, 8);
  const float dials[2][2] = {{36, 32}, {92, 32}};
  for (const auto& d : dials) {
    c.Ring(d[0], d[1], 25, 23, Shade(ink, 0.7f));
    // Eleven ticks sweep 270 degrees clockwise from lower left (135) to lower right (405), leaving
    // the gap at the bottom. Ticks 0, 5 and 10 are thicker.
    for (int i = 0; i <= 10; ++i) c.Spoke(d[0], d[1], 17, 22, 135.f + i * 27.f, i % 5 ? 1.f : 2.f, ink);
  }
  c.Spoke(36, 32, 0, 19, 200, 2, {0.95f, 0.2f, 0.1f, 1});  // speed needle
  c.Spoke(92, 32, 0, 19, 300, 2, {0.95f, 0.2f, 0.1f, 1});  // rev needle
  c.Disc(36, 32, 3, Shade(ink, 0.5f));
  c.Disc(92, 32, 3, Shade(ink, 0.5f));
  if (design == 2) {  // digital bar between the dials
    // Bars stack upwards from y 50 in steps of 5; the lower four are lit and the top two dim. They
    // fill the 6 pixels between the dials' outer edges at 61 and 67.
    for (int i = 0; i < 6; ++i) c.Rect(61, 50 - i * 5.f, 67, 53 - i * 5.f, i < 4 ? ink : Shade(ink, 0.3f));
  } else {
    c.Disc(64, 14, 2.5f, {0.2f, 0.9f, 0.3f, 1});  // indicator lamps
    c.Disc(64, 50, 2.5f, {0.2f, 0.5f, 1.0f, 1});
  }
  return c.Take();
}

}  // namespace content
