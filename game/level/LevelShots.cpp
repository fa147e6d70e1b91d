/*
 * Converts the list of winning drags between JSON and memory and looks entries up by scene and
 * star. Load reads the file and leaves the checking to FromJson, which drops bad entries one at a
 * time. Put changes the list in memory only; Save writes it out through ToJson.
 */
#include "game/level/LevelShots.h"

#include <cmath>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"

namespace hf {

const LevelShots::Shot* LevelShots::Level::ForStar(int32_t star) const {
  for (const Shot& s : shots)
    if (s.star == star) return &s;
  return nullptr;
}

const LevelShots::Level* LevelShots::Find(const std::string& scene) const {
  for (const Level& l : levels)
    if (l.scene == scene) return &l;
  return nullptr;
}

void LevelShots::Put(Level level) {
  for (Level& l : levels)
    if (l.scene == level.scene) {
      // Replaced in place, which keeps the file order steady from one write to the next.
      l = std::move(level);
      return;
    }
  levels.push_back(std::move(level));
}

std::optional<LevelShots> LevelShots::Load() {
  if (!Resources::Exists(kFile)) return std::nullopt;
  auto json = Resources::ReadJson(kFile);
  if (!json) return std::nullopt;
  return FromJson(*json);
}

LevelShots LevelShots::FromJson(const Json& json) {
  LevelShots out;
  // A file of the wrong shape gives an empty list, so Load returns a value here and not nullopt.
  HF_FAIL_IF_V(!json.is_object() || !json.contains("levels") || !json["levels"].is_array(), out,
               "{}: needs a list \"levels\"", kFile);
  for (const Json& l : json["levels"]) {
    if (!l.is_object() || !l.contains("scene") || !l["scene"].is_string()) {
      HF_LOG_ERROR("{}: a level entry without a scene name is skipped", kFile);
      continue;
    }
    Level level;
    level.scene = l["scene"].get<std::string>();
    if (l.contains("shots") && l["shots"].is_array())
      for (const Json& s : l["shots"]) {
        // The order matters: each test makes the next one valid, such as checking for two elements
        // before reading them.
        bool good = s.is_object() && s.contains("star") && s["star"].is_number_integer() &&
                    s.contains("drag") && s["drag"].is_array() && s["drag"].size() == 2 &&
                    s["drag"][0].is_number() && s["drag"][1].is_number();
        if (!good) {
          HF_LOG_ERROR("{}: {}: a shot needs \"star\" and \"drag\": [dx, dy]", kFile, level.scene);
          continue;
        }
        Shot shot;
        shot.star = s["star"].get<int32_t>();
        shot.drag = {s["drag"][0].get<float>(), s["drag"][1].get<float>()};
        // A tolerance that is not a number is ignored and stays 0, whereas a bad tap below drops
        // the whole shot.
        if (s.contains("tolerance") && s["tolerance"].is_number())
          shot.tolerance = s["tolerance"].get<float>();
        if (s.contains("tap")) {
          const Json& tap = s["tap"];
          // Checked as 64 bits before narrowing; otherwise 4294967336 would wrap to 40 and pass as
          // a valid tap.
          if (!tap.is_number_integer() || tap.get<int64_t>() < 0 || tap.get<int64_t>() > kMaxTap) {
            HF_LOG_ERROR("{}: {}: a shot's \"tap\" takes physics steps from 0 to {}; shot skipped",
                         kFile, level.scene, kMaxTap);
            continue;
          }
          shot.tap = int32_t(tap.get<int64_t>());
        }
        level.shots.push_back(shot);
      }
    // A level is kept even when none of its shots could be read.
    out.levels.push_back(std::move(level));
  }
  return out;
}

Json LevelShots::ToJson() const {
  Json list = Json::array();
  for (const Level& l : levels) {
    Json shots = Json::array();
    for (const Shot& s : l.shots) {
      Json shot = {{"star", s.star},
                   {"drag", {std::round(s.drag.x * 100) / 100, std::round(s.drag.y * 100) / 100}},
                   {"tolerance", s.tolerance}};
      if (s.tap) shot["tap"] = *s.tap;
      shots.push_back(std::move(shot));
    }
    list.push_back({{"scene", l.scene}, {"shots", shots}});
  }
  return {{"levels", list}};
}

bool LevelShots::Save(const std::string& path) const {
  std::ofstream f(path, std::ios::trunc);
  if (f) f << ToJson().dump(1) << "\n";
  // A failed open also leaves the stream false, so this one test covers both opening and writing.
  HF_FAIL_IF_V(!f, false, "Cannot write {}", path);
  return true;
}

}  // namespace hf
