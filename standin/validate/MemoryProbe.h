#pragma once

#include <cstddef>
#include <string>

#include "standin/GuardedMemory.h"

// What a module hands over, looked at before it is read: an address from a broken module
// must give a finding, not a crash of the validator's own reading.

// The bound of the module's description and of its class names: the host shows each in one
// line of a list.
constexpr std::size_t LISTED_TEXT_BOUND = 256;

// How a text the module returned reads.
enum class TextState { Null, Unreadable, Unterminated, Empty, Good };

// The text, read only as far as readable memory and the bound go; text receives what was
// read up to the zero or the bound.
TextState ReadText(const char* address, std::size_t bound, std::string& text);
// "null", "unreadable", "not terminated within N bytes", "empty" or the quoted text.
std::string DescribeText(TextState state, const std::string& text, std::size_t bound);
