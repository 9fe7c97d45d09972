// Lays out a label's runs in its rectangle: words wrapped to the width,
// lines aligned. The desktop painter draws from the same layout, so links
// and hit tests agree with what is on screen.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"

namespace engine {

// Width of a text at a font size (canvas units). The desktop sets the real font's measure.
using TextMeasure = std::function<float(std::string_view text, float fontSize, bool bold)>;

// A fair estimate for a proportional sans font, used headless.
float EstimateTextWidth(std::string_view text, float fontSize, bool bold);

struct PlacedRun {
  TextRun run;
  Rect rect;        // canvas units
  float fontSize;   // canvas units, after size tags
};

// Places the runs inside a rectangle.
std::vector<PlacedRun> LayoutText(const std::vector<TextRun>& runs, const Rect& area, float fontSize, TextAlign align,
                                  bool wrap, const TextMeasure& measure);

}  // namespace engine
