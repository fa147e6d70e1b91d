/*
 * Turns a level into lists of shots to simulate and turns the returned results into a report,
 * pairing the two purely by position in the list. The calls must run in order: TakeGrid() fills
 * the candidates and probe offsets that ProbeShots() reads, and TakeProbes() fills the refined
 * candidates that RefineShots() reads. Results have to come back in the order the shots were
 * handed out; shots cut off the end of a list count as not won. The scene file readers and the
 * report printers are static and need no running search.
 */
#include "game/devtools/LevelSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/assets/Resources.h"

namespace hf {

namespace {
// The 8 directions of a probe ring.
const Vec2 kDirections[8] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                             {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
}  // namespace

bool LevelSearch::Report::ok() const {
  return problem().empty();
}

// Goes through all three star values without stopping at the first failure, so the text can hold
// several parts joined by "; ". A tolerance equal to the floor passes: with a floor of 4 px, 4 is
// accepted and 2 is reported as luck.
std::string LevelSearch::Report::problem() const {
  std::string out;
  auto add = [&out](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
  for (int s = 0; s < 3; ++s) {
    const StarWin& w = stars[s];
    const float floor = s == 2 ? minTolerance3 : minTolerance;
    char line[120];
    if (!w.found) {
      std::snprintf(line, sizeof line, "no %d-star win", s + 1);
      add(line);
    } else if (w.tolerance < floor) {
      std::snprintf(line, sizeof line, "the %d-star win is luck: tolerance %.0f px, %.0f px needed",
                    s + 1, double(w.tolerance), double(floor));
      add(line);
    }
  }
  // Unset means the element check did not run, which does not fail the level.
  if (winsWithoutElement && *winsWithoutElement > 0)
    add("the 3-star hoop is won without the element (" + std::to_string(*winsWithoutElement) +
        " drags)");
  return out;
}

LevelShots::Level LevelSearch::Report::ToShots() const {
  LevelShots::Level level;
  level.scene = scene;
  // Star values without a win are left out, so the list can be shorter than three and each shot
  // has to carry its star number.
  for (int s = 0; s < 3; ++s)
    if (stars[s].found)
      level.shots.push_back({s + 1, stars[s].drag, stars[s].tolerance, stars[s].tap});
  return level;
}

// Copies `stored`, so the caller's level need not outlive this call. The grid is built tap by tap,
// then by x, then by y, and shots and results follow that order. settings.step must be above 0, or
// the loops never end.
LevelSearch::LevelSearch(std::string scene, Settings settings, const LevelShots::Level* stored,
                         std::vector<std::string> element, bool tapped)
    : scene_(std::move(scene)), settings_(std::move(settings)), tapped_(tapped) {
  // With no taps to search, the loop over taps would leave the grid empty, so the level is
  // searched as one without a tap. This has to happen before the grid is built.
  if (settings_.taps.empty()) tapped_ = false;
  if (stored) stored_ = *stored;
  report_.scene = scene_;
  report_.minTolerance3 = settings_.minTolerance3;
  report_.minTolerance = settings_.minTolerance;
  report_.element = std::move(element);
  // Forward aims only: the pointer moves left (the ragdoll flies right), and
  // down or level (it flies up or level).
  const float step = settings_.step, r = settings_.maxLength;
  std::vector<std::optional<int32_t>> taps;
  if (tapped_)
    taps.assign(settings_.taps.begin(), settings_.taps.end());
  else
    taps.push_back(std::nullopt);
  // The reach is a quarter disc, not a square: with step 10 and length 300, (-180, -240) lies on
  // the rim and is kept, while (-190, -240) is about 306 long and is dropped.
  for (const std::optional<int32_t>& tap : taps)
    for (float dx = -step; dx >= -r - 1e-3f; dx -= step)
      for (float dy = 0; dy >= -r - 1e-3f; dy -= step)
        if (dx * dx + dy * dy <= r * r + 1e-3f) grid_.push_back({{dx, dy}, tap});
}

ShotOptions LevelSearch::Shot(Vec2 drag, std::optional<int32_t> tap) const {
  ShotOptions o;
  o.scene = scene_;
  o.drag = drag;
  o.tap = tap;
  o.seconds = settings_.seconds;
  return o;
}

// The stride of one candidate's results in a probe list: 48 with the default six rings, 50 with
// taps. It must agree with what Probes() emits, and it needs TakeGrid() to have filled
// probeOffsets_.
size_t LevelSearch::ProbesPerCandidate() const {
  return probeOffsets_.size() + (tapped_ ? 2 : 0);
}

// Ring probes come first and the two tap probes last, the layout that Judge() indexes by. The
// early tap stops at 0: tap 2 with a tolerance of 3 gives 0 and 5.
std::vector<ShotOptions> LevelSearch::Probes(Vec2 drag, std::optional<int32_t> tap) const {
  std::vector<ShotOptions> out;
  for (Vec2 off : probeOffsets_) out.push_back(Shot(drag + off, tap));
  if (tapped_) {
    const int32_t t = tap.value_or(0), d = settings_.tapTolerance;
    out.push_back(Shot(drag, std::max(0, t - d)));
    out.push_back(Shot(drag, t + d));
  }
  return out;
}

int LevelSearch::WonStar(const ShotResult& r) {
  return r.result == "success" ? r.hoop : 0;
}

std::vector<ShotOptions> LevelSearch::GridShots() const {
  std::vector<ShotOptions> out;
  for (const Aim& a : grid_) out.push_back(Shot(a.drag, a.tap));
  return out;
}

void LevelSearch::TakeGrid(const std::vector<ShotResult>& results) {
  gridWon_.assign(grid_.size(), 0);
  gridMark_.assign(grid_.size(), '?');
  for (size_t i = 0; i < grid_.size() && i < results.size(); ++i) {
    gridWon_[i] = WonStar(results[i]);
    const std::string& res = results[i].result;
    gridMark_[i] = gridWon_[i]        ? char('0' + gridWon_[i])
                   : res == "foul"    ? 'f'
                   : res == "failure" ? '.'
                                      : '?';
    if (results[i].result == "foul") ++report_.fouls;
  }
  report_.shots += int(results.size());

  // Score each grid win by its winning neighbours of the same star value.
  const float step = settings_.step;
  // Finds an aim by position with half a pixel of slack, since grid coordinates come from repeated
  // subtraction. A spot outside the grid counts as no win, which lowers the score of wins at the
  // rim.
  auto wonAt = [&](Vec2 d, std::optional<int32_t> tap) {
    for (size_t i = 0; i < grid_.size(); ++i)
      if (grid_[i].tap == tap && std::fabs(grid_[i].drag.x - d.x) < 0.5f &&
          std::fabs(grid_[i].drag.y - d.y) < 0.5f)
        return gridWon_[i];
    return 0;
  };
  candidates_.clear();
  for (int star = 1; star <= 3; ++star) {
    struct Scored {
      Aim aim;
      int score;
    };
    std::vector<Scored> wins;
    for (size_t i = 0; i < grid_.size(); ++i) {
      if (gridWon_[i] != star) continue;
      // Counts the 5 by 5 block around the win without the win itself, so the score runs from 0 to
      // 24.
      int score = 0;
      for (int ox = -2; ox <= 2; ++ox)
        for (int oy = -2; oy <= 2; ++oy)
          if ((ox || oy) &&
              wonAt(grid_[i].drag + Vec2{ox * step, oy * step}, grid_[i].tap) == star)
            ++score;
      wins.push_back({grid_[i], score});
    }
    report_.stars[star - 1].gridWins = int(wins.size());
    // The share is taken over the whole grid, taps included: a drag that wins at 3 of 7 taps adds
    // 3 wins over 7 entries.
    report_.stars[star - 1].area = grid_.empty() ? 0 : float(wins.size()) / float(grid_.size());
    // Most neighbours first; ties keep the grid order, so the choice is stable.
    std::stable_sort(wins.begin(), wins.end(),
                     [](const Scored& a, const Scored& b) { return a.score > b.score; });
    // One candidate per drag: where the tap does not matter (a hoop before
    // the barrel), the same drag wins at every tap and would fill the list.
    std::vector<Vec2> taken;
    for (const Scored& w : wins) {
      if (int(taken.size()) >= settings_.candidates) break;
      bool seen = false;
      for (Vec2 t : taken) seen = seen || (t - w.aim.drag).Length() < 0.5f;
      if (seen) continue;
      taken.push_back(w.aim.drag);
      candidates_.push_back({star, w.aim.drag, w.aim.tap});
    }
  }

  // Built ring by ring, so probe k of ring n sits at n * 8 + k.
  probeOffsets_.clear();
  for (float r : settings_.rings)
    for (Vec2 d : kDirections) probeOffsets_.push_back(d * r);
}

// Stored shots go after the last candidate's probes, where TakeProbes() looks for them. Those with
// a star value out of range are sent too, which keeps the positions aligned.
std::vector<ShotOptions> LevelSearch::ProbeShots() const {
  std::vector<ShotOptions> out;
  for (const Candidate& c : candidates_)
    for (ShotOptions& o : Probes(c.drag, c.tap)) out.push_back(std::move(o));
  if (stored_)
    for (const LevelShots::Shot& s : stored_->shots) out.push_back(Shot(s.drag, s.tap));
  return out;
}

// Compares each candidate with the win already in report_, so the refine round can only replace a
// win with a better one, and on a full tie the earlier candidate stays. `rings` must be in rising
// order, since the tolerance is the last radius reached before the first ring with a miss.
std::vector<Vec2> LevelSearch::Judge(const std::vector<Candidate>& candidates,
                                     const std::vector<ShotResult>& results) {
  const size_t perCandidate = ProbesPerCandidate();
  const size_t perRing = 8;
  std::vector<Vec2> centres;
  for (size_t c = 0; c < candidates.size(); ++c) {
    const Candidate& cand = candidates[c];
    float tolerance = 0;
    bool intact = true;
    int neighbours = 0;
    Vec2 sum{0, 0};
    int count = 0;
    for (size_t ring = 0; ring < settings_.rings.size(); ++ring) {
      const float radius = settings_.rings[ring];
      bool all = true;
      for (size_t k = 0; k < perRing; ++k) {
        // With the default rings and no taps, candidate 1, ring 2, probe 3 reads result 48 + 16 +
        // 3 = 67.
        size_t i = c * perCandidate + ring * perRing + k;
        bool won = i < results.size() && WonStar(results[i]) == cand.star;
        all = all && won;
        if (won && radius <= settings_.luckyRadius) ++neighbours;
        if (won) {
          sum = sum + cand.drag + probeOffsets_[ring * perRing + k];
          ++count;
        }
      }
      // After a ring with a miss, wider rings no longer raise the tolerance: full rings at 2 and
      // 4, a miss at 6 and a full ring at 8 give 4. A miss at 2 gives 0.
      intact = intact && all;
      if (intact) tolerance = radius;
    }
    // The early and late tap: a win that needs the exact step is luck.
    for (size_t k = probeOffsets_.size(); k < perCandidate; ++k) {
      size_t i = c * perCandidate + k;
      if (i >= results.size() || WonStar(results[i]) != cand.star) tolerance = 0;
    }
    // The average includes wins on rings past a miss, which pulls the centre toward a narrow band.
    // With no winning probe the drag stays where it was.
    centres.push_back(count > 0 ? sum * (1.0f / float(count)) : cand.drag);
    StarWin& best = report_.stars[cand.star - 1];
    bool better = !best.found || tolerance > best.tolerance ||
                  (tolerance == best.tolerance && neighbours > best.neighbours);
    if (better) {
      best.found = true;
      best.drag = cand.drag;
      best.tap = cand.tap;
      best.tolerance = tolerance;
      best.neighbours = neighbours;
    }
  }
  return centres;
}

void LevelSearch::TakeProbes(const std::vector<ShotResult>& results) {
  report_.shots += int(results.size());
  const size_t perCandidate = ProbesPerCandidate();
  // Runs first because the choice below depends on the best tolerance over all candidates of a
  // star value, not on each candidate's own.
  std::vector<Vec2> centres = Judge(candidates_, results);
  refined_.clear();
  for (size_t c = 0; c < candidates_.size(); ++c) {
    const int star = candidates_[c].star;
    const float floor = star == 3 ? settings_.minTolerance3 : settings_.minTolerance;
    const StarWin& best = report_.stars[star - 1];
    if (best.tolerance >= floor) continue;
    // Rounded to whole pixels, as a player's pointer moves.
    Vec2 at{std::round(centres[c].x), std::round(centres[c].y)};
    // A centre less than a pixel away would nearly repeat the same probes. From (-100, -50), a
    // mean of (-102.4, -50.3) rounds to (-102, -50), 2 px away, and is probed again.
    if ((at - candidates_[c].drag).Length() >= 1)
      refined_.push_back({star, at, candidates_[c].tap});
  }
  if (stored_) {
    size_t base = candidates_.size() * perCandidate;
    for (size_t k = 0; k < stored_->shots.size(); ++k) {
      const LevelShots::Shot& s = stored_->shots[k];
      // Such a star value has no slot in storedWins. The result index comes from k, so skipping
      // one does not shift the shots after it.
      if (s.star < 1 || s.star > 3) continue;
      size_t i = base + k;
      report_.storedWins[s.star - 1] = i < results.size() && WonStar(results[i]) == s.star;
    }
  }
}

std::vector<ShotOptions> LevelSearch::RefineShots() const {
  std::vector<ShotOptions> out;
  for (const Candidate& c : refined_)
    for (ShotOptions& o : Probes(c.drag, c.tap)) out.push_back(std::move(o));
  return out;
}

void LevelSearch::TakeRefine(const std::vector<ShotResult>& results) {
  report_.shots += int(results.size());
  Judge(refined_, results);
}

std::vector<ShotOptions> LevelSearch::ElementShots() const {
  std::vector<ShotOptions> out;
  if (report_.element.empty()) return out;
  for (const Aim& a : grid_) {
    ShotOptions o = Shot(a.drag, a.tap);
    o.without = report_.element;
    out.push_back(std::move(o));
  }
  return out;
}

void LevelSearch::TakeElement(const std::vector<ShotResult>& results) {
  if (report_.element.empty()) return;
  report_.shots += int(results.size());
  int wins = 0;
  for (const ShotResult& r : results) wins += WonStar(r) == 3;
  // Set even when the count is 0: that means the check ran and passed, while unset means it did
  // not run.
  report_.winsWithoutElement = wins;
}

// The first LevelData component found decides, and a missing or non-text element there gives an
// empty list. Names are split at commas and empty pieces are dropped, so "A,,B," gives A and B;
// spaces stay part of a name.
std::vector<std::string> LevelSearch::ElementOf(const std::string& scene) {
  std::vector<std::string> out;
  std::optional<Json> file = Resources::ReadJson("scenes/" + scene + ".json");
  if (!file || !file->is_object() || !file->contains("objects") || !(*file)["objects"].is_array())
    return out;
  for (const Json& object : (*file)["objects"]) {
    if (!object.is_object() || !object.contains("components") || !object["components"].is_array())
      continue;
    for (const Json& c : object["components"]) {
      if (!c.is_object() || c.value("type", "") != "LevelData") continue;
      const Json* e = c.contains("element") ? &c["element"] : nullptr;
      if (!e || !e->is_string()) return out;
      std::string names = e->get<std::string>();
      size_t at = 0;
      while (at <= names.size()) {
        size_t comma = names.find(',', at);
        std::string name =
            names.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (!name.empty()) out.push_back(name);
        if (comma == std::string::npos) break;
        at = comma + 1;
      }
      return out;
    }
  }
  return out;
}

// Searches the object tree depth first and stops at the first match. An unreadable file or one
// without an objects list gives false.
bool LevelSearch::HasTapBarrel(const std::string& scene) {
  std::optional<Json> file = Resources::ReadJson("scenes/" + scene + ".json");
  if (!file || !file->is_object() || !file->contains("objects") || !(*file)["objects"].is_array())
    return false;
  // A launchType that is missing counts as the default, the tap.
  auto tapType = [](const Json& barrel) {
    if (!barrel.is_object() || !barrel.contains("launchType")) return true;
    const Json& t = barrel["launchType"];
    return t.is_number_integer() && t.get<int64_t>() == 0;
  };
  // Children nest only a few levels deep in a level; the bound keeps a
  // malformed file from recursing without end.
  constexpr int kMaxDepth = 16;
  std::function<bool(const Json&, int)> holds = [&](const Json& objects, int depth) {
    if (!objects.is_array() || depth > kMaxDepth) return false;
    for (const Json& o : objects) {
      if (!o.is_object()) continue;
      if (o.value("template", "") == "Barrel") {
        // A template barrel counts as a tap barrel unless its overrides hold a ":Barrel" entry
        // with another launch type. If that rules it out, its own components and children are
        // still searched.
        const Json* overrides = o.contains("overrides") ? &o["overrides"] : nullptr;
        if (!overrides || !overrides->is_object() || !overrides->contains(":Barrel") ||
            tapType((*overrides)[":Barrel"]))
          return true;
      }
      if (o.contains("components") && o["components"].is_array())
        for (const Json& c : o["components"])
          if (c.is_object() && c.value("type", "") == "Barrel" && tapType(c)) return true;
      if (o.contains("children") && holds(o["children"], depth + 1)) return true;
    }
    return false;
  };
  return holds((*file)["objects"], 0);
}

std::string LevelSearch::GridMap() const {
  const float step = settings_.step, r = settings_.maxLength;
  // With r = 300 and step = 10 this gives 30 columns for x from -300 to -10 and 31 rows for y from
  // 0 to -300. The 1e-3 catches a quotient that lands just under a whole number.
  const int cols = int(std::floor(r / step + 1e-3f)), rows = cols + 1;
  std::vector<std::optional<int32_t>> taps;
  for (const Aim& a : grid_)
    if (std::find(taps.begin(), taps.end(), a.tap) == taps.end()) taps.push_back(a.tap);
  std::string out;
  for (const std::optional<int32_t>& tap : taps) {
    // Cells start blank, and those outside the quarter disc stay so.
    std::vector<std::string> lines(size_t(rows), std::string(size_t(cols), ' '));
    for (size_t i = 0; i < grid_.size() && i < gridMark_.size(); ++i) {
      if (grid_[i].tap != tap) continue;
      // Column 0 is the longest pull: x = -300 gives 30 - 30 = 0, and x = -10 gives 30 - 1 = 29.
      int col = cols - int(std::lround(-grid_[i].drag.x / step));
      int row = int(std::lround(-grid_[i].drag.y / step));
      if (col >= 0 && col < cols && row >= 0 && row < rows)
        lines[size_t(row)][size_t(col)] = gridMark_[i];
    }
    char head[120];
    std::snprintf(head, sizeof head,
                  "%s%s: drag x from %.0f (left) to %.0f, y from 0 (top) to %.0f\n",
                  scene_.c_str(), tap ? (" tap " + std::to_string(*tap)).c_str() : "",
                  double(-cols * step), double(-step), double(-(rows - 1) * step));
    out += head;
    for (const std::string& l : lines) out += "  |" + l + "|\n";
  }
  return out;
}

std::string LevelSearch::Table(const std::vector<Report>& reports) {
  std::string out;
  char line[200];
  std::snprintf(line, sizeof line, "%-12s %5s %14s %10s %8s %10s %10s %8s  %s\n", "level", "stars",
                "winning drag", "tolerance", "area", "neighbours", "grid wins", "stored",
                "verdict");
  out += line;
  for (const Report& r : reports) {
    for (int s = 0; s < 3; ++s) {
      const StarWin& w = r.stars[s];
      char drag[40] = "-";
      if (w.found && w.tap)
        std::snprintf(drag, sizeof drag, "%.0f,%.0f@%d", double(w.drag.x), double(w.drag.y),
                      int(*w.tap));
      else if (w.found)
        std::snprintf(drag, sizeof drag, "%.0f,%.0f", double(w.drag.x), double(w.drag.y));
      const char* stored = !r.storedWins[s] ? "-" : *r.storedWins[s] ? "wins" : "LOST";
      std::string verdict;
      if (!w.found)
        verdict = "NO WIN";
      else if (w.tolerance < (s == 2 ? r.minTolerance3 : r.minTolerance))
        verdict = "LUCK";
      else
        verdict = "ok";
      // The element note is added to whatever verdict the 3-star row has, so it can read "ok,
      // needs its element" or "LUCK, WON WITHOUT 4x".
      if (s == 2 && r.winsWithoutElement)
        verdict += *r.winsWithoutElement > 0
                       ? ", WON WITHOUT " + std::to_string(*r.winsWithoutElement) + "x"
                       : ", needs its element";
      std::snprintf(line, sizeof line, "%-12s %5d %14s %8.0fpx %7.1f%% %10d %10d %8s  %s\n",
                    s == 0 ? r.scene.c_str() : "", s + 1, drag, double(w.tolerance),
                    double(w.area * 100), w.neighbours, w.gridWins, stored, verdict.c_str());
      out += line;
    }
  }
  return out;
}

// Indices 0, 5, 10 and so on open a block and are not compared. The 1e-3 is in percentage points:
// 2.0% followed by 2.5% is listed, equal areas are not.
std::vector<size_t> LevelSearch::EasierThanBefore(const std::vector<Report>& reports) {
  std::vector<size_t> out;
  for (size_t i = 1; i < reports.size(); ++i)
    if (i % 5 != 0 && reports[i].stars[2].area * 100 > reports[i - 1].stars[2].area * 100 + 1e-3f)
      out.push_back(i);
  return out;
}

std::string LevelSearch::Curve(const std::vector<Report>& reports) {
  std::string out = "difficulty curve (3-star winning area; a block of five should narrow):\n";
  char line[200];
  const std::vector<size_t> easierOnes = EasierThanBefore(reports);
  for (size_t i = 0; i < reports.size(); ++i) {
    const Report& r = reports[i];
    const float area = r.stars[2].area * 100;
    const bool easier =
        std::find(easierOnes.begin(), easierOnes.end(), i) != easierOnes.end();
    // Four marks per percent, rounded: 2.3% gives 9.2 and so 9 marks. From 15% on the bar stays at
    // its full 60, while the printed figure is not capped.
    std::string bar(size_t(std::clamp(area * 4, 0.0f, 60.0f) + 0.5f), '#');
    std::snprintf(line, sizeof line, "%3zu %-12s %6.2f%% %4.0fpx %-60s%s\n", i + 1, r.scene.c_str(),
                  double(area), double(r.stars[2].tolerance), bar.c_str(),
                  easier ? " EASIER THAN THE LEVEL BEFORE" : "");
    out += line;
  }
  return out;
}

}  // namespace hf
