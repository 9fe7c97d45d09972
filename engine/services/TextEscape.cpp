/*
 * Scans text byte by byte and rewrites control characters as visible escapes. Both public
 * functions rest on the same two tests, so text is changed exactly when HasControls is true.
 */
#include "engine/services/TextEscape.h"

#include <fmt/format.h>

namespace engine {
namespace {

bool IsC0OrDel(unsigned char c) { return c < 0x20 || c == 0x7f; }

// A C1 control is U+0080..U+009F: 0xC2 followed by 0x80..0x9F in UTF-8.
bool IsC1At(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]) == 0xc2 && i + 1 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
}

}  // namespace

bool HasControls(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsC0OrDel(static_cast<unsigned char>(text[i])) || IsC1At(text, i)) return true;
  return false;
}

std::string EscapeControls(std::string_view text) {
  if (!HasControls(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsC1At(text, i)) {
      out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[i + 1]));
      ++i;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (IsC0OrDel(c)) {
      out += fmt::format("\\x{:02x}", c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace engine
