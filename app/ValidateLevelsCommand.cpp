#include "app/ValidateLevelsCommand.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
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
    "  --jobs N       worker processes (default 6)\n"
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

/// Plays `shots` in `jobs` forked workers; the results come back in order.
/// Each worker takes the next unplayed shot as soon as it is free, so a few
/// long shots do not leave the others idle. The parent never plays a shot
/// itself, so each worker starts from the same clean process state.
std::vector<ShotResult> RunParallel(const std::vector<ShotOptions>& shots, int jobs) {
  std::vector<ShotResult> out(shots.size());
  if (shots.empty()) return out;
  jobs = std::max(1, std::min<int>(jobs, int(shots.size())));
  static_assert(std::atomic<size_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
                "shared between processes");
  static_assert(sizeof(SharedWork) % alignof(SharedResult) == 0);
  const size_t bytes = sizeof(SharedWork) + sizeof(SharedResult) * shots.size();
  void* page = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) {
    HF_LOG_ERROR("validate-levels: cannot map memory for the workers");
    return out;
  }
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
  for (pid_t pid : workers) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) early = true;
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
  int jobs = 6;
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
    searches.emplace_back(scene, settings, stored.Find(scene));

  // Each round plays the shots of every level in one parallel batch.
  auto round = [&](auto shotsOf, auto take) {
    std::vector<ShotOptions> all;
    std::vector<size_t> counts;
    for (LevelSearch& s : searches) {
      std::vector<ShotOptions> mine = shotsOf(s);
      counts.push_back(mine.size());
      all.insert(all.end(), mine.begin(), mine.end());
    }
    std::vector<ShotResult> results = RunParallel(all, jobs);
    size_t at = 0;
    for (size_t k = 0; k < searches.size(); ++k) {
      std::vector<ShotResult> mine(results.begin() + long(at),
                                   results.begin() + long(at + counts[k]));
      take(searches[k], mine);
      at += counts[k];
    }
    return all.size();
  };
  size_t shots = round([](LevelSearch& s) { return s.GridShots(); },
                       [](LevelSearch& s, const std::vector<ShotResult>& r) { s.TakeGrid(r); });
  shots += round([](LevelSearch& s) { return s.ProbeShots(); },
                 [](LevelSearch& s, const std::vector<ShotResult>& r) { s.TakeProbes(r); });

  std::vector<LevelSearch::Report> reports;
  for (LevelSearch& s : searches) {
    if (map) std::printf("%s", s.GridMap().c_str());
    reports.push_back(s.report());
  }
  std::printf("%s", LevelSearch::Table(reports).c_str());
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
