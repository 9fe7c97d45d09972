// Paints the engine's UI model with ImGui draw lists, element by element in
// the model's drawing order.
#include "app/desktop/UIPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <imgui.h>

#include "app/desktop/ui/HelpOverlay.h"
#include "app/desktop/ui/PaintMath.h"
#include "app/desktop/ui/ShadowAtlas.h"
#include "app/desktop/ui/TextureCache.h"
#include "app/desktop/ui/UIFonts.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace app {
namespace {

using engine::Color;
using engine::Rect;

constexpr Color kFocusRing{1.0f, 0.72f, 0.10f, 1.0f};

ImVec2 V(glm::vec2 p) { return {p.x, p.y}; }
ImVec2 Min(const Rect& r) { return {r.x, r.y}; }
ImVec2 Max(const Rect& r) { return {r.x + r.w, r.y + r.h}; }
// The GL name goes through intptr_t so the integer has pointer width before it is recast as
// ImGui's texture handle.
ImTextureID Tex(unsigned name) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(name)); }

// A component of a type on the object, if it is switched on.
template <class T>
const T* Live(const engine::SceneObject& object) {
  // Missing and disabled components both come back as null, so callers test a single pointer.
  const T* c = object.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// The turns of an element and of the elements above it, innermost first.
std::vector<Spin> SpinsOf(const engine::UIElement& element) {
  // The order matters: the pivots come from the unturned layout, so an element's own turn must be
  // applied before its parent's turn carries the result along. An empty list means the element is
  // drawn upright, and PaintElement relies on that to skip its turning pass.
  std::vector<Spin> spins;
  for (const engine::UIElement* e = &element; e; e = e->parentElement()) {
    float z = e->transform().localEulerAngles().z;
    // Angles past half a turn become negative ones, so 350 degrees is kept as -10.
    if (z > 180.0f) z -= 360.0f;
    if (std::fabs(z) > 0.01f) spins.push_back({PivotPoint(e->ScreenRect(), e->pivot), z});
  }
  return spins;
}

// The weights add up to 1, so white gives 1 and black 0; Text compares the result with its
// threshold for light text.
float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

}  // namespace

struct UIPainter::Impl {
  engine::Engine* engine = nullptr;
  UIFonts fonts;
  TextureCache textures;
  ShadowAtlas shadows;
  std::function<unsigned(const std::string&)> renderTextureLookup;
  ImDrawList* dl = nullptr;
  glm::vec2 screen{0.0f};
  std::vector<unsigned> liveTextures;  // cameras' pictures shown this frame
  std::uint64_t paints = 0;

  // The engine is dereferenced here, so once Init or Paint has stored it, it must outlive the
  // painter.
  ~Impl() {
    // The measure points into ImGui's atlas, which goes away with the painter's context.
    if (engine) engine->ui().textMeasure = engine::EstimateTextWidth;
  }

  // A soft drop shadow, a little lower than the panel: a solid core plus a ring cut from a
  // falloff picture that rounds the corners with the panel's radius, each pixel blended once.
  void SoftShadow(const Rect& r, float radius, float alpha, float scale) {
    if (!shadows.ready()) return;
    if (engine && engine->graphics().profile().detail == 0) return;  // the lowest level spares their pixels
    // A scale of 1 gives k = 1.5, a drop of 6 pixels and a blur of 16.5; scales below two thirds
    // stay at k = 1.
    const float k = std::max(1.0f, scale * 1.5f);
    const float offset = 4.0f * k;
    const float blur = 11.0f * k;
    // Capping the radius at half the shorter side keeps the core from turning inside out. A 200 by
    // 40 panel asking for 30 gets 20, which leaves the core no height, so the fill and the side
    // strips below are skipped.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    const float reach = radius + blur;  // from the core's edge to where the shadow ends
    // The falloff picture is chosen by the share of the reach that the corner takes up: radius 12
    // with blur 16.5 gives 12 / 28.5, about 0.42.
    const int step = shadows.Step(radius / reach);
    const ImVec2 solid = shadows.Solid(step), clear = shadows.Clear(step);  // texel centres in the atlas
    const ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
    const ImU32 col = PackColor({0, 0, 0, 0.26f * alpha});
    // The core: the panel inset by its corner radius, lowered.
    const float x0 = r.x + radius, x1 = r.x + r.w - radius;
    const float y0 = r.y + radius + offset, y1 = r.y + r.h - radius + offset;
    const float b = reach;
    // Each piece names, per corner of it, whether it is at the picture's solid or clear side.
    auto piece = [&](float ax, float ay, float bx, float by, bool u0, bool v0, bool u1, bool v1) {
      // A true flag picks the clear texel and a false one the solid texel, separately for each
      // axis.
      const ImVec2 uvA(u0 ? clear.x : solid.x, v0 ? clear.y : solid.y);
      const ImVec2 uvB(u1 ? clear.x : solid.x, v1 ? clear.y : solid.y);
      dl->AddImage(atlas, ImVec2(ax, ay), ImVec2(bx, by), uvA, uvB, col);
    };
    constexpr bool lo = false, hi = true;
    if (x1 > x0 && y1 > y0) dl->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), col);
    // Each corner is solid where it touches the core and clear at its outer tip. Swapping the
    // flags mirrors the same picture into all four corners.
    piece(x0 - b, y0 - b, x0, y0, hi, hi, lo, lo);  // corners
    piece(x1, y0 - b, x1 + b, y0, lo, hi, hi, lo);
    piece(x0 - b, y1, x0, y1 + b, hi, lo, lo, hi);
    piece(x1, y1, x1 + b, y1 + b, lo, lo, hi, hi);
    if (x1 > x0) {
      // Both ends share the solid u, so the strip fades only in height however wide it is
      // stretched; the side strips do the same with v.
      piece(x0, y0 - b, x1, y0, lo, hi, lo, lo);  // top and bottom
      piece(x0, y1, x1, y1 + b, lo, lo, lo, hi);
    }
    if (y1 > y0) {
      piece(x0 - b, y0, x0, y1, hi, lo, lo, lo);  // left and right
      piece(x1, y0, x1 + b, y1, lo, lo, hi, lo);
    }
  }

  bool WantsShadow(const engine::Image& image, const Rect& r, Color color, bool rotated) const {
    // The shadow is built from upright pieces under a full, plain, mostly opaque rectangle, so
    // turned, sprite, partly filled and faint images go without one.
    if (rotated || image.sprite || color.a < 0.5f || image.fill != engine::ImageFill::Simple) return false;
    if (r.w < 40.0f || r.h < 40.0f) return false;
    // One short side is enough to qualify: on a 1280 by 720 screen a 1280 by 80 bar keeps its
    // shadow, while a panel covering at least 95% both ways does not.
    return r.w < screen.x * 0.95f || r.h < screen.y * 0.95f;  // not under a full-screen backdrop
  }

  void TexturedFan(unsigned tex, const Rect& r, float amount, ImU32 col) {
    const auto fan = RadialFan(r, amount);
    // Coordinates are taken relative to the whole rectangle, so a changing amount uncovers more or
    // less of the picture without stretching it.
    auto uv = [&](glm::vec2 p) { return ImVec2((p.x - r.x) / r.w, (p.y - r.y) / r.h); };
    dl->PushTextureID(Tex(tex));
    // fan[0] is the hub that every triangle shares. Writing the test as i + 1 < size keeps an
    // empty fan from wrapping the unsigned size, and fewer than three points draw nothing.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
      dl->PrimReserve(3, 3);
      for (glm::vec2 p : {fan[0], fan[i], fan[i + 1]}) {
        // The index has to be written first, because PrimWriteVtx advances _VtxCurrentIdx.
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(dl->_VtxCurrentIdx));
        dl->PrimWriteVtx(V(p), uv(p), col);
      }
    }
    dl->PopTextureID();
  }

  // The rectangle is taken by value because fitting the sprite's aspect may change it, and the
  // radius, shadow and fill below must all follow the fitted one.
  void DrawImage(const engine::Image& image, Rect r, Color color, float scale, bool rotated) {
    if (color.a <= 0.0f) return;
    // A texture of 0, for want of a sprite or of its picture, leads to the plain coloured shapes
    // below.
    const unsigned tex = image.sprite ? textures.Get(*image.sprite) : 0;
    if (tex && image.preserveAspect) r = FitAspect(r, static_cast<float>(image.sprite->width), static_cast<float>(image.sprite->height));
    const float radius = CornerRadius(image.cornerRadius, scale, r);
    const ImU32 col = PackColor(color);
    if (WantsShadow(image, r, color, rotated)) SoftShadow(r, radius, color.a, scale);
    if (image.fill == engine::ImageFill::Radial) {
      if (tex) {
        TexturedFan(tex, r, image.fillAmount, col);
      } else {
        const auto fan = RadialFan(r, image.fillAmount);
        for (size_t i = 1; i + 1 < fan.size(); ++i) dl->AddTriangleFilled(V(fan[0]), V(fan[i]), V(fan[i + 1]), col);
      }
      return;
    }
    const bool clipped = image.fill != engine::ImageFill::Simple;
    if (clipped) {
      // A partial fill clips the full shape instead of shrinking it, so the corners and the
      // picture stay in place as the amount changes. An empty part returns before the push, which
      // keeps clip pushes and pops paired.
      const Rect part = FilledPart(r, image.fill, image.fillAmount);
      if (part.w <= 0.0f || part.h <= 0.0f) return;
      dl->PushClipRect(Min(part), Max(part), true);
    }
    if (tex) dl->AddImageRounded(Tex(tex), Min(r), Max(r), ImVec2(0, 0), ImVec2(1, 1), col, radius);
    else dl->AddRectFilled(Min(r), Max(r), col, radius);
    if (clipped) dl->PopClipRect();
  }

  void DrawRawImage(const engine::RawImage& raw, const Rect& r) {
    unsigned tex = 0;
    bool flipped = false;
    // A texture set directly wins over a named render texture.
    if (raw.texture) {
      tex = textures.Get(*raw.texture);
    } else if (!raw.renderTexture.empty() && renderTextureLookup) {
      tex = renderTextureLookup(raw.renderTexture);
      flipped = true;  // GL render targets hold their rows bottom up
      // Recorded so that TextureStamp reports a new version for this picture after each Paint.
      if (tex) liveTextures.push_back(tex);
    }
    // With no picture to show, a dark panel holds the place, keeping only the alpha of the
    // element's colour.
    if (tex == 0) {
      dl->AddRectFilled(Min(r), Max(r), PackColor({0.02f, 0.02f, 0.03f, raw.color.a}), 6.0f);
      return;
    }
    SoftShadow(r, 6.0f, raw.color.a, 1.0f);
    // Swapping v between top and bottom turns a bottom-up render target upright.
    dl->AddImageRounded(Tex(tex), Min(r), Max(r), ImVec2(0, flipped ? 1.0f : 0.0f), ImVec2(1, flipped ? 0.0f : 1.0f),
                        PackColor(raw.color), 6.0f);
    dl->AddRect(Min(r), Max(r), PackColor({1, 1, 1, 0.6f}), 6.0f, 0, 2.0f);
  }

  void DrawSlider(const engine::Slider& slider, const Rect& r) {
    const float t = slider.normalizedValue();
    // With a handle the track is a slim bar it slides on; without, the whole rectangle is the gauge.
    const float trackH = slider.showHandle ? r.h * 0.4f : r.h;
    const Rect track{r.x, r.y + (r.h - trackH) * 0.5f, r.w, trackH};
    const float radius = trackH * 0.5f;
    dl->AddRectFilled(Min(track), Max(track), PackColor(slider.backColor), radius);
    if (t > 0.0f) {
      const Rect fill{track.x, track.y, track.w * t, track.h};
      // The fill is the whole rounded bar seen through a clip, so its left end matches the track's
      // curve even at a tiny value, where a narrow rectangle of its own could not hold that
      // radius.
      dl->PushClipRect(Min(fill), Max(fill), true);
      dl->AddRectFilled(Min(track), Max(track), PackColor(slider.fillColor), radius);
      dl->PopClipRect();
    }
    if (slider.showHandle) {
      // The handle's centre runs from one end of the track to the other, so at 0 and 1 half of the
      // knob reaches past the rectangle.
      const ImVec2 c(track.x + track.w * t, track.y + track.h * 0.5f);
      const float hr = r.h * 0.5f;
      dl->AddCircleFilled(ImVec2(c.x, c.y + hr * 0.12f), hr * 1.08f, PackColor({0, 0, 0, 0.25f}), 32);
      dl->AddCircleFilled(c, hr, PackColor(slider.handleColor), 32);
    }
  }

  void Text(ImFont* font, float size, glm::vec2 at, Color color, std::string_view text, bool shadow) {
    // Only light text of at least 14 pixels gets a shadow; it drops by 3.5% of the size but no
    // less than a pixel, so 60 pixel text drops 2.1.
    if (shadow && Luma(color) > 0.55f && size >= 14.0f) {
      const float d = std::max(1.0f, size * 0.035f);
      dl->AddText(font, size, ImVec2(at.x, at.y + d), PackColor({0, 0, 0, 0.35f * color.a}), text.data(),
                  text.data() + text.size());
    }
    // Both ends of the text are passed because a string_view need not end in a null character.
    dl->AddText(font, size, V(at), PackColor(color), text.data(), text.data() + text.size());
  }

  void DrawLabel(const engine::Label& label, const engine::UIElement& element, float scale) {
    // Layout runs in canvas units with the engine's text measure, which Init points at the
    // painter's fonts, so line breaks agree with the glyphs drawn. Positions are scaled to pixels
    // only afterwards.
    const auto placed = engine::LayoutText(label.Runs(), element.CanvasRect(), label.fontSize, label.alignment,
                                           label.wrap, engine->ui().textMeasure);
    const engine::Canvas* canvas = element.canvas();
    const glm::vec2 origin = canvas ? canvas->ScreenArea().min() : glm::vec2(0.0f);
    for (const engine::PlacedRun& p : placed) {
      if (p.run.text.empty()) continue;
      // Font size 20 at scale 1.5 gives 30 pixel glyphs in a 36 pixel line box, so they start 3
      // pixels below its top.
      const float size = p.fontSize * scale;
      // The layout gives each run a line box 1.2 times its size; the glyphs sit in its middle.
      const glm::vec2 at = origin + glm::vec2{p.rect.x * scale, (p.rect.y + p.rect.h * 0.5f) * scale - size * 0.5f};
      Text(fonts.Face(p.run.bold), size, at, p.run.color, p.run.text, true);
      // Runs that carry a link are underlined across their laid-out width.
      if (!p.run.link.empty()) {
        const float y = at.y + size * 1.02f;
        dl->AddLine(ImVec2(at.x, y), ImVec2(at.x + p.rect.w * scale, y), PackColor(p.run.color), std::max(1.0f, size * 0.06f));
      }
    }
  }

  void DrawTextInput(const engine::TextInput& input, const Rect& r, float scale) {
    const float radius = std::min(12.0f * scale, r.h * 0.5f);
    dl->AddRectFilled(Min(r), Max(r), PackColor(input.backColor), radius);
    const Color ring = input.focused() ? kFocusRing : Color{0.0f, 0.0f, 0.0f, 0.25f};
    dl->AddRect(Min(r), Max(r), PackColor(ring), radius, 0, input.focused() ? 3.0f : 1.5f);
    const float size = input.fontSize * scale;
    const float inset = 14.0f * scale;
    const bool empty = input.text().empty();
    const std::string typed = input.shownText();
    const std::string& shown = empty ? input.placeholder : typed;
    Color color = input.textColor;
    if (empty) color.a *= 0.45f;
    // An empty field counts as zero wide, so the caret stands at the start of the placeholder, not
    // after it.
    const float width = empty ? 0.0f : fonts.Measure(typed, size, false);
    // A long text scrolls left so the end being typed stays in the box.
    const float room = r.w - 2.0f * inset;
    // At scale 1 a 300 pixel box has room for 272, so a 320 pixel text moves left by 48.
    const float scroll = std::max(0.0f, width - room);
    const glm::vec2 at{r.x + inset - scroll, r.y + (r.h - size) * 0.5f};
    // The clip uses half the inset, which leaves the caret, one pixel past the text, visible when
    // a long text is scrolled to its end.
    dl->PushClipRect(ImVec2(r.x + inset * 0.5f, r.y), ImVec2(r.x + r.w - inset * 0.5f, r.y + r.h), true);
    Text(fonts.regular, size, at, color, shown, false);
    // The caret shows for the first 0.6 of each second.
    if (input.focused() && std::fmod(ImGui::GetTime(), 1.0) < 0.6) {
      const float x = at.x + width + 1.0f;
      dl->AddLine(ImVec2(x, at.y), ImVec2(x, at.y + size), PackColor(input.textColor), std::max(2.0f, size * 0.07f));
    }
    dl->PopClipRect();
  }

  void PaintElement(const engine::UIElement& element, float scale) {
    const engine::SceneObject& object = element.object();
    const Rect r = element.ScreenRect();
    const auto spins = SpinsOf(element);
    // Marks where this element's vertices begin. The fading and turning passes rewrite everything
    // from here on, so all of the element's drawing must go to dl.
    const int firstVertex = dl->VtxBuffer.Size;

    // The components are painted from back to front: the image or toggle face first, the label
    // last, so the text stays on top.
    const auto* image = Live<engine::Image>(object);
    const auto* button = Live<engine::Button>(object);
    const auto* toggle = Live<engine::Toggle>(object);
    if (image) {
      Color face = image->color;
      // The toggle's colour is settled first, so the button's pressed or disabled tint acts on the
      // on or off face.
      if (toggle) face = ToggleFace(face, toggle->isOn(), toggle->onColor, toggle->offColor);
      if (button) face = ButtonFace(face, button->interactable, button->pressed(), button->pressedTint, button->disabledTint);
      DrawImage(*image, r, face, scale, !spins.empty());
    } else if (toggle) {
      const Color face = ToggleFace(Color::White(), toggle->isOn(), toggle->onColor, toggle->offColor);
      dl->AddRectFilled(Min(r), Max(r), PackColor(face), r.h * 0.5f);
    }
    if (const auto* raw = Live<engine::RawImage>(object)) DrawRawImage(*raw, r);
    if (const auto* slider = Live<engine::Slider>(object)) DrawSlider(*slider, r);
    if (const auto* input = Live<engine::TextInput>(object)) DrawTextInput(*input, r, scale);
    if (const auto* label = Live<engine::Label>(object)) DrawLabel(*label, element, scale);

    // A faded group (touch controls while keys are in use) is drawn as it is, then thinned.
    if (const float alpha = element.AccumulatedAlpha(); alpha < 1.0f)
      for (int i = firstVertex; i < dl->VtxBuffer.Size; ++i) {
        ImU32& col = dl->VtxBuffer[i].col;
        // Only the alpha byte is scaled, with the fraction cut off: 201 at half alpha becomes 100.
        // The max keeps a negative alpha from reaching the unsigned cast.
        const auto a = static_cast<ImU32>(static_cast<float>((col >> IM_COL32_A_SHIFT) & 0xFF) * std::max(0.0f, alpha));
        col = (col & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
      }

    // Turned elements (the steering wheel, the speed needle) are drawn straight, then turned.
    if (!spins.empty())
      for (int i = firstVertex; i < dl->VtxBuffer.Size; ++i) {
        glm::vec2 p{dl->VtxBuffer[i].pos.x, dl->VtxBuffer[i].pos.y};
        for (const Spin& s : spins) p = Rotate(p, s);
        dl->VtxBuffer[i].pos = V(p);
      }
  }
};

UIPainter::UIPainter() : impl_(new Impl) {}
UIPainter::~UIPainter() { delete impl_; }

bool UIPainter::Init(engine::Engine& engine) {
  // Without an ImGui context nothing is changed; neither the engine nor its text measure is
  // touched.
  if (!ImGui::GetCurrentContext()) return false;
  impl_->engine = &engine;
  ImGuiIO& io = ImGui::GetIO();
  const bool loaded = impl_->fonts.Load();
  if (!loaded) {
    // ImGui's built-in face keeps every screen readable, only plainer.
    impl_->fonts.regular = io.Fonts->Fonts.empty() ? io.Fonts->AddFontDefault() : io.Fonts->Fonts[0];
    impl_->fonts.bold = nullptr;
  }
  // The space must be reserved before Build packs the atlas, and the pixels can be filled in only
  // once Build has laid it out.
  impl_->shadows.Reserve(*io.Fonts);
  if (!io.Fonts->Build()) return false;
  impl_->shadows.Fill(*io.Fonts);
  // The lambda holds its own copy of the font set, so it does not refer back to impl_.
  const UIFonts fonts = impl_->fonts;
  engine.ui().textMeasure = [fonts](std::string_view text, float size, bool bold) { return fonts.Measure(text, size, bold); };
  // False here means only that the fallback face is in use; the measure is set and painting works.
  return loaded;
}

void UIPainter::Paint(engine::Engine& engine, glm::vec2 windowPixels) {
  impl_->engine = &engine;
  // ImGui's draw lists are refilled each frame, so the pointer is fetched anew on every Paint.
  impl_->dl = ImGui::GetBackgroundDrawList();
  impl_->screen = windowPixels;
  // Clearing the list and raising the counter together make TextureStamp speak for this Paint
  // alone.
  impl_->liveTextures.clear();
  ++impl_->paints;
  for (engine::Canvas* canvas : engine.ui().Canvases()) {
    const float scale = canvas->ScaleFactor();
    for (engine::UIElement* element : engine::UISystem::DrawOrder(*canvas)) {
      // Items of a scrolling row show only inside its window.
      const auto clip = element->ScreenClip();
      if (clip) {
        // Elements with an empty window, or lying wholly outside it, are skipped before the push,
        // so the pop below always has its match.
        if (clip->w <= 0 || clip->h <= 0 || !clip->Overlaps(element->ScreenRect())) continue;
        impl_->dl->PushClipRect(ImVec2(clip->x, clip->y), ImVec2(clip->x + clip->w, clip->y + clip->h), true);
      }
      impl_->PaintElement(*element, scale);
      if (clip) impl_->dl->PopClipRect();
    }
  }
  // This frame's immediate labels (the frame-rate readout) go over every canvas.
  ImDrawList* top = ImGui::GetForegroundDrawList();
  for (const auto& label : engine.ui().immediateLabels()) {
    const ImVec2 at(label.rect.x, label.rect.y);
    top->AddText(impl_->fonts.regular, label.fontSize * 0.6f, ImVec2(at.x + 2, at.y + 2), IM_COL32(0, 0, 0, 140),
                 label.text.c_str());
    top->AddText(impl_->fonts.regular, label.fontSize * 0.6f, at, IM_COL32(255, 255, 255, 235), label.text.c_str());
  }
}

void UIPainter::PaintFocus(const engine::Rect& rect, glm::vec2 windowPixels) {
  ImDrawList* top = ImGui::GetForegroundDrawList();
  // The ring is designed for 1280 by 720: a 1920 by 1080 window gives k = 1.5, and k never falls
  // under 0.5.
  const float k = std::max(0.5f, std::min(windowPixels.x / 1280.0f, windowPixels.y / 720.0f));
  // Adding the gap to the radius keeps the ring parallel to the control's corners: at k = 1 a 60
  // pixel high control gets 18 + 5 = 23.
  const float gap = 5.0f * k, rounding = std::min(rect.h * 0.5f, 18.0f * k) + gap;
  const ImVec2 a(rect.x - gap, rect.y - gap), b(rect.x + rect.w + gap, rect.y + rect.h + gap);
  // A dark edge under the bright ring, so it shows on light and dark screens alike.
  top->AddRect(a, b, IM_COL32(0, 0, 0, 150), rounding, 0, 7.0f * k);
  // Both strokes follow the same path, so the 7k dark one shows 1.5k on either side of the 4k
  // bright one.
  top->AddRect(a, b, IM_COL32(255, 206, 40, 255), rounding, 0, 4.0f * k);
}

void UIPainter::PaintHelp(glm::vec2 windowPixels) {
  PaintHelpOverlay(*ImGui::GetForegroundDrawList(), impl_->fonts, windowPixels);
}

std::uint64_t UIPainter::TextureStamp(unsigned name) const {
  const auto& live = impl_->liveTextures;
  // A camera's picture takes the paint count, which differs after every Paint; other textures keep
  // the version held by the cache.
  if (std::find(live.begin(), live.end(), name) != live.end()) return impl_->paints;
  return impl_->textures.Version(name);
}

// An empty function is allowed: DrawRawImage checks for it and shows the dark panel instead.
void UIPainter::SetRenderTextureLookup(std::function<unsigned(const std::string&)> lookup) {
  impl_->renderTextureLookup = std::move(lookup);
}

}  // namespace app
