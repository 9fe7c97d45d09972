// Making outside text safe to print: a name or a file's content must not split a line
// or send escape codes to the terminal.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whether `text` holds a control character (C0, DEL, or a UTF-8 encoded C1).
bool HasControls(std::string_view text);

// `text` with each control character written out: "\n", "\r", "\t", "\x1b" for other
// C0 and DEL, "\u009b" for C1. Everything else, backslashes included, stays as it is.
std::string EscapeControls(std::string_view text);

}  // namespace engine
