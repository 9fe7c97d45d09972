// DejaVu Sans, regular and bold, loaded large into ImGui's atlas and drawn
// at any size; also the measure the engine lays text out with.
#pragma once

#include <string_view>

struct ImFont;

namespace app {

struct UIFonts {
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;

  // Adds both faces to the current ImGui context's atlas (the caller builds it); false if a file is missing.
  bool Load();
  // The face for a run.
  ImFont* Face(bool isBold) const { return isBold && bold ? bold : regular; }
  // Width of a text at a size in the same units as the size.
  float Measure(std::string_view text, float size, bool isBold) const;
};

}  // namespace app
