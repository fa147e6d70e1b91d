/*
 * Turns a ShotRecording into compact JSON text and back. ToJson() writes the members and packs
 * equal neighbouring frame lengths into runs. Parse() turns text into JSON and hands it to
 * FromJson(), which checks types and ranges while it fills a local recording. The Reader helpers
 * share the caller's error string, in which the first complaint stays. The frame list has to be
 * read before the pointer and powerup events, because its length bounds their frame numbers. A
 * member that fails its check gives no recording at all, not a partly filled one.
 */
#include "game/replay/ShotRecording.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/Json.h"

namespace hf {

namespace {

// Frame lengths are written with enough digits to read back the same double.
Json Exact(double v) {
  // The JSON library prints a double as the shortest decimal that parses back to the same value,
  // so no formatting is needed here.
  return v;
}

Json Vec(Vec3 v) {
  return Json::array({v.x, v.y, v.z});
}

// These words are part of the file format: FromJson() compares against the same three, so a change
// here must be made there too. The return after the switch covers a value outside the enumeration.
const char* KindName(ShotRecording::PointerKind k) {
  switch (k) {
    case ShotRecording::PointerKind::Down:
      return "down";
    case ShotRecording::PointerKind::Move:
      return "move";
    case ShotRecording::PointerKind::Up:
      return "up";
  }
  return "move";
}

// Reading helpers: each says what was wrong with which member.
struct Reader {
  // The caller's string, not a copy. It must be empty before the first check, since Fail() writes
  // only into an empty one; FromJson() clears it.
  std::string& error;

  bool Fail(const std::string& what) {
    // The first complaint wins. When Member() has reported a missing "scene", the caller's later
    // "must be a text" for the same member leaves that more exact message alone.
    if (error.empty()) error = what;
    return false;
  }
  bool Number(const Json& j, double& out, const std::string& what) {
    if (!j.is_number()) return Fail(what + " must be a number");
    out = j.get<double>();
    // NaN has to be stopped here: the callers test ranges as d < 0 || d > 1, and both comparisons
    // are false for NaN, so it would pass them.
    if (!std::isfinite(out)) return Fail(what + " must be finite");
    return true;
  }
  bool Int(const Json& j, int64_t& out, const std::string& what, int64_t lo, int64_t hi) {
    // A number written with a fraction or exponent, such as 5.0, is stored as floating point and
    // is refused even when its value is whole.
    if (!j.is_number_integer()) return Fail(what + " must be an integer");
    // An unsigned value above the int64 range turns negative in this conversion. The lower bounds
    // passed in this file are 0 or 1, so the range test below still refuses it.
    out = j.get<int64_t>();
    if (out < lo || out > hi) return Fail(what + " is out of range");
    return true;
  }
  bool Vec3Of(const Json& j, Vec3& out, const std::string& what) {
    if (!j.is_array() || j.size() != 3) return Fail(what + " must be [x, y, z]");
    double x, y, z;
    if (!Number(j[0], x, what) || !Number(j[1], y, what) || !Number(j[2], z, what)) return false;
    out = {float(x), float(y), float(z)};
    return true;
  }
  // Gives a pointer into j, valid as long as j is, or null after reporting the name. Callers test
  // the pointer before they look at the type.
  const Json* Member(const Json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) {
      Fail(std::string("missing \"") + name + "\"");
      return nullptr;
    }
    return &*it;
  }
};

constexpr int64_t kMaxFrames = 60 * 60 * 30;  // half an hour of frames: far beyond any shot
constexpr int64_t kMaxEvents = 100000;

}  // namespace

std::string ShotRecording::HashText(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  // Going through unsigned char keeps bytes above 127 from being sign-extended, so a text with
  // non-ASCII characters hashes alike whether plain char is signed or not.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen hex digits and the terminating zero. The format pads with zeros, so the text has the
  // same length for small hashes.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string ShotRecording::ToJson() const {
  Json j;
  j["version"] = kVersion;
  j["scene"] = scene;
  j["mode"] = mode;
  j["challenge"] = challenge;
  j["levelHash"] = levelHash;
  j["screen"] = Json::array({screenWidth, screenHeight});
  j["random"] = Json::array({random.seed, random.draws});
  j["phase"] = Exact(phase);
  j["timeScale"] = timeScale;
  // Run-length coded: [length, count] pairs; a steady frame rate is one pair.
  Json runs = Json::array();
  // n starts at 1, so i moves on even when a length has no equal neighbour. Lengths must match
  // exactly to share a run: 0.02, 0.02, 0.01 becomes [[0.02, 2], [0.01, 1]].
  for (size_t i = 0; i < frames.size();) {
    size_t n = 1;
    while (i + n < frames.size() && frames[i + n] == frames[i]) ++n;
    runs.push_back(Json::array({Exact(frames[i]), n}));
    i += n;
  }
  j["frames"] = std::move(runs);
  Json p = Json::array();
  for (const PointerEvent& e : pointer) {
    Json entry = Json::array({e.frame, KindName(e.kind), e.position.x, e.position.y});
    // The fifth element is written just for tilt presses; FromJson() takes an entry of four
    // elements as Tilt::None.
    if (e.tilt != Tilt::None) entry.push_back(e.tilt == Tilt::Left ? "left" : "right");
    p.push_back(std::move(entry));
  }
  j["pointer"] = std::move(p);
  Json u = Json::array();
  for (const PowerupEvent& e : powerups) u.push_back(Json::array({e.frame, e.type}));
  j["powerups"] = std::move(u);
  auto marks = [](const std::vector<Mark>& list) {
    Json m = Json::array();
    for (const Mark& e : list) m.push_back(Json::array({e.step, e.position.x, e.position.y, e.position.z}));
    return m;
  };
  j["portals"] = marks(portals);
  j["barrels"] = marks(barrels);
  // A shot without a decision has no "outcome" member at all, and FromJson() reads its absence
  // back as an empty optional.
  if (outcome) {
    Json o;
    o["result"] = outcome->result;
    o["opening"] = outcome->opening;
    o["hoop"] = outcome->hoop;
    o["steps"] = outcome->steps;
    o["center"] = Vec(outcome->center);
    Json b = Json::array();
    for (Vec3 v : outcome->bodies) b.push_back(Vec(v));
    o["bodies"] = std::move(b);
    j["outcome"] = std::move(o);
  }
  return j.dump();
}

std::optional<ShotRecording> ShotRecording::Parse(const std::string& text, std::string& error) {
  error.clear();
  // With exceptions turned off, malformed text comes back as a discarded value, which is tested
  // next. Valid JSON that is not an object is refused in FromJson().
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  return FromJson(j, error);
}

std::optional<ShotRecording> ShotRecording::FromJson(const Json& j, std::string& error) {
  error.clear();
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  Reader r{error};
  ShotRecording s;
  int64_t n = 0;
  double d = 0;
  // The version is checked before the other members, so a file in another format is reported as
  // such and not as one with missing or odd members.
  const Json* m = r.Member(j, "version");
  if (!m || !r.Int(*m, n, "version", 0, 1 << 30)) return std::nullopt;
  if (n != kVersion) {
    error = "recorded by version " + std::to_string(n) + " of the replay format; this game plays version " +
            std::to_string(kVersion);
    return std::nullopt;
  }
  // In these returns the comma drops Fail()'s false and returns the empty optional; the call is
  // there to set the error.
  if (!(m = r.Member(j, "scene")) || !m->is_string()) return r.Fail("\"scene\" must be a text"), std::nullopt;
  s.scene = m->get<std::string>();
  if (s.scene.empty()) return r.Fail("\"scene\" is empty"), std::nullopt;
  if (!(m = r.Member(j, "mode")) || !r.Int(*m, n, "mode", 0, 1)) return std::nullopt;
  s.mode = int32_t(n);
  if (!(m = r.Member(j, "challenge")) || !r.Int(*m, n, "challenge", 0, 100000)) return std::nullopt;
  s.challenge = int32_t(n);
  if (!(m = r.Member(j, "levelHash")) || !m->is_string())
    return r.Fail("\"levelHash\" must be a text"), std::nullopt;
  s.levelHash = m->get<std::string>();
  if (!(m = r.Member(j, "screen")) || !m->is_array() || m->size() != 2)
    return r.Fail("\"screen\" must be [width, height]"), std::nullopt;
  if (!r.Int((*m)[0], n, "screen width", 1, 16384)) return std::nullopt;
  s.screenWidth = int32_t(n);
  if (!r.Int((*m)[1], n, "screen height", 1, 16384)) return std::nullopt;
  s.screenHeight = int32_t(n);
  if (!(m = r.Member(j, "random")) || !m->is_array() || m->size() != 2)
    return r.Fail("\"random\" must be [seed, draws]"), std::nullopt;
  if (!r.Int((*m)[0], n, "random seed", 0, 0xffffffffll)) return std::nullopt;
  s.random.seed = uint32_t(n);
  if (!r.Int((*m)[1], n, "random draws", 0, int64_t(1) << 40)) return std::nullopt;
  s.random.draws = uint64_t(n);
  if (!(m = r.Member(j, "phase")) || !r.Number(*m, d, "phase")) return std::nullopt;
  if (d < 0 || d > 1) return r.Fail("\"phase\" is out of range"), std::nullopt;
  s.phase = d;
  if (!(m = r.Member(j, "timeScale")) || !r.Number(*m, d, "timeScale")) return std::nullopt;
  if (d < 0 || d > 100) return r.Fail("\"timeScale\" is out of range"), std::nullopt;
  s.timeScale = float(d);

  if (!(m = r.Member(j, "frames")) || !m->is_array()) return r.Fail("\"frames\" must be a list"), std::nullopt;
  for (const Json& run : *m) {
    int64_t count = 0;
    if (!run.is_array() || run.size() != 2) return r.Fail("a frame run must be [length, count]"), std::nullopt;
    if (!r.Number(run[0], d, "frame length") || !r.Int(run[1], count, "frame count", 1, kMaxFrames))
      return std::nullopt;
    if (d < 0 || d > 10) return r.Fail("a frame length is out of range"), std::nullopt;
    // Tested before the insert, so a short file with huge counts cannot make the list grow past
    // the limit. With 100000 frames held, a run of 10000 would make 110000, over the 108000
    // allowed, and is refused.
    if (int64_t(s.frames.size()) + count > kMaxFrames) return r.Fail("too many frames"), std::nullopt;
    s.frames.insert(s.frames.end(), size_t(count), d);
  }
  // An empty list would make `last` -1 and leave no frame 0 to play.
  if (s.frames.empty()) return r.Fail("\"frames\" is empty"), std::nullopt;
  // The highest frame number an event may carry: with 300 frames, events lie in 0 to 299.
  const int64_t last = int64_t(s.frames.size()) - 1;

  if (!(m = r.Member(j, "pointer")) || !m->is_array() || int64_t(m->size()) > kMaxEvents)
    return r.Fail("\"pointer\" must be a list"), std::nullopt;
  for (const Json& e : *m) {
    PointerEvent p;
    double x = 0, y = 0;
    if (!e.is_array() || e.size() < 4 || e.size() > 5 || !e[1].is_string())
      return r.Fail("a pointer event must be [frame, kind, x, y] or [frame, kind, x, y, tilt]"),
             std::nullopt;
    if (e.size() == 5) {
      // Comparing JSON with a text is false for other types, so a number or null in this place
      // ends in the error branch.
      if (e[4] == "left") p.tilt = Tilt::Left;
      else if (e[4] == "right") p.tilt = Tilt::Right;
      else return r.Fail("a pointer event's tilt must be \"left\" or \"right\""), std::nullopt;
    }
    if (!r.Int(e[0], p.frame, "pointer frame", 0, last)) return std::nullopt;
    std::string kind = e[1].get<std::string>();
    if (kind == "down") p.kind = PointerKind::Down;
    else if (kind == "move") p.kind = PointerKind::Move;
    else if (kind == "up") p.kind = PointerKind::Up;
    else return r.Fail("unknown pointer kind " + kind), std::nullopt;
    if (!r.Number(e[2], x, "pointer x") || !r.Number(e[3], y, "pointer y")) return std::nullopt;
    p.position = {float(x), float(y)};
    s.pointer.push_back(p);
  }
  if (!(m = r.Member(j, "powerups")) || !m->is_array() || int64_t(m->size()) > kMaxEvents)
    return r.Fail("\"powerups\" must be a list"), std::nullopt;
  for (const Json& e : *m) {
    PowerupEvent p;
    if (!e.is_array() || e.size() != 2) return r.Fail("a powerup must be [frame, type]"), std::nullopt;
    if (!r.Int(e[0], p.frame, "powerup frame", 0, last) || !r.Int(e[1], n, "powerup type", 0, 3))
      return std::nullopt;
    p.type = int32_t(n);
    s.powerups.push_back(p);
  }
  auto marks = [&](const char* name, std::vector<Mark>& out) {
    // contains() comes first because looking up an absent key with [] on a const object is
    // undefined.
    const Json* list = j.contains(name) ? &j[name] : nullptr;
    if (!list) return true;  // listed for readers; a file without them still plays
    if (!list->is_array() || int64_t(list->size()) > kMaxEvents)
      return r.Fail(std::string("\"") + name + "\" must be a list");
    for (const Json& e : *list) {
      Mark k;
      if (!e.is_array() || e.size() != 4) return r.Fail(std::string(name) + " entries are [step, x, y, z]");
      double x, y, z;
      // Steps may outnumber frames, so their bound is eight times the frame limit: 864000.
      if (!r.Int(e[0], k.step, "step", 0, kMaxFrames * 8) || !r.Number(e[1], x, "x") ||
          !r.Number(e[2], y, "y") || !r.Number(e[3], z, "z"))
        return false;
      k.position = {float(x), float(y), float(z)};
      out.push_back(k);
    }
    return true;
  };
  if (!marks("portals", s.portals) || !marks("barrels", s.barrels)) return std::nullopt;

  // The outcome may be absent, but one that is present must be complete. It is built in `out` and
  // moved into the recording after its last member has passed.
  if (auto it = j.find("outcome"); it != j.end()) {
    const Json& o = *it;
    Outcome out;
    if (!o.is_object()) return r.Fail("\"outcome\" must be an object"), std::nullopt;
    const Json* res = r.Member(o, "result");
    if (!res || !res->is_string()) return r.Fail("the outcome's result must be a text"), std::nullopt;
    out.result = res->get<std::string>();
    if (!(m = r.Member(o, "opening")) || !r.Int(*m, n, "opening", 0, 3)) return std::nullopt;
    out.opening = int32_t(n);
    if (!(m = r.Member(o, "hoop")) || !r.Int(*m, n, "hoop", 0, 3)) return std::nullopt;
    out.hoop = int32_t(n);
    if (!(m = r.Member(o, "steps")) || !r.Int(*m, out.steps, "steps", 0, kMaxFrames * 8)) return std::nullopt;
    if (!(m = r.Member(o, "center")) || !r.Vec3Of(*m, out.center, "center")) return std::nullopt;
    if (!(m = r.Member(o, "bodies")) || !m->is_array() || m->size() > 256)
      return r.Fail("\"bodies\" must be a list"), std::nullopt;
    for (const Json& b : *m) {
      Vec3 v;
      if (!r.Vec3Of(b, v, "body")) return std::nullopt;
      out.bodies.push_back(v);
    }
    s.outcome = std::move(out);
  }
  return s;
}

}  // namespace hf
