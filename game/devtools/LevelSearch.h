// LevelSearch: proves one challenge level winnable at each star value by
// playing shots through the shot simulator, in two rounds of shots that the
// caller runs (in parallel, in any order) and hands back in order:
//   1. GridShots(): a grid of drags (`step` pixels apart, up to `maxLength`
//      long, all aiming forward: the pointer moves left, and down or level).
//   2. ProbeShots(): for each star value, the few grid wins with the most
//      winning grid neighbours, each with probes on rings around it (8
//      directions at each radius of `rings`), plus the drags stored for the
//      level, replayed.
//   2b. RefineShots(): for a star value whose best tolerance is under its
//      floor, rings again around the centre of each candidate's winning
//      probes (a win is often a narrow band that the grid hits off centre).
//   3. ElementShots(): when the level names its element (the objects that make
//      the 3-star hoop reachable), the grid again with those objects taken out.
// Then Report(): for each star value the chosen drag (the candidate with the
// widest tolerance, then the most winning neighbours), its tolerance (the
// largest ring radius up to which every probe wins the same star value) and
// its winning area (the share of the grid's drags that win it). A level
// passes when every star value has a win with at least the floor tolerance
// (`minTolerance3` for 3 stars, `minTolerance` for 1 and 2: a narrower win is
// luck, not skill) and, with its element taken out, no grid drag wins 3
// stars. Single-threaded; the shots themselves are independent.
//
// A level with a barrel that fires on a tap is searched in time too: every
// drag of the grid with each tap of `taps` (physics steps from the barrel's
// catch to the tap), and each candidate's probes keep its tap. Its win also
// has to survive the tap coming `tapTolerance` steps early or late, or its
// tolerance is 0: a tap that must land on one exact step is luck.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/gameplay/ShotSimulator.h"
#include "game/level/LevelShots.h"

namespace hf {

class LevelSearch {
 public:
  struct Settings {
    float step = 10;        ///< grid spacing, pixels
    float maxLength = 300;  ///< longest drag searched (the ragdoll's full drag), pixels
    double seconds = 8;     ///< game seconds a shot may run after the release
    std::vector<float> rings = {2, 4, 6, 8, 12, 16};
    float luckyRadius = 4;    ///< probes this close count as a win's neighbours
    float minTolerance3 = 4;  ///< the narrowest 3-star win that passes, pixels
    float minTolerance = 6;   ///< the narrowest 1- or 2-star win that passes, pixels
    int candidates = 5;       ///< grid wins probed per star value
    /// Taps searched on a level with a tap-fired barrel, physics steps after the catch.
    std::vector<int32_t> taps = {10, 20, 30, 40, 50, 60, 70};
    int32_t tapTolerance = 3;  ///< steps early or late a tapped win must survive
  };

  /// One searched shot: a drag, and on a level with a tap-fired barrel, its tap.
  struct Aim {
    Vec2 drag;
    std::optional<int32_t> tap;
  };

  struct StarWin {
    bool found = false;
    Vec2 drag;
    std::optional<int32_t> tap;  ///< on a level with a tap-fired barrel
    float tolerance = 0;         ///< pixels
    int neighbours = 0;   ///< winning probes within luckyRadius
    int gridWins = 0;     ///< grid drags that won this star value
    float area = 0;       ///< gridWins as a share of the grid's drags, 0..1
    bool lucky() const { return found && neighbours == 0; }
  };

  struct Report {
    std::string scene;
    std::array<StarWin, 3> stars;               ///< index star value - 1
    int shots = 0;                              ///< shots played for this level
    int fouls = 0;                              ///< grid shots judged a foul
    float minTolerance3 = 4, minTolerance = 6;  ///< the floors the verdict used
    /// The level's element, and the grid drags that still won 3 stars without
    /// it (nothing: the level names no element, so no check ran).
    std::vector<std::string> element;
    std::optional<int> winsWithoutElement;
    /// The stored drags replayed: for each star value, nothing (none stored) or whether it won.
    std::array<std::optional<bool>, 3> storedWins;
    bool ok() const;
    /// Why the level fails, or empty.
    std::string problem() const;
    /// The found drags in the stored form.
    LevelShots::Level ToShots() const;
  };

  /// `tapped`: the level has a barrel that fires on a tap, so taps are searched too.
  LevelSearch(std::string scene, Settings settings, const LevelShots::Level* stored = nullptr,
              std::vector<std::string> element = {}, bool tapped = false);

  std::vector<ShotOptions> GridShots() const;
  void TakeGrid(const std::vector<ShotResult>& results);
  std::vector<ShotOptions> ProbeShots() const;
  void TakeProbes(const std::vector<ShotResult>& results);
  std::vector<ShotOptions> RefineShots() const;
  void TakeRefine(const std::vector<ShotResult>& results);
  /// The grid without the element's objects; empty when the level names none.
  std::vector<ShotOptions> ElementShots() const;
  void TakeElement(const std::vector<ShotResult>& results);
  Report report() const { return report_; }
  /// The grid's outcomes as text, for level design: one row per drag y (0 at
  /// the top), one column per drag x (the longest leftward drag first); 1, 2, 3
  /// a win of that star value, f a foul, . a failure, ? undecided in time.
  /// A level searched with taps gets one map per tap.
  std::string GridMap() const;

  /// The star value a shot won (1..3), or 0 for a foul, a failure or no decision.
  static int WonStar(const ShotResult& r);
  /// A printable table of reports, one row per level and star value.
  static std::string Table(const std::vector<Report>& reports);
  /// The difficulty curve: one row per level, its 3-star winning area and
  /// tolerance, with a mark where a block of five levels (1-5, 6-10, ...)
  /// gets easier instead of harder (a larger 3-star area than the level before).
  static std::string Curve(const std::vector<Report>& reports);
  /// The levels (indices into `reports`, the whole list in play order) whose
  /// 3-star area is larger than the level before them in the same block of five.
  static std::vector<size_t> EasierThanBefore(const std::vector<Report>& reports);
  /// The element names of a level scene's LevelData (comma-separated in the
  /// scene), read from its file; empty when it names none.
  static std::vector<std::string> ElementOf(const std::string& scene);
  /// Whether a level scene holds a barrel that fires on a tap (a Barrel
  /// component, or an object from the Barrel template, whose launchType is
  /// 0 or left at its default, which is the tap).
  static bool HasTapBarrel(const std::string& scene);

 private:
  ShotOptions Shot(Vec2 drag, std::optional<int32_t> tap) const;
  /// Probes per candidate: the rings, then on a tapped level the early and late tap.
  size_t ProbesPerCandidate() const;
  std::vector<ShotOptions> Probes(Vec2 drag, std::optional<int32_t> tap) const;
  std::string scene_;
  Settings settings_;
  bool tapped_ = false;
  std::optional<LevelShots::Level> stored_;
  std::vector<Aim> grid_;
  std::vector<int> gridWon_;
  std::vector<char> gridMark_;
  struct Candidate {
    int star;
    Vec2 drag;
    std::optional<int32_t> tap;
  };
  std::vector<Candidate> candidates_;
  /// Rings around each candidate in turn: tolerance and winning neighbours,
  /// and keeps the best per star value. Returns the centre of each
  /// candidate's winning probes.
  std::vector<Vec2> Judge(const std::vector<Candidate>& candidates,
                          const std::vector<ShotResult>& results);
  std::vector<Candidate> refined_;  ///< candidates moved to the centre of their wins
  std::vector<Vec2> probeOffsets_;  ///< ring probes, ring by ring
  std::vector<int> storedStars_;    ///< star of each stored drag replayed, after the probes
  Report report_;
};

}  // namespace hf
