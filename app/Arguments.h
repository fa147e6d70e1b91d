// Number arguments of the command line. A number is the whole argument (no
// trailing text), finite (NaN and infinities are refused: they pass every
// comparison a range check makes and end in meaningless or undefined
// conversions later) and inside the range the option allows. Each command
// turns a refusal into one message naming the option and exit status 2.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace hf::app {

/// `text` as a number in [min, max]; none for anything else.
std::optional<double> ParseNumber(std::string_view text, double min, double max);
/// `text` as a whole number in [min, max]; none for anything else.
std::optional<int> ParseInteger(std::string_view text, int min, int max);

/// "WIDTHxHEIGHT", each 1 to 16384 pixels; none for anything else.
std::optional<std::pair<int, int>> ParseSize(std::string_view text);

}  // namespace hf::app
