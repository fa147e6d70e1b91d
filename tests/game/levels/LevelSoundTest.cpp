// The sound of a shipped level during whole shots, heard by a recording
// sound device: the clips every sound player asks for come out of the level
// scene's own sound objects (launch, hits, the rim, the score and its voice
// line, the portal), and coins picked up on the way reach the player's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/ShotSimulator.h"
#include "game/level/LevelShots.h"
#include "game/player/Player.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf::test {
namespace {

/// A sound device that keeps the name of every clip it is asked to start.
class RecordingDevice : public AudioBackend {
 public:
  explicit RecordingDevice(std::shared_ptr<std::vector<std::string>> heard)
      : heard_(std::move(heard)) {}
  int Start(const AudioClip& clip, bool, float) override {
    heard_->push_back(clip.name());
    return next_++;
  }
  void Stop(int) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  void SetVolume(int, float) override {}

 private:
  std::shared_ptr<std::vector<std::string>> heard_;
  int next_ = 0;
};

class LevelSound : public DataFolderTest {
 protected:
  void SetUp() override {
    SettingsStore::Reopen();
    SettingsStore::Get().SetFloat("SFXVolume", 1);
  }
  /// The coins a new run of the game starts with (the shot's run saved them as it ended).
  static int32_t SavedCoins() {
    Engine run;
    return ServiceLocator::Locate<Player>().Coins().Value();
  }
  /// Plays the stored `star` drag of `scene`; the clips heard, in order.
  std::vector<std::string> Shot(const std::string& scene, int star, ShotResult* result = nullptr) {
    std::optional<LevelShots> stored = LevelShots::Load();
    const LevelShots::Level* level = stored ? stored->Find(scene) : nullptr;
    const LevelShots::Shot* shot = level ? level->ForStar(star) : nullptr;
    if (!shot) {
      ADD_FAILURE() << scene << " has no stored " << star << "-star drag";
      return {};
    }
    auto heard = std::make_shared<std::vector<std::string>>();
    ShotOptions o;
    o.scene = scene;
    o.drag = shot->drag;
    o.seconds = 8;
    o.prepare = [heard](Engine&) {
      AudioSystem::Get().UseBackend(std::make_unique<RecordingDevice>(heard));
    };
    ShotResult r = ShotSimulator::Run(o);
    EXPECT_EQ(r.result, "success") << scene << ": " << r.ToJson();
    if (result) *result = r;
    return *heard;
  }
  static bool Heard(const std::vector<std::string>& heard, const std::string& prefix) {
    return std::any_of(heard.begin(), heard.end(),
                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }
  static std::string Joined(const std::vector<std::string>& heard) {
    std::string s;
    for (const std::string& c : heard) s += c + " ";
    return s;
  }
};

TEST_F(LevelSound, AShotIsHeardFromLaunchToScore) {
  struct Case {
    const char* scene;
    int star;
    std::vector<const char*> clips;  // each heard at least once
  };
  const Case cases[] = {
      {"Challenge04", 3, {"launch", "bounce", "ring", "hit_", "score_3", "vo_perfect"}},
      {"Challenge07", 3, {"launch", "portal_in", "portal_out", "hit_", "score_3"}},
      {"Challenge01", 1, {"launch", "score_1", "vo_nice"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> heard = Shot(c.scene, c.star);
    for (const char* clip : c.clips)
      EXPECT_TRUE(Heard(heard, clip))
          << c.scene << " never played " << clip << "; heard: " << Joined(heard);
  }
}

TEST_F(LevelSound, CoinsPickedUpInAShotReachThePlayerAndItsSave) {
  struct Case {
    const char* scene;
    int coins;   // picked up by the stored 3-star shot
    int earned;  // coins they pay
  };
  const Case cases[] = {{"CoinDemo", 3, 300}, {"Challenge01", 2, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const int32_t before = SavedCoins();
    std::vector<std::string> heard = Shot(c.scene, 3);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "coin"), c.coins) << Joined(heard);
    // What the menu's counter and the endless continue read after a restart.
    EXPECT_EQ(SavedCoins(), before + c.earned);
  }
}

}  // namespace
}  // namespace hf::test
