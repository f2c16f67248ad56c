#pragma once

#include <string>

// Text from a file or a plug-in, made safe for a one-line message: control characters (C0,
// DEL, C1, and the Unicode line and paragraph separators), quotes and backslashes escaped as
// JSON writes them ("\n", "\u0000"); everything else, any language, stays as it is.
std::string EscapedText(const std::string& text);
// The same in double quotes.
std::string QuotedText(const std::string& text);
