/*
 * Builds a time-ordered list of pointer and key actions, from code or from JSON, and replays it
 * into an InputSystem. The builder methods, and through them the JSON reader, end in Add, which
 * keeps the list in playing order. PlayUntil then walks the list with the cursor next_, which only
 * moves forward, so a script object plays through once. Errors in single JSON actions are logged
 * and skipped, while text that is no script at all gives null.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace hf {

// upper_bound places the action after those with an equal time, so calls made in sequence for one
// moment also play in that sequence. Tap, KeyPress and Drag depend on this for their press to come
// before their release.
ScriptedInput& ScriptedInput::Add(Action a) {
  auto pos = std::upper_bound(actions_.begin(), actions_.end(), a.t,
                              [](double t, const Action& e) { return t < e.t; });
  // Actions already played stay played; one added behind the cursor plays next.
  size_t index = static_cast<size_t>(pos - actions_.begin());
  // Inserting before the cursor would shift an action that has already played onto next_ and play
  // it again, while the new one would never run. With next_ at 3 and a sorted place of 1, the
  // action goes in at 3.
  if (index < next_) {
    index = next_;
    pos = actions_.begin() + static_cast<std::ptrdiff_t>(index);
  }
  actions_.insert(pos, std::move(a));
  return *this;
}

ScriptedInput& ScriptedInput::PointerDown(double t, Vec2 p, int pointer) {
  return Add({t, Kind::Down, pointer, p});
}
ScriptedInput& ScriptedInput::PointerMove(double t, Vec2 p, int pointer) {
  return Add({t, Kind::Move, pointer, p});
}
ScriptedInput& ScriptedInput::PointerUp(double t, Vec2 p, int pointer) {
  return Add({t, Kind::Up, pointer, p});
}
// Stores no position; PlayUntil fills it in when the action plays, since it is not known while the
// script is being built.
ScriptedInput& ScriptedInput::PointerUp(double t, int pointer) {
  return Add({t, Kind::Up, pointer, std::nullopt});
}
ScriptedInput& ScriptedInput::Tap(double t, Vec2 p, int pointer) {
  PointerDown(t, p, pointer);
  return PointerUp(t, p, pointer);
}
ScriptedInput& ScriptedInput::Drag(double t, Vec2 from, Vec2 to, double seconds, int pointer) {
  PointerDown(t, from, pointer);
  // Counts the moves strictly between the two ends. For 0.25 s this is ceil(15) - 1 = 14, at
  // fractions 1/15 to 14/15 and so 1/60 s apart. For 0 s the max turns -1 into 0, and press, final
  // move and release share one time.
  int moves = std::max(0, static_cast<int>(std::ceil(seconds * 60.0)) - 1);
  for (int i = 1; i <= moves; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(moves + 1);
    PointerMove(t + seconds * f, from + (to - from) * f, pointer);
  }
  // The exact end point is sent as a move before the release, so the pointer has arrived at the
  // target when it lifts.
  PointerMove(t + seconds, to, pointer);
  return PointerUp(t + seconds, to, pointer);
}
// The pointer id only fills its place in Action; PlayUntil does not read it for key actions.
ScriptedInput& ScriptedInput::KeyDown(double t, Key key) {
  return Add({t, Kind::KeyDown, kMouse, std::nullopt, key});
}
ScriptedInput& ScriptedInput::KeyUp(double t, Key key) {
  return Add({t, Kind::KeyUp, kMouse, std::nullopt, key});
}
ScriptedInput& ScriptedInput::KeyPress(double t, Key key) {
  KeyDown(t, key);
  return KeyUp(t, key);
}

// Applies the due actions in list order and stops at the first one that lies in the future. After
// a long frame, several actions reach the input in one call.
void ScriptedInput::PlayUntil(double elapsed, InputSystem& input) {
  // A tiny tolerance: a script time of 0.1 is reached by six 1/60 s frames
  // even though their float sum falls a hair short.
  while (next_ < actions_.size() && actions_[next_].t <= elapsed + 1e-9) {
    const Action& a = actions_[next_++];
    switch (a.kind) {
      case Kind::Down:
        // Down and Move can dereference the position unchecked because their builder methods
        // require one; only Up may lack it.
        input.PointerDown(a.pointer, *a.position);
        break;
      case Kind::Move:
        input.PointerMove(a.pointer, *a.position);
        break;
      case Kind::Up:
        input.PointerUp(a.pointer, a.position.value_or(input.pointerPosition()));
        break;
      case Kind::KeyDown:
        input.KeyDown(a.key);
        break;
      case Kind::KeyUp:
        input.KeyUp(a.key);
        break;
    }
  }
}

namespace {

// Far beyond any screen; it keeps every number a float and an int can hold.
constexpr double kMaxPixels = 1e6;
constexpr int kMaxScreen = 16384;
// A drag longer than this is no gesture, and would need a move per frame.
constexpr double kMaxDragSeconds = 60;

// Reads [x, y] as pixels, or gives nullopt for another shape or a value out of range. The size is
// checked before the elements are indexed.
std::optional<Vec2> ReadPoint(const Json& j) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return std::nullopt;
  const double x = j[0].get<double>(), y = j[1].get<double>();
  // Written as a negated "within range" so that NaN, for which comparisons are false, is rejected
  // too.
  if (!(std::abs(x) <= kMaxPixels && std::abs(y) <= kMaxPixels)) return std::nullopt;
  return Vec2{static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

// Null means that the JSON is neither an object nor an array. A bad "screen" or "actions" is
// logged but still gives a script, possibly one without actions, so callers must not take a
// non-null result as proof that something will play.
std::shared_ptr<ScriptedInput> ScriptedInput::FromJson(const Json& json,
                                                       const std::string& source) {
  const Json* actions = nullptr;
  auto script = std::make_shared<ScriptedInput>();
  if (json.is_array()) {
    actions = &json;
  } else if (json.is_object()) {
    if (json.contains("screen")) {
      if (auto s = ReadPoint(json["screen"]);
          s && s->x >= 1 && s->y >= 1 && s->x <= kMaxScreen && s->y <= kMaxScreen)
        script->screenSize = *s;
      else
        HF_LOG_ERROR("{}: \"screen\" must be [width, height] in pixels, 1 to {}", source,
                     kMaxScreen);
    }
    if (json.contains("touchSupported") && json["touchSupported"].is_boolean())
      script->touchSupported = json["touchSupported"].get<bool>();
    if (json.contains("actions")) actions = &json["actions"];
    if (actions && !actions->is_array()) {
      HF_LOG_ERROR("{}: \"actions\" must be a list", source);
      actions = nullptr;
    }
  } else {
    HF_LOG_ERROR("{}: an input script is a JSON object or a list of actions", source);
    return nullptr;
  }
  if (!actions) return script;

  for (size_t i = 0; i < actions->size(); ++i) {
    const Json& a = (*actions)[i];
    // The index reported is the place in the JSON list, not in actions_, where one tap or drag
    // takes up several entries.
    auto bad = [&](std::string_view why) {
      HF_LOG_ERROR("{}: action {}: {}; skipped", source, i, why);
    };
    if (!a.is_object() || !a.contains("t") || !a["t"].is_number() || a["t"].get<double>() < 0) {
      bad("needs a time \"t\" in seconds, 0 or more");
      continue;
    }
    double t = a["t"].get<double>();
    int pointer = kMouse;
    if (a.contains("finger")) {
      if (!a["finger"].is_number_integer() || a["finger"].get<int>() < 0) {
        bad("\"finger\" must be an integer id, 0 or more");
        continue;
      }
      pointer = a["finger"].get<int>();
    }
    // This and the key lambda below index a const Json, which requires the field to exist, so call
    // them only after contains() has confirmed it. Both log the error themselves, and the caller
    // just drops the action.
    auto point = [&](const char* key) -> std::optional<Vec2> {
      auto p = ReadPoint(a[key]);
      if (!p) bad(std::string("\"") + key + "\" must be a point [x, y] in pixels");
      return p;
    };
    auto key = [&](const char* field) -> Key {
      Key k = a[field].is_string() ? KeyFromName(a[field].get<std::string>()) : Key::None;
      if (k == Key::None) bad(std::string("\"") + field + "\" does not name a key");
      return k;
    };
    // The first field found in this order decides the action: an entry with both "down" and "up"
    // only presses.
    if (a.contains("down")) {
      if (auto p = point("down")) script->PointerDown(t, *p, pointer);
    } else if (a.contains("move")) {
      if (auto p = point("move")) script->PointerMove(t, *p, pointer);
    } else if (a.contains("up")) {
      if (a["up"].is_boolean())
        script->PointerUp(t, pointer);
      else if (auto p = point("up"))
        script->PointerUp(t, *p, pointer);
    } else if (a.contains("tap")) {
      if (auto p = point("tap")) script->Tap(t, *p, pointer);
    } else if (a.contains("drag")) {
      const Json& d = a["drag"];
      auto from = d.is_array() && d.size() == 2 ? ReadPoint(d[0]) : std::nullopt;
      auto to = d.is_array() && d.size() == 2 ? ReadPoint(d[1]) : std::nullopt;
      double seconds = 0.25;
      // A "seconds" that is not a number becomes -1, which fails the range check below and is
      // reported there.
      if (a.contains("seconds"))
        seconds = a["seconds"].is_number() ? a["seconds"].get<double>() : -1;
      if (!from || !to || !(seconds >= 0 && seconds <= kMaxDragSeconds))
        bad("\"drag\" must be [[x0, y0], [x1, y1]] with \"seconds\" from 0 to 60");
      else
        script->Drag(t, *from, *to, seconds, pointer);
    } else if (a.contains("key")) {
      if (Key k = key("key"); k != Key::None) script->KeyPress(t, k);
    } else if (a.contains("keyDown")) {
      if (Key k = key("keyDown"); k != Key::None) script->KeyDown(t, k);
    } else if (a.contains("keyUp")) {
      if (Key k = key("keyUp"); k != Key::None) script->KeyUp(t, k);
    } else {
      bad("no known action (down, move, up, tap, drag, key, keyDown, keyUp)");
    }
  }
  return script;
}

// Parsing runs without exceptions, so broken JSON comes back as a discarded value and is tested
// for. Comments in the file are allowed.
std::shared_ptr<ScriptedInput> ScriptedInput::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  HF_FAIL_IF_V(!in, nullptr, "{}: input script not found", path);
  std::stringstream ss;
  ss << in.rdbuf();
  Json j = Json::parse(ss.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  HF_FAIL_IF_V(j.is_discarded(), nullptr, "{}: input script is not valid JSON", path);
  return FromJson(j, path);
}

}  // namespace hf
