/*
 * Places text runs as words on lines inside an area. Runs are first cut into measured pieces, then
 * the pieces fill lines from left to right, and last each line is shifted to its aligned position.
 * Until that last step a piece's rectangle holds only its offset within its line, because
 * alignment needs the finished widths and heights. A word cut by a change of look becomes several
 * pieces, and a line may break between them.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

struct Piece {
  TextRun run;
  float size;
  float width;
  bool newline;
};

}  // namespace

// Ten code points at size 20 give 108, or 116 in bold.
float EstimateTextWidth(std::string_view text, float fontSize, bool bold) {
  return static_cast<float>(CodePoints(text)) * fontSize * (bold ? 0.58f : 0.54f);
}

std::vector<PlacedRun> LayoutText(const std::vector<TextRun>& runs, const Rect& area, float fontSize, TextAlign align,
                                  bool wrap, const TextMeasure& measure) {
  const TextMeasure& m = measure ? measure : TextMeasure(EstimateTextWidth);
  // Cut the runs into words (each keeping its trailing space) and line breaks.
  std::vector<Piece> pieces;
  for (const TextRun& r : runs) {
    const float size = fontSize * r.sizeScale;
    size_t start = 0;
    // Runs one step past the end so that the last word is cut off too.
    for (size_t i = 0; i <= r.text.size(); ++i) {
      const bool end = i == r.text.size();
      if (!end && r.text[i] != ' ' && r.text[i] != '\n') continue;
      // A space stays with the word before it, while a line break is left out and gets its own
      // piece.
      const size_t stop = end ? i : (r.text[i] == ' ' ? i + 1 : i);
      if (stop > start) {
        TextRun part = r;
        part.text = r.text.substr(start, stop - start);
        pieces.push_back({part, size, m(part.text, size, r.bold), false});
      }
      if (!end && r.text[i] == '\n') pieces.push_back({TextRun{}, size, 0, true});
      start = i + 1;
    }
  }
  // Fill lines.
  struct Line { std::vector<PlacedRun> runs; float width = 0; float height = 0; };
  std::vector<Line> lines(1);
  for (const Piece& p : pieces) {
    Line& line = lines.back();
    if (p.newline) {
      // An empty line takes its height from the break itself, so blank lines still take up room.
      if (line.height == 0) line.height = p.size * 1.2f;
      lines.emplace_back();
      continue;
    }
    // The first piece of a line is never moved down, so a word wider than the area overflows
    // instead of leaving an empty line. The half unit absorbs rounding.
    if (wrap && !line.runs.empty() && line.width + p.width > area.w + 0.5f) lines.emplace_back();
    Line& target = lines.back();
    target.runs.push_back({p.run, Rect{target.width, 0, p.width, p.size * 1.2f}, p.size});
    target.width += p.width;
    target.height = std::max(target.height, p.size * 1.2f);
  }
  // A final line break leaves an empty last line of height 0, which adds nothing.
  float total = 0;
  for (const Line& l : lines) total += l.height;
  const bool top = align == TextAlign::TopLeft || align == TextAlign::Top || align == TextAlign::TopRight;
  const bool bottom = align == TextAlign::BottomLeft || align == TextAlign::Bottom || align == TextAlign::BottomRight;
  const bool left = align == TextAlign::TopLeft || align == TextAlign::Left || align == TextAlign::BottomLeft;
  const bool right = align == TextAlign::TopRight || align == TextAlign::Right || align == TextAlign::BottomRight;
  // Text taller than the area keeps its alignment: centred, a total of 200 in a height of 100
  // starts 50 above it.
  float y = top ? area.y : bottom ? area.y + area.h - total : area.y + (area.h - total) * 0.5f;
  std::vector<PlacedRun> out;
  for (Line& l : lines) {
    // A trailing space does not count when aligning.
    float width = l.width;
    if (!l.runs.empty() && !l.runs.back().run.text.empty() && l.runs.back().run.text.back() == ' ')
      width -= m(" ", l.runs.back().fontSize, l.runs.back().run.bold);
    const float x = left ? area.x : right ? area.x + area.w - width : area.x + (area.w - width) * 0.5f;
    for (PlacedRun& r : l.runs) {
      r.rect.x += x;
      // Lines up the bottoms of mixed sizes: beside a piece 86.4 high, one of 43.2 moves down by
      // 43.2.
      r.rect.y = y + (l.height - r.rect.h);
      out.push_back(r);
    }
    y += l.height;
  }
  return out;
}

}  // namespace engine
