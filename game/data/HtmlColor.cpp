/*
 * Turns a "#" code into float components by collecting the digit values first and then choosing
 * the layout by their count; a wrong character or length gives nullopt.
 */
#include "game/data/HtmlColor.h"

#include <vector>

namespace game {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  std::vector<int> digits;
  for (char c : text) {
    const int d = Hex(c);
    if (d < 0) return std::nullopt;
    digits.push_back(d);
  }
  std::vector<float> parts;
  if (digits.size() == 3) {
    // One digit stands for itself doubled, hence times 17: "#F80" gives 255, 136 and 0, like
    // "#FF8800".
    for (int d : digits) parts.push_back(static_cast<float>(d * 17) / 255.0f);
  } else if (digits.size() == 6 || digits.size() == 8) {
    for (size_t i = 0; i < digits.size(); i += 2) parts.push_back(static_cast<float>(digits[i] * 16 + digits[i + 1]) / 255.0f);
  } else {
    return std::nullopt;
  }
  // Codes without alpha digits are opaque.
  return Color{parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : 1.0f};
}

}  // namespace game
