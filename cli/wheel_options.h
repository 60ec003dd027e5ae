#pragma once

// The wheel command's options, beside the game and input options it shares
// with rank.

#include "arguments.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

void AddWheelOptions(CLI::App& command, WheelOptions& options);

// The checks of the wheel command's options together; throws
// CLI::ValidationError naming the option.
void CheckWheel(const Arguments& arguments);

// Numbers as words make a wheel without a game's ball count.
bool WheelNeedsNoBalls(const Arguments& arguments);

// The player's numbers, ascending: the words, or 1..balls without them. Or
// why the words are not such numbers.
std::optional<std::string> PlayerNumbers(const Arguments& arguments, std::vector<std::int32_t>& numbers);

// m: --if, or else --guarantee.
inline std::int32_t IfDrawn(const WheelOptions& options) { return options.ifDrawn != 0 ? options.ifDrawn : options.guarantee; }
