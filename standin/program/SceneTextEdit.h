#pragma once

#include <string>
#include <vector>

// The text of a scene file whose filters[index] has block for its settings, in the file's
// parsed document: every other field stays, in its place, with its value as written ("45"
// stays 45, a field left out stays out). False, with one line in problem, when the text
// holds no such filter.
bool SceneTextWithSettings(const std::string& text, std::size_t index,
                           const std::vector<unsigned char>& block, std::string& edited,
                           std::string& problem);
