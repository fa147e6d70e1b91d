#include "app/ValidateLevelsCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/gameplay/ShotSimulator.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/LevelSearch.h"
#include "game/level/LevelShots.h"

namespace hf {

namespace {

const char* kUsage =
    "usage: hoopfling validate-levels [--jobs N] [--step PX] [--write] [--map] [--level SCENE]\n"
    "  --jobs N       worker processes (default: the machine's cores)\n"
    "  --step PX      spacing of the searched drags, pixels (default 10)\n"
    "  --write        store the winning drags in assets/config/LevelShots.json\n"
    "  --map          print each level's grid of outcomes\n"
    "  --level SCENE  only this level scene, listed or not (repeatable)\n";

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
/// The parent never plays a shot itself, so each worker starts from the
/// same clean process state. `onResult(i, doneEstimate)` follows the
/// results as they arrive.
std::vector<ShotResult> RunParallel(const std::vector<ShotOptions>& shots, int jobs,
                                    const std::function<void(size_t, size_t)>& onResult = {}) {
  std::vector<ShotResult> out(shots.size());
  if (shots.empty()) return out;
  jobs = std::max(1, std::min<int>(jobs, int(shots.size())));
  std::fflush(stdout);
  std::fflush(stderr);
  struct Worker {
    pid_t pid;
    FILE* in;
  };
  std::vector<Worker> workers;
  for (int w = 0; w < jobs; ++w) {
    int fds[2];
    if (pipe(fds) != 0) {
      HF_LOG_ERROR("validate-levels: cannot make a pipe");
      break;
    }
    pid_t pid = fork();
    if (pid < 0) {
      HF_LOG_ERROR("validate-levels: cannot start a worker");
      close(fds[0]);
      close(fds[1]);
      break;
    }
    if (pid == 0) {
      close(fds[0]);
      // A data folder per worker, so parallel saves never meet.
      auto mine = std::filesystem::path(std::getenv("HOOPFLING_DATA_DIR")) / std::to_string(w);
      std::filesystem::create_directories(mine);
      setenv("HOOPFLING_DATA_DIR", mine.c_str(), 1);
      FILE* o = fdopen(fds[1], "w");
      for (size_t i = size_t(w); i < shots.size(); i += size_t(jobs)) {
        ShotResult r = ShotSimulator::Run(shots[i]);
        std::fprintf(o, "%zu %d %d %d %d %lld %.4f %.4f %.4f\n", i, r.loaded ? 1 : 0,
                     ResultCode(r.result), r.opening, r.hoop, static_cast<long long>(r.steps),
                     double(r.center.x), double(r.center.y), double(r.center.z));
      }
      std::fclose(o);
      _exit(0);
    }
    close(fds[1]);
    workers.push_back({pid, fdopen(fds[0], "r")});
  }
  size_t received = 0;
  for (Worker& w : workers) {
    size_t i, mine = 0;
    int loaded, code, opening, hoop;
    long long steps;
    double x, y, z;
    while (std::fscanf(w.in, "%zu %d %d %d %d %lld %lf %lf %lf", &i, &loaded, &code, &opening,
                       &hoop, &steps, &x, &y, &z) == 9) {
      if (i >= out.size()) continue;
      ShotResult& r = out[i];
      r.loaded = loaded != 0;
      r.result = kResults[code & 3];
      r.opening = opening;
      r.hoop = hoop;
      r.steps = steps;
      r.center = {float(x), float(y), float(z)};
      // The workers run side by side: the k-th result of one means about k
      // results of every one.
      ++received;
      ++mine;
      if (onResult) onResult(i, std::max(received, mine * workers.size()));
    }
    std::fclose(w.in);
    int status = 0;
    waitpid(w.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      HF_LOG_ERROR("validate-levels: a worker stopped early; its remaining shots count as none");
  }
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
    if (i + 1 >= argc) return Fail(a + " needs a value");
    std::string v = argv[++i];
    if (a == "--jobs") {
      jobs = std::atoi(v.c_str());
      if (jobs < 1) return Fail("--jobs needs a positive number");
    } else if (a == "--step") {
      settings.step = float(std::atof(v.c_str()));
      if (settings.step < 1) return Fail("--step needs a number of pixels, at least 1");
    } else if (a == "--level") {
      only.push_back(v);
    } else {
      return Fail("unknown option " + a);
    }
  }

  // A scratch data folder for every shot: a success records stars in the
  // player's record, which would otherwise land in the real save.
  auto scratch =
      std::filesystem::temp_directory_path() / ("hoopfling-validate-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  setenv("HOOPFLING_DATA_DIR", scratch.c_str(), 1);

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
    searches.emplace_back(scene, settings, stored.Find(scene), LevelSearch::ElementOf(scene));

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
  shots += round("refining", [](LevelSearch& s) { return s.RefineShots(); },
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
  std::printf("%zu shots in %zu levels, %s\n", shots, reports.size(),
              ok ? "every level is winnable" : "SOME LEVELS FAIL");

  if (write) {
    for (const LevelSearch::Report& r : reports) stored.Put(r.ToShots());
    std::string path = Resources::AssetsDir() + "/" + LevelShots::kFile;
    if (!stored.Save(path)) return 1;
    std::printf("wrote %s\n", path.c_str());
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return ok ? 0 : 1;
}

}  // namespace hf
