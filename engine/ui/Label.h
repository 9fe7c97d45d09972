// A text label. Rich text colour tags ("<color=#FF0000>20</color>"), bold and
// size tags, and links ("<link=\"id\">text</link>") are understood.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// One run of text with one look, as the painter draws it.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  float sizeScale = 1.0f;
  std::string link;  // link id, empty outside links
};

class Label : public Component {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 36.0f;  // canvas units
  TextAlign alignment = TextAlign::Center;
  bool richText = true;
  bool bold = false;
  bool wrap = true;

  // The text without tags, as a player reads it.
  std::string PlainText() const;
  // The text split into runs by its tags.
  std::vector<TextRun> Runs() const;
  // The link id under a screen point, if any (layout by the UI system's text measurer).
  std::optional<std::string> LinkAt(glm::vec2 screenPoint) const;

  bool ReadProperty(std::string_view name, PropertyValue& out) const override;
};

// Runs of a rich text with a base colour.
std::vector<TextRun> ParseRichText(const std::string& text, Color base, bool rich);
// Text without its tags.
std::string StripRichText(const std::string& text);

}  // namespace engine
