/*
 * Parses numeric arguments by running std::from_chars over the text and refusing whatever it does
 * not consume completely. ParseSize builds on ParseInteger for both of its halves.
 */
#include "app/Arguments.h"

#include <charconv>
#include <cmath>

namespace hf::app {

std::optional<double> ParseNumber(std::string_view text, double min, double max) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // ptr short of end means trailing text, as in "5s"; empty text already fails through ec.
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < min || value > max)
    return std::nullopt;
  return value;
}

std::optional<int> ParseInteger(std::string_view text, int min, int max) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
  return value;
}

std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
  // Splits at the first x, so "1280x720x2" leaves "720x2" as the height, which ParseInteger
  // refuses.
  size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto width = ParseInteger(text.substr(0, x), 1, 16384);
  auto height = ParseInteger(text.substr(x + 1), 1, 16384);
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

}  // namespace hf::app
