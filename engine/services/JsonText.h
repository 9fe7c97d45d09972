// Reading JSON files the game did not necessarily write: a depth limit, no exceptions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper than any file of ours; a text nested past it is refused before it is built,
// so nothing that walks the tree afterwards (writing it back, for one) can run out of stack.
inline constexpr std::size_t kJsonMaxDepth = 64;

namespace detail {

// The library's own tree builder, keeping its message instead of throwing and counting depth
// (sax_parse calls these on the static type, so hiding them here is enough).
template <class BasicJson>
class LimitedDomParser : public nlohmann::detail::json_sax_dom_parser<BasicJson> {
  using Base = nlohmann::detail::json_sax_dom_parser<BasicJson>;

 public:
  LimitedDomParser(BasicJson& root, std::size_t maxDepth) : Base(root, false), maxDepth_(maxDepth) {}
  std::string message;

  bool start_object(std::size_t n) { return Deeper() && Base::start_object(n); }
  bool start_array(std::size_t n) { return Deeper() && Base::start_array(n); }
  bool end_object() {
    --depth_;
    return Base::end_object();
  }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& lastToken, const Exception& ex) {
    // Drop the library's "[json.exception.parse_error.101] " tag.
    const std::string what = ex.what();
    const std::size_t tagEnd = what.find("] ");
    message = "not valid JSON: " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2));
    return Base::parse_error(position, lastToken, ex);
  }

 private:
  bool Deeper() {
    if (++depth_ <= maxDepth_) return true;
    message = "nested deeper than " + std::to_string(maxDepth_) + " levels";
    return false;
  }

  std::size_t maxDepth_;
  std::size_t depth_ = 0;
};

}  // namespace detail

// Parses a whole JSON text into BasicJson (nlohmann::json or a basic_json of other types).
// Nothing on failure, with the reason in `error` if given. Never throws.
template <class BasicJson = nlohmann::json>
std::optional<BasicJson> ParseJsonText(std::string_view text, std::string* error = nullptr,
                                       std::size_t maxDepth = kJsonMaxDepth) {
  BasicJson root;
  detail::LimitedDomParser<BasicJson> parser(root, maxDepth);
  bool parsed = false;
  try {
    parsed = BasicJson::sax_parse(text, &parser, BasicJson::input_format_t::json, true);
  } catch (const std::exception& e) {
    // Only allocation failures and the like get here; parse errors come back as false.
    parser.message = e.what();
  }
  if (parsed && !parser.is_errored()) return root;
  if (error) *error = parser.message.empty() ? "not a JSON text" : parser.message;
  return std::nullopt;
}

}  // namespace engine
