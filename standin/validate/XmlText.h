#pragma once

#include <string>

// Text made safe for XML 1.0 in UTF-8, as element content or an attribute in double quotes:
// the five special characters as entities; a carriage return, and in an attribute a tab or
// line feed too, as a character reference, since a reader would fold it into a space; and
// whatever XML cannot hold (bytes that are not UTF-8, control characters other than tab and
// the line ends, U+FFFE and U+FFFF) replaced by U+FFFD.
enum class XmlPlace { Content, Attribute };
std::string XmlText(const std::string& text, XmlPlace place);
