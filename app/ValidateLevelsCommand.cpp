#include "app/ValidateLevelsCommand.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "app/Arguments.h"
#include "app/ScratchFolder.h"
#include "engine/assets/Resources.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "game/devtools/LevelSearch.h"
#include "game/gameplay/ShotSimulator.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/LevelShots.h"

namespace hf {

namespace {

const char* kUsage =
    "usage: hoopfling validate-levels [--jobs N] [--step PX] [--write] [--map] [--level SCENE]\n"
    "  --jobs N       worker processes, at most one per core (default: one per core)\n"
    "  --step PX      spacing of the searched drags, pixels (default 10)\n"
    "  --write        store the winning drags in assets/config/LevelShots.json\n"
    "  --map          print each level's grid of outcomes\n"
    "  --level SCENE  only this level scene, listed or not (repeatable)\n";

constexpr double kMaxStep = 1000;  // pixels; a coarser grid misses every hoop

int Fail(const std::string& message) {
  std::fprintf(stderr, "hoopfling validate-levels: %s\n%s", message.c_str(), kUsage);
  return 2;
}

const char* kResults[] = {"none", "success", "foul", "failure"};

int ResultCode(const std::string& r) {
  for (int i = 0; i < 4; ++i)
    if (r == kResults[i]) return i;
  return 0;
}

// One shot's outcome as a worker hands it back through shared memory.
struct SharedResult {
  std::atomic<int> done;  // 1 once the fields below are written
  int loaded, code, opening, hoop;
  long long steps;
  float x, y, z;
};

// The workers' shared page: the next shot to take, then one slot per shot.
struct SharedWork {
  std::atomic<size_t> next;
};

/// The centre as the text hand-over between processes used to carry it (four
/// decimals), so that tables and stored drags do not change with the hand-over.
float FourDecimals(float v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", double(v));
  return float(std::strtod(text, nullptr));
}

/// Progress of a batch on standard error, one rewritten line, only when
/// standard error is a terminal (a log or a pipe gets no progress lines).
class Progress {
 public:
  Progress() : on_(isatty(STDERR_FILENO) != 0), start_(Clock::now()) {}
  /// `done` of `total` shots of this round, the latest one of `level`.
  void Show(const std::string& round, size_t done, size_t total, const std::string& level) {
    if (!on_ || total == 0) return;
    auto now = Clock::now();
    if (now - shown_ < std::chrono::milliseconds(200) && done < total) return;
    shown_ = now;
    double spent = std::chrono::duration<double>(now - start_).count();
    double left = done > 0 ? spent * double(total - done) / double(done) : 0;
    std::fprintf(stderr, "\r%s: %-12s %zu shots done, %zu left, about %.0f s left   ",
                 round.c_str(), level.c_str(), done, total - done, left);
    if (done >= total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
  }
  void Restart() { start_ = Clock::now(); }

 private:
  using Clock = std::chrono::steady_clock;
  bool on_;
  Clock::time_point start_, shown_{};
};

/// Plays `shots` in `jobs` forked workers; the results come back in order.
/// Each worker takes the next unplayed shot as soon as it is free, so a few
/// long shots do not leave the others idle. The parent never plays a shot
/// itself, so each worker starts from the same clean process state.
/// `onResult(i, done)` follows the results as they arrive (`done` of them so
/// far).
std::vector<ShotResult> RunParallel(const std::vector<ShotOptions>& shots, int jobs,
                                    const std::function<void(size_t, size_t)>& onResult = {}) {
  std::vector<ShotResult> out(shots.size());
  if (shots.empty()) return out;
  jobs = std::max(1, std::min<int>(jobs, int(shots.size())));
  static_assert(std::atomic<size_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
                "shared between processes");
  static_assert(sizeof(SharedWork) % alignof(SharedResult) == 0);
  const size_t bytes = sizeof(SharedWork) + sizeof(SharedResult) * shots.size();
  void* page = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  HF_FAIL_IF_V(page == MAP_FAILED, out, "validate-levels: cannot map memory for the workers");
  auto* work = new (page) SharedWork{0};
  auto* results = reinterpret_cast<SharedResult*>(static_cast<char*>(page) + sizeof(SharedWork));
  for (size_t i = 0; i < shots.size(); ++i) new (&results[i]) SharedResult{};  // none done
  std::fflush(stdout);
  std::fflush(stderr);
  std::vector<pid_t> workers;
  for (int w = 0; w < jobs; ++w) {
    pid_t pid = fork();
    if (pid < 0) {
      HF_LOG_ERROR("validate-levels: cannot start a worker");
      break;
    }
    if (pid == 0) {
      // A data folder per worker, so parallel saves never meet.
      auto mine = std::filesystem::path(std::getenv("HOOPFLING_DATA_DIR")) / std::to_string(w);
      std::filesystem::create_directories(mine);
      setenv("HOOPFLING_DATA_DIR", mine.c_str(), 1);
      for (size_t i; (i = work->next.fetch_add(1)) < shots.size();) {
        ShotResult r = ShotSimulator::Run(shots[i]);
        SharedResult& s = results[i];
        s.loaded = r.loaded ? 1 : 0;
        s.code = ResultCode(r.result);
        s.opening = r.opening;
        s.hoop = r.hoop;
        s.steps = static_cast<long long>(r.steps);
        s.x = FourDecimals(r.center.x);
        s.y = FourDecimals(r.center.y);
        s.z = FourDecimals(r.center.z);
        s.done.store(1, std::memory_order_release);
      }
      _exit(0);
    }
    workers.push_back(pid);
  }
  bool early = false;
  // Without a listener the parent just waits; with one it looks at the shared
  // results a few times a second while the workers run.
  std::vector<char> reported(onResult ? shots.size() : 0, 0);
  size_t done = 0;
  auto report = [&] {
    for (size_t i = 0; i < reported.size(); ++i)
      if (!reported[i] && results[i].done.load(std::memory_order_acquire) == 1) {
        reported[i] = 1;
        onResult(i, ++done);
      }
  };
  for (size_t left = workers.size(); left > 0;) {
    for (pid_t& pid : workers) {
      if (pid <= 0) continue;
      int status = 0;
      if (waitpid(pid, &status, onResult ? WNOHANG : 0) != pid) continue;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) early = true;
      pid = 0;
      --left;
    }
    if (onResult) {
      report();
      if (left > 0) usleep(50 * 1000);
    }
  }
  if (early) HF_LOG_ERROR("validate-levels: a worker stopped early; its shot counts as none");
  for (size_t i = 0; i < shots.size(); ++i) {
    const SharedResult& s = results[i];
    if (s.done.load(std::memory_order_acquire) != 1) continue;
    ShotResult& r = out[i];
    r.loaded = s.loaded != 0;
    r.result = kResults[s.code & 3];
    r.opening = s.opening;
    r.hoop = s.hoop;
    r.steps = s.steps;
    r.center = {s.x, s.y, s.z};
  }
  munmap(page, bytes);
  return out;
}

}  // namespace

int ValidateLevelsCommand::Run(int argc, char** argv) {
  int jobs = std::max(1, int(std::thread::hardware_concurrency()));
  bool write = false, map = false;
  LevelSearch::Settings settings;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--write") {
      write = true;
      continue;
    }
    if (a == "--map") {
      map = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc) return Fail(a + " needs a value");
    std::string v = argv[++i];
    if (a == "--jobs") {
      // One worker per core at most: more only slows every shot down.
      const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
      auto n = app::ParseInteger(v, 1, cores);
      if (!n) return Fail(fmt::format("--jobs takes 1 to {} (the cores of this machine)", cores));
      jobs = *n;
    } else if (a == "--step") {
      auto step = app::ParseNumber(v, 1, kMaxStep);
      if (!step) return Fail(fmt::format("--step takes a spacing of 1 to {} pixels", kMaxStep));
      settings.step = float(*step);
    } else if (a == "--level") {
      only.push_back(v);
    } else {
      return Fail("unknown option " + a);
    }
  }

  // A scratch data folder for every shot: a success records stars in the
  // player's record, which would otherwise land in the real save.
  app::ScratchFolder scratch("validate");
  setenv("HOOPFLING_DATA_DIR", scratch.Path().c_str(), 1);

  auto config = Resources::LoadConfig<ChallengeConfig>();
  if (!config || config->challenges.empty()) {
    std::fprintf(stderr,
                 "hoopfling validate-levels: no challenge levels in config/ChallengeConfig.json\n");
    return 1;
  }
  LevelShots stored = LevelShots::Load().value_or(LevelShots{});

  // --level names any scene, listed or not, so a level can be proven before it is listed.
  std::vector<std::string> scenes = only;
  if (scenes.empty())
    for (const ChallengeConfig::Challenge& c : config->challenges) scenes.push_back(c.scene);
  std::vector<LevelSearch> searches;
  for (const std::string& scene : scenes)
    searches.emplace_back(scene, settings, stored.Find(scene), LevelSearch::ElementOf(scene),
                          LevelSearch::HasTapBarrel(scene));

  // Each round plays the shots of every level in one parallel batch.
  Progress progress;
  auto round = [&](const std::string& name, auto shotsOf, auto take) {
    std::vector<ShotOptions> all;
    std::vector<size_t> counts;
    for (LevelSearch& s : searches) {
      std::vector<ShotOptions> mine = shotsOf(s);
      counts.push_back(mine.size());
      all.insert(all.end(), mine.begin(), mine.end());
    }
    progress.Restart();
    std::vector<ShotResult> results = RunParallel(all, jobs, [&](size_t i, size_t done) {
      progress.Show(name, std::min(done, all.size()), all.size(), all[i].scene);
    });
    size_t at = 0;
    for (size_t k = 0; k < searches.size(); ++k) {
      std::vector<ShotResult> mine(results.begin() + long(at),
                                   results.begin() + long(at + counts[k]));
      take(searches[k], mine);
      at += counts[k];
    }
    return all.size();
  };
  size_t shots = round(
      "grid", [](LevelSearch& s) { return s.GridShots(); },
      [](LevelSearch& s, const std::vector<ShotResult>& r) { s.TakeGrid(r); });
  shots += round(
      "probes", [](LevelSearch& s) { return s.ProbeShots(); },
      [](LevelSearch& s, const std::vector<ShotResult>& r) { s.TakeProbes(r); });
  shots += round(
      "refining", [](LevelSearch& s) { return s.RefineShots(); },
      [](LevelSearch& s, const std::vector<ShotResult>& r) { s.TakeRefine(r); });
  // Each level again without its element: its 3-star hoop must be lost.
  shots += round(
      "without the elements", [](LevelSearch& s) { return s.ElementShots(); },
      [](LevelSearch& s, const std::vector<ShotResult>& r) { s.TakeElement(r); });

  std::vector<LevelSearch::Report> reports;
  for (LevelSearch& s : searches) {
    if (map) std::printf("%s", s.GridMap().c_str());
    reports.push_back(s.report());
  }
  std::printf("%s", LevelSearch::Table(reports).c_str());
  std::printf("%s", LevelSearch::Curve(reports).c_str());
  bool ok = true;
  for (const LevelSearch::Report& r : reports)
    if (!r.ok()) {
      ok = false;
      std::printf("%s: %s\n", r.scene.c_str(), r.problem().c_str());
    }
  // The curve is judged on the whole list only: a few levels picked with
  // --level are not blocks of five.
  if (only.empty())
    for (size_t i : LevelSearch::EasierThanBefore(reports)) {
      ok = false;
      std::printf("%s: its 3-star hoop is easier to win than the level before it in its block\n",
                  reports[i].scene.c_str());
    }
  std::printf("%zu shots in %zu levels, %s\n", shots, reports.size(),
              ok ? "every level is winnable" : "SOME LEVELS FAIL");

  if (write) {
    for (const LevelSearch::Report& r : reports) stored.Put(r.ToShots());
    std::string path = Resources::AssetsDir() + "/" + LevelShots::kFile;
    if (!stored.Save(path)) return 1;
    std::printf("wrote %s\n", path.c_str());
  }
  return ok ? 0 : 1;
}

}  // namespace hf
