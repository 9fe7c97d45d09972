// The help overlay (F2): every keyboard shortcut and pad binding from the control table.
#pragma once

#include <glm/vec2.hpp>

struct ImDrawList;

namespace app {

struct UIFonts;

// Draws the overlay centred on a screen of that many pixels.
void PaintHelpOverlay(ImDrawList& dl, const UIFonts& fonts, glm::vec2 screen);

}  // namespace app
