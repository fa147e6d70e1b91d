/*
 * Searches a level for drags that win each star value and measures how far each can be moved and
 * still win. It runs no shots itself: the caller plays the options from GridShots, passes the
 * results to TakeGrid, then does the same with ProbeShots and TakeProbes. Results are matched to
 * shots by position alone, so they must come back in the order the options were given. The report
 * gathers the findings of both rounds, and GridMap and Table print them as text.
 */
#include "game/level/LevelSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hf {

namespace {
// The 8 directions of a probe ring.
const Vec2 kDirections[8] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                             {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
}  // namespace

bool LevelSearch::Report::ok() const {
  return problem().empty();
}

// An empty string means the level passes, which is what ok() tests. With no 2-star win and a lucky
// 3-star one it reads "no 2-star win; the 3-star win is a single lucky point".
std::string LevelSearch::Report::problem() const {
  std::string out;
  for (int s = 0; s < 3; ++s)
    if (!stars[s].found)
      out += (out.empty() ? "" : "; ") + std::string("no ") + std::to_string(s + 1) + "-star win";
  if (stars[2].lucky())
    out += (out.empty() ? "" : "; ") + std::string("the 3-star win is a single lucky point");
  return out;
}

LevelShots::Level LevelSearch::Report::ToShots() const {
  LevelShots::Level level;
  level.scene = scene;
  // A star value without a win gets no entry, so the list can hold fewer than three shots.
  for (int s = 0; s < 3; ++s)
    if (stars[s].found) level.shots.push_back({s + 1, stars[s].drag, stars[s].tolerance});
  return level;
}

LevelSearch::LevelSearch(std::string scene, Settings settings, const LevelShots::Level* stored)
    : scene_(std::move(scene)), settings_(std::move(settings)) {
  if (stored) stored_ = *stored;
  report_.scene = scene_;
  // Forward aims only: the pointer moves left (the ragdoll flies right), and
  // down or level (it flies up or level).
  const float step = settings_.step, r = settings_.maxLength;
  // The small slack keeps rounding from dropping points on the limit. With step 30 and maxLength
  // 60 the grid is (-30,0), (-30,-30) and (-60,0); (-30,-60) is longer than 60 and is left out.
  for (float dx = -step; dx >= -r - 1e-3f; dx -= step)
    for (float dy = 0; dy >= -r - 1e-3f; dy -= step)
      if (dx * dx + dy * dy <= r * r + 1e-3f) grid_.push_back({dx, dy});
}

ShotOptions LevelSearch::Shot(Vec2 drag) const {
  ShotOptions o;
  o.scene = scene_;
  o.drag = drag;
  o.seconds = settings_.seconds;
  return o;
}

int LevelSearch::WonStar(const ShotResult& r) {
  // 0 stands for no win and never equals a star value from 1 to 3.
  return r.result == "success" ? r.hoop : 0;
}

std::vector<ShotOptions> LevelSearch::GridShots() const {
  std::vector<ShotOptions> out;
  for (Vec2 d : grid_) out.push_back(Shot(d));
  return out;
}

void LevelSearch::TakeGrid(const std::vector<ShotResult>& results) {
  // Preset for the whole grid, so points with no result count as not won and show as '?'.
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
  // Finds a grid point by position, within half a pixel because the coordinates come from repeated
  // float steps. A point off the grid gives 0 and so never counts as a winning neighbour.
  auto wonAt = [&](Vec2 d) {
    for (size_t i = 0; i < grid_.size(); ++i)
      if (std::fabs(grid_[i].x - d.x) < 0.5f && std::fabs(grid_[i].y - d.y) < 0.5f)
        return gridWon_[i];
    return 0;
  };
  candidates_.clear();
  for (int star = 1; star <= 3; ++star) {
    struct Scored {
      Vec2 drag;
      int score;
    };
    std::vector<Scored> wins;
    for (size_t i = 0; i < grid_.size(); ++i) {
      if (gridWon_[i] != star) continue;
      int score = 0;
      // Looks at the 5 by 5 block around the point without the point itself, so a score runs from
      // 0 to 24. A win deep inside a winning area is likelier to survive the probes.
      for (int ox = -2; ox <= 2; ++ox)
        for (int oy = -2; oy <= 2; ++oy)
          if ((ox || oy) && wonAt(grid_[i] + Vec2{ox * step, oy * step}) == star) ++score;
      wins.push_back({grid_[i], score});
    }
    report_.stars[star - 1].gridWins = int(wins.size());
    // Most neighbours first; ties keep the grid order, so the choice is stable.
    std::stable_sort(wins.begin(), wins.end(),
                     [](const Scored& a, const Scored& b) { return a.score > b.score; });
    // The limit applies to each star value separately, so an easy star cannot crowd out a hard
    // one.
    for (int k = 0; k < int(wins.size()) && k < settings_.candidates; ++k)
      candidates_.push_back({star, wins[k].drag});
  }

  // Stored ring by ring with 8 directions each, the layout TakeProbes indexes by. With two rings,
  // offsets 0 to 7 belong to the first and 8 to 15 to the second.
  probeOffsets_.clear();
  for (float r : settings_.rings)
    for (Vec2 d : kDirections) probeOffsets_.push_back(d * r);
}

std::vector<ShotOptions> LevelSearch::ProbeShots() const {
  std::vector<ShotOptions> out;
  // The candidate's own drag is not played again, since the grid has already shown that it wins.
  // Stored shots come after all the probes, where TakeProbes looks for them.
  for (const Candidate& c : candidates_)
    for (Vec2 off : probeOffsets_) out.push_back(Shot(c.drag + off));
  if (stored_)
    for (const LevelShots::Shot& s : stored_->shots) out.push_back(Shot(s.drag));
  return out;
}

void LevelSearch::TakeProbes(const std::vector<ShotResult>& results) {
  report_.shots += int(results.size());
  const size_t perCandidate = probeOffsets_.size();
  // Must equal the number of entries in kDirections.
  const size_t perRing = 8;
  for (size_t c = 0; c < candidates_.size(); ++c) {
    const Candidate& cand = candidates_[c];
    float tolerance = 0;
    bool intact = true;
    int neighbours = 0;
    for (size_t ring = 0; ring < settings_.rings.size(); ++ring) {
      const float radius = settings_.rings[ring];
      bool all = true;
      for (size_t k = 0; k < perRing; ++k) {
        // With two rings there are 16 probes per candidate, so candidate 1, ring 1, direction 3 is
        // result 16 + 8 + 3 = 27.
        size_t i = c * perCandidate + ring * perRing + k;
        // A missing result counts as a loss, and so does a win of another star value.
        bool won = i < results.size() && WonStar(results[i]) == cand.star;
        all = all && won;
        if (won && radius <= settings_.luckyRadius) ++neighbours;
      }
      // One loss ends the growth for good. With rings 3, 6 and 9 and a loss at 6, the tolerance
      // stays 3 even if all of ring 9 wins.
      intact = intact && all;
      if (intact) tolerance = radius;
    }
    StarWin& best = report_.stars[cand.star - 1];
    // Larger tolerance wins, then more close neighbours. On a full tie the earlier candidate
    // stays, which is the one that ranked higher on the grid. The first candidate is taken even at
    // tolerance 0.
    bool better = !best.found || tolerance > best.tolerance ||
                  (tolerance == best.tolerance && neighbours > best.neighbours);
    if (better) {
      best.found = true;
      best.drag = cand.drag;
      best.tolerance = tolerance;
      best.neighbours = neighbours;
    }
  }
  if (stored_) {
    size_t base = candidates_.size() * perCandidate;
    for (size_t k = 0; k < stored_->shots.size(); ++k) {
      const LevelShots::Shot& s = stored_->shots[k];
      // Skipping is harmless to the indexing, because k still counts the skipped shot.
      if (s.star < 1 || s.star > 3) continue;
      size_t i = base + k;
      report_.storedWins[s.star - 1] = i < results.size() && WonStar(results[i]) == s.star;
    }
  }
}

std::string LevelSearch::GridMap() const {
  const float step = settings_.step, r = settings_.maxLength;
  const int cols = int(std::floor(r / step + 1e-3f)), rows = cols + 1;
  std::vector<std::string> lines(size_t(rows), std::string(size_t(cols), ' '));
  for (size_t i = 0; i < grid_.size() && i < gridMark_.size(); ++i) {
    // The longest pull to the left lands in column 0. With step 30 and maxLength 60 there are 2
    // columns: x -60 goes to column 0 and x -30 to column 1.
    int col = cols - int(std::lround(-grid_[i].x / step));
    int row = int(std::lround(-grid_[i].y / step));
    if (col >= 0 && col < cols && row >= 0 && row < rows)
      lines[size_t(row)][size_t(col)] = gridMark_[i];
  }
  char head[80];
  std::snprintf(head, sizeof head, "%s: drag x from %.0f (left) to %.0f, y from 0 (top) to %.0f\n",
                scene_.c_str(), double(-cols * step), double(-step), double(-(rows - 1) * step));
  std::string out = head;
  for (const std::string& l : lines) out += "  |" + l + "|\n";
  return out;
}

std::string LevelSearch::Table(const std::vector<Report>& reports) {
  std::string out;
  char line[200];
  std::snprintf(line, sizeof line, "%-12s %5s %18s %10s %10s %10s %8s  %s\n", "level", "stars",
                "winning drag", "tolerance", "neighbours", "grid wins", "stored", "verdict");
  out += line;
  for (const Report& r : reports) {
    for (int s = 0; s < 3; ++s) {
      const StarWin& w = r.stars[s];
      char drag[40] = "-";
      if (w.found)
        std::snprintf(drag, sizeof drag, "%.0f,%.0f", double(w.drag.x), double(w.drag.y));
      // Three states: no stored shot was checked, it still wins, or it no longer does.
      const char* stored = !r.storedWins[s] ? "-" : *r.storedWins[s] ? "wins" : "LOST";
      std::string verdict;
      if (!w.found)
        verdict = "NO WIN";
      else if (s == 2 && w.lucky())
        verdict = "LUCKY";
      else
        verdict = "ok";
      std::snprintf(line, sizeof line, "%-12s %5d %18s %8.0fpx %10d %10d %8s  %s\n",
                    s == 0 ? r.scene.c_str() : "", s + 1, drag, double(w.tolerance), w.neighbours,
                    w.gridWins, stored, verdict.c_str());
      out += line;
    }
  }
  return out;
}

}  // namespace hf
