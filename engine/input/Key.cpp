/*
 * Converts between the key names in input scripts and Key values, in both directions. Letters,
 * digits and the backquote skip the table, because their Key value is the character itself. The
 * other named keys go through one table that both functions scan from the top, with f12 tested
 * apart from it.
 */
#include "engine/input/Key.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace hf {
namespace {

struct Named {
  std::string_view name;
  Key key;
};

// Order matters where a key has two names: KeyName takes the first match, so Key::Return is
// written "return", although "enter" is read as well.
constexpr std::array<Named, 29> kNamed{{
    {"space", Key::Space},
    {"return", Key::Return},
    {"enter", Key::Return},
    {"escape", Key::Escape},
    {"tab", Key::Tab},
    {"backspace", Key::Backspace},
    {"delete", Key::Delete},
    {"left", Key::Left},
    {"right", Key::Right},
    {"up", Key::Up},
    {"down", Key::Down},
    {"shift", Key::LeftShift},
    {"ctrl", Key::LeftCtrl},
    {"alt", Key::LeftAlt},
    {"backquote", Key::Backquote},
    {"rightshift", Key::RightShift},
    {"rightctrl", Key::RightCtrl},
    {"rightalt", Key::RightAlt},
    {"f1", Key::F1},
    {"f2", Key::F2},
    {"f3", Key::F3},
    {"f4", Key::F4},
    {"f5", Key::F5},
    {"f6", Key::F6},
    {"f7", Key::F7},
    {"f8", Key::F8},
    {"f9", Key::F9},
    {"f10", Key::F10},
    {"f11", Key::F11},
}};

}  // namespace

Key KeyFromName(std::string_view name) {
  std::string lower(name);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.size() == 1) {
    char c = lower[0];
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '`') return static_cast<Key>(c);
  }
  if (lower == "f12") return Key::F12;
  for (const Named& n : kNamed)
    if (n.name == lower) return n.key;
  return Key::None;
}

std::string KeyName(Key key) {
  auto v = static_cast<int32_t>(key);
  // Tested before the table, so the backquote is named by its character and not "backquote";
  // KeyFromName reads both.
  if ((v >= 'a' && v <= 'z') || (v >= '0' && v <= '9') || v == '`')
    return std::string(1, static_cast<char>(v));
  if (key == Key::F12) return "f12";
  for (const Named& n : kNamed)
    if (n.key == key) return std::string(n.name);
  return "none";
}

}  // namespace hf
