#pragma once

#include <string>
#include <vector>

// A stored settings block in hex: two digits a byte, any case, blanks between bytes allowed.
bool BytesFromHex(const std::string& text, std::vector<unsigned char>& bytes);
// Bytes in groups of four, separated by blanks.
std::string HexFromBytes(const std::vector<unsigned char>& bytes);
