// The help overlay (F2), listing the control table.
#include "app/desktop/ui/HelpOverlay.h"

#include <algorithm>
#include <string_view>

#include <imgui.h>

#include "app/desktop/input/Shortcuts.h"
#include "app/desktop/ui/PaintMath.h"
#include "app/desktop/ui/UIFonts.h"

namespace app {
namespace {

constexpr engine::Color kPanel{0.06f, 0.09f, 0.14f, 0.94f};
constexpr engine::Color kAccent{0.98f, 0.72f, 0.10f, 1.0f};
constexpr engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kDim{0.72f, 0.76f, 0.82f, 1.0f};

struct Writer {
  ImDrawList& dl;
  const UIFonts& fonts;
  // Passes both ends of the text, so the view need not be null-terminated.
  void Put(float x, float y, float size, bool bold, engine::Color c, std::string_view text) {
    dl.AddText(fonts.Face(bold), size, ImVec2(x, y), PackColor(c), text.data(), text.data() + text.size());
  }
};

}  // namespace

void PaintHelpOverlay(ImDrawList& dl, const UIFonts& fonts, glm::vec2 screen) {
  if (!fonts.regular) return;
  // The tighter screen side decides: 1920 x 1080 gives 1.5, while 640 x 300 would give about 0.42
  // and is held at 0.5. Every size below is multiplied by k.
  const float k = std::max(0.5f, std::min(screen.x / 1280.0f, screen.y / 720.0f));  // 1 at 1280 x 720
  const auto keys = KeyShortcuts();
  const auto pad = PadShortcuts();
  const float row = 25.0f * k, text = 19.0f * k, title = 30.0f * k, pad0 = 28.0f * k;
  const float w = std::min(screen.x * 0.94f, 1060.0f * k);
  // Two paddings, the title band, the longer list and 1.4 rows for the footer. At k = 1 with ten
  // entries that is 56 + 63 + 250 + 35 = 404 pixels.
  const float h = pad0 * 2 + title * 2.1f + row * static_cast<float>(std::max(keys.size(), pad.size())) + row * 1.4f;
  // A panel taller than the screen starts at 0, so its title stays visible and the overflow falls
  // off the bottom.
  const float x0 = (screen.x - w) * 0.5f, y0 = std::max(0.0f, (screen.y - h) * 0.5f);

  dl.AddRectFilled(ImVec2(0, 0), ImVec2(screen.x, screen.y), PackColor({0, 0, 0, 0.45f}));
  // Fakes a soft shadow: four faint rectangles, each 3k wider per side than the last, overlap most
  // near the panel and so are darkest there. They must come before the panel, which covers their
  // middle.
  for (int i = 1; i <= 4; ++i) {
    const float g = static_cast<float>(i) * 3.0f * k;
    dl.AddRectFilled(ImVec2(x0 - g, y0 - g + 5 * k), ImVec2(x0 + w + g, y0 + h + g + 5 * k),
                     PackColor({0, 0, 0, 0.08f}), 24 * k + g);
  }
  dl.AddRectFilled(ImVec2(x0, y0), ImVec2(x0 + w, y0 + h), PackColor(kPanel), 24 * k);

  Writer out{dl, fonts};
  out.Put(x0 + pad0, y0 + pad0, title, true, kText, "Controls");
  // The first row of both lists; the column headings are placed upwards from it.
  const float top = y0 + pad0 + title * 2.1f;
  const float colW = (w - pad0 * 2) * 0.5f;
  const float keyX = x0 + pad0, padX = keyX + colW + 10 * k;
  out.Put(keyX, top - row * 0.9f, text * 0.85f, true, kDim, "KEYBOARD");
  out.Put(padX, top - row * 0.9f, text * 0.85f, true, kDim, "GAME PAD");
  float y = top;
  for (const KeyShortcut& s : keys) {
    out.Put(keyX, y, text, true, kAccent, s.keysText);
    out.Put(keyX + 130 * k, y, text, false, kText, s.what);
    y += row;
  }
  y = top;
  for (const PadShortcut& s : pad) {
    // The skip comes before y advances, so it leaves no gap.
    if (*s.controlText == '\0') continue;  // the second half of a row shown once (the stick)
    out.Put(padX, y, text, true, kAccent, s.controlText);
    out.Put(padX + 160 * k, y, text, false, kText, s.what);
    y += row;
  }
  out.Put(keyX, y0 + h - pad0 - text * 0.6f, text * 0.85f, false, kDim,
          "In menus the arrows or the d-pad move the highlight.  The mouse taps like a finger.  F11 full screen.");
}

}  // namespace app
