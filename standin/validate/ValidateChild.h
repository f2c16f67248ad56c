#pragma once

#include <string>
#include <vector>

// The hidden command with which the validator starts each check in a process of its own:
// standin-host --validate-check CHECK MODULE LEVEL SEED REPEAT SHUFFLE [HOST_FOLDER], SHUFFLE
// being 1 or 0. It reads the token of its final line on the standard input, and its lines go
// to the standard output.
constexpr char VALIDATE_CHILD_COMMAND[] = "--validate-check";

int ValidateChild(const std::vector<std::string>& arguments);
