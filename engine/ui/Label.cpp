/*
 * Turns tagged text into runs of one look each, and finds the link under a point from those runs.
 * The parser keeps a stack of colours, a stack of sizes, a bold depth and one current link as it
 * moves through the text. A label passes in its own text and colour, and hit testing lays the
 * resulting runs out and tests their rectangles. Plain text comes from the same parse, so a tag
 * that is not understood stays in it.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

constexpr float kMinSizeScale = 0.25f;
constexpr float kMaxSizeScale = 8.0f;

std::optional<Color> ParseColor(std::string_view v) {
  if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
  if (v.size() == 7 || v.size() == 9) {
    if (v[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (char ch : v.substr(1)) {
      value <<= 4;
      if (ch >= '0' && ch <= '9') value |= static_cast<unsigned>(ch - '0');
      else if (ch >= 'a' && ch <= 'f') value |= static_cast<unsigned>(ch - 'a' + 10);
      else if (ch >= 'A' && ch <= 'F') value |= static_cast<unsigned>(ch - 'A' + 10);
      else return std::nullopt;
    }
    // Six digits get full alpha appended: "#FF0000" reads as 0xFF0000 and becomes 0xFF0000FF, the
    // same value as "red".
    if (v.size() == 7) value = (value << 8) | 0xFF;
    return ColorFromHex(value);
  }
  struct Named { std::string_view name; unsigned rgba; };
  static constexpr Named kNames[] = {{"red", 0xFF0000FF}, {"green", 0x00FF00FF}, {"blue", 0x0000FFFF},
                                     {"yellow", 0xFFFF00FF}, {"white", 0xFFFFFFFF}, {"black", 0x000000FF},
                                     {"orange", 0xFFA500FF}};
  for (const auto& n : kNames)
    if (n.name == v) return ColorFromHex(n.rgba);
  return std::nullopt;
}

std::string Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// A size tag's scale kept readable and finite: a NaN size changes nothing, anything else
// is held between a quarter and eight times the label's size.
float SizeScale(float scale) {
  // Clamping would let a NaN through, since its comparisons are false.
  if (std::isnan(scale)) return 1.0f;
  return std::clamp(scale, kMinSizeScale, kMaxSizeScale);
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, Color base, bool rich) {
  std::vector<TextRun> runs;
  std::vector<Color> colors{base};
  std::vector<float> sizes{1.0f};
  int boldDepth = 0;
  std::string link;
  std::string current;
  // Closes the collected text with the look in force so far, so it must run before a tag changes
  // that look. Adjacent tags make no empty runs.
  auto flush = [&] {
    if (current.empty()) return;
    runs.push_back({current, colors.back(), boldDepth > 0, sizes.back(), link});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string::npos) {
        const std::string_view tag(text.data() + i + 1, close - i - 1);
        bool known = true;
        if (tag.rfind("color=", 0) == 0) {
          // A colour that cannot be read makes the tag unknown, so it is shown as text and pushes
          // nothing.
          if (auto c = ParseColor(tag.substr(6))) { flush(); colors.push_back(*c); } else known = false;
        } else if (tag == "/color") {
          // The base entry is never popped, so a stray closing tag does nothing and the stack
          // always has a top.
          flush(); if (colors.size() > 1) colors.pop_back();
        } else if (tag == "b") {
          flush(); ++boldDepth;
        } else if (tag == "/b") {
          flush(); if (boldDepth > 0) --boldDepth;
        } else if (tag.rfind("size=", 0) == 0) {
          std::string v = Unquote(tag.substr(5));
          const bool percent = !v.empty() && v.back() == '%';
          const float n = std::strtof(v.c_str(), nullptr);
          flush();
          // A percentage is relative, a bare number is divided by 36 whatever the label's font
          // size: "50%" gives 0.5, "72" gives 2. Text that is no number reads as 0 and is raised
          // to 0.25.
          sizes.push_back(SizeScale(percent ? n / 100.0f : n / 36.0f));
        } else if (tag == "/size") {
          flush(); if (sizes.size() > 1) sizes.pop_back();
        } else if (tag.rfind("link=", 0) == 0) {
          // Links do not nest: a second one replaces the first, and one closing tag ends it.
          flush(); link = Unquote(tag.substr(5));
        } else if (tag == "/link") {
          flush(); link.clear();
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // An unknown tag or an unclosed "<" lands here and is copied one character at a time.
    current += text[i++];
  }
  flush();
  return runs;
}

std::string StripRichText(const std::string& text) {
  std::string out;
  for (const TextRun& r : ParseRichText(text, Color::White(), true)) out += r.text;
  return out;
}

std::string Label::PlainText() const { return richText ? StripRichText(text) : text; }

std::vector<TextRun> Label::Runs() const {
  auto runs = ParseRichText(text, color, richText);
  // Applied after the parse, so a closing bold tag cannot thin a bold label.
  if (bold)
    for (auto& r : runs) r.bold = true;
  return runs;
}

std::optional<std::string> Label::LinkAt(glm::vec2 screenPoint) const {
  const UIElement* rect = GetComponent<UIElement>();
  if (!rect) return std::nullopt;
  const Canvas* c = rect->canvas();
  const float scale = c ? c->ScaleFactor() : 1.0f;
  const glm::vec2 p = screenPoint / scale;
  // No layout is kept: each call places the runs again from the current text and rectangle, and
  // the first linked run holding the point wins.
  const auto placed = LayoutText(Runs(), rect->CanvasRect(), fontSize, alignment, wrap, engine().ui().textMeasure);
  for (const PlacedRun& r : placed)
    if (!r.run.link.empty() && r.rect.Contains(p)) return r.run.link;
  return std::nullopt;
}

bool Label::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (name == "text") {
    out = text;
    return true;
  }
  if (name == "plainText") {
    out = PlainText();
    return true;
  }
  return false;
}

}  // namespace engine
