// DejaVu Sans for the UI.
#include "app/desktop/ui/UIFonts.h"

#include <cfloat>
#include <filesystem>

#include <imgui.h>

namespace app {
namespace {

constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Glyphs are rasterised this large and scaled down; big captions stay crisp at 1080p.
constexpr float kAtlasSize = 80.0f;
// The size of ImGui's own windows (the inspector).
constexpr float kWindowFontSize = 17.0f;

// Latin with accents, dashes and quotes, the bullet and the ellipsis, the euro, arrows and triangles.
constexpr ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2026, 0x20AC, 0x20AC,
                               0x2190, 0x2193, 0x25B2, 0x25BC, 0};

}  // namespace

bool UIFonts::Load() {
  if (!std::filesystem::exists(kRegularFile)) return false;
  ImGuiIO& io = ImGui::GetIO();
  // The first font is what ImGui's windows use; keep it window-sized.
  if (io.Fonts->Fonts.empty()) io.Fonts->AddFontFromFileTTF(kRegularFile, kWindowFontSize, nullptr, kRanges);
  ImFontConfig config;
  config.OversampleH = 1;  // at this size sub-pixel oversampling buys nothing but atlas space
  config.OversampleV = 1;
  regular = io.Fonts->AddFontFromFileTTF(kRegularFile, kAtlasSize, &config, kRanges);
  if (std::filesystem::exists(kBoldFile)) bold = io.Fonts->AddFontFromFileTTF(kBoldFile, kAtlasSize, &config, kRanges);
  return regular != nullptr;
}

float UIFonts::Measure(std::string_view text, float size, bool isBold) const {
  ImFont* face = Face(isBold);
  if (!face || text.empty()) return 0.0f;
  return face->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

}  // namespace app
