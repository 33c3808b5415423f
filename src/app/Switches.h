// The two switches answered before the windowed interface exists.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The exit code when a switch ended the program (its text already printed), or nothing.
std::optional<int> HandleSwitches(const std::vector<std::string>& parameters, std::string& output);
