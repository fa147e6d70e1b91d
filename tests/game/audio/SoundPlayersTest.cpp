// The sound players' rules: skipping, the hit cooldown, the portal sequence,
// muting after success, the opening and the music across scenes.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/rx/MessageBroker.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/UIAudioManager.h"
#include "game/endless/Endless.h"
#include "game/level/Challenge.h"
#include "game/ui/UISuccess.h"
#include "tests/game/support/GameWorld.h"

namespace hf::test {

using Status = SoundEffects::Status;

// Runs the sound components in a simulated game world and reads the result off the audio sources.
// The fixture connects a SoundEffects to one source for the level and one for the character, with
// silent clips of known length. Its tests request sounds or publish a message, let time pass
// through world->runner where it matters, and check the two channels. The music test does without
// the fixture: it builds a world of its own for each volume and then changes the active scene.
class SoundTest : public DataFolderTest {
 protected:
  void SetUp() override {
    world = std::make_unique<GameWorld>("level/fixtures");
    // Stored before the SoundEffects exists, so that it starts with this volume; the cooldown test
    // expects the level source at 0.5.
    SettingsStore::Get().SetFloat("SFXVolume", 0.5f);
    GameObject* object = GameObject::Create("Sound");
    // The object stays inactive while its sources and clips are filled in and is switched on last,
    // so the component becomes active with everything in place.
    object->SetActive(false);
    level = GameObject::Create("Level")->AddComponent<AudioSource>();
    character = GameObject::Create("Character")->AddComponent<AudioSource>();
    sfx = object->AddComponent<SoundEffects>();
    sfx->_audioLevel = level;
    sfx->_audioCharacter = character;
    sfx->hitSFX = {Clip("hit_a", 0.1f), Clip("hit_b", 0.1f)};
    sfx->bounceSFX = Clip("bounce", 0.4f);
    sfx->windSFX = Clip("wind", 0.4f);
    sfx->portalInSFX = Clip("portal_in", 0.3f);
    sfx->portalOutSFX = Clip("portal_out", 0.3f);
    object->SetActive(true);
  }
  void TearDown() override { world.reset(); }
  static std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    return AudioClip::Silent(name, seconds);
  }
  // An empty string stands for silence, whether the source has stopped or has no clip, so tests
  // can compare names without checking pointers.
  static std::string Playing(AudioSource* s) {
    return s->isPlaying() && s->playingClip() ? s->playingClip()->name() : "";
  }

  std::unique_ptr<GameWorld> world;
  AudioSource* level = nullptr;
  AudioSource* character = nullptr;
  SoundEffects* sfx = nullptr;
};

TEST_F(SoundTest, HitsWaitForTheCooldown) {
  EXPECT_FLOAT_EQ(level->volume, 0.5f);
  sfx->playSFX(Status::hit);
  EXPECT_NE(Playing(character), "");
  // The hit clips last 0.1 s, so after 0.3 s the channel is silent and only the cooldown can hold
  // back the next hit.
  world->runner.RunSeconds(0.3);
  EXPECT_EQ(Playing(character), "");
  sfx->playSFX(Status::hit);  // 0.3 s after the first: still cooling down
  EXPECT_EQ(Playing(character), "");
  world->runner.RunSeconds(0.3);
  sfx->playSFX(Status::hit);  // 0.6 s after the first, channel silent: plays
  EXPECT_NE(Playing(character), "");
}

TEST_F(SoundTest, HitIsDroppedWhenAFailedChallengeMeetsALiveEndlessShot) {
  ServiceLocator::Locate<Challenge>().isFailed = true;
  ServiceLocator::Locate<Endless>().FailOnLand = true;
  sfx->playSFX(Status::hit);
  EXPECT_EQ(Playing(character), "");
  // The dropped hit leaves canHit set, so it does not start a cooldown.
  EXPECT_TRUE(sfx->canHit);
}

TEST_F(SoundTest, LevelChannelBounceInterruptsOthersWait) {
  sfx->playSFX(Status::wind);
  sfx->playSFX(Status::bounce);
  EXPECT_EQ(Playing(level), "bounce");
  // No time passes in this test, so the 0.4 s bounce is still playing when the second wind is
  // asked for, and it keeps the channel.
  sfx->playSFX(Status::wind);
  EXPECT_EQ(Playing(level), "bounce");
  sfx->playSFXCode(42);  // not a status
  EXPECT_EQ(Playing(level), "bounce");
}

TEST_F(SoundTest, PortalPlaysInThenOut) {
  sfx->playSFX(Status::portal);
  EXPECT_EQ(Playing(level), "portal_in");
  world->runner.RunSeconds(0.2);
  EXPECT_EQ(Playing(level), "portal_in");
  // 0.2 + 0.15 = 0.35 s, just past the 0.3 s of portal_in, so the second clip has taken over.
  world->runner.RunSeconds(0.15);
  EXPECT_EQ(Playing(level), "portal_out");
}

TEST_F(SoundTest, SuccessMutesBothChannels) {
  MessageBroker::Default().Publish(UISuccess::Event::OpenSuccess{});
  EXPECT_TRUE(level->mute);
  EXPECT_TRUE(character->mute);
}

TEST(MusicTest, OpeningMenuAndGameMusicFollowTheActiveScene) {
  for (float bgm : {0.0f, 0.8f}) {
    SCOPED_TRACE(bgm);
    test::TempFolder folder;
    test::ScopedEnv env{"HOOPFLING_DATA_DIR", folder.Path().c_str()};
    GameWorld world("level/fixtures");
    // Reopened once the variable names this pass's new folder, so that settings stored by earlier
    // tests do not leak in.
    SettingsStore::Reopen();
    if (bgm > 0) SettingsStore::Get().SetFloat("BGMVolume", bgm);
    auto& scenes = world.engine.scenes();
    scenes.SetActiveScene(scenes.CreateScene("Launcher"));
    GameObject* object = GameObject::Create("Music");
    object->AddComponent<AudioSource>();
    auto* music = GameObject::Create("BGM")->AddComponent<AudioSource>();
    auto* player = object->AddComponent<UIAudioManager>();
    player->_BGM = music;
    player->openingVO = AudioClip::Silent("vo_opening", 0.5f);
    player->introBGM = AudioClip::Silent("intro_bgm", 10);
    player->gameBGM = AudioClip::Silent("game_bgm", 10);
    world.runner.Step();
    // A first start has no stored volume: no voice-over, the menu music at once.
    EXPECT_EQ(player->atOpening, bgm > 0);
    // 0.6 s outlasts the 0.5 s voice-over, so from here both passes expect the same state.
    world.runner.RunSeconds(0.6);
    EXPECT_FALSE(player->atOpening);
    EXPECT_TRUE(player->isAtMenu);
    EXPECT_EQ(music->playingClip()->name(), "intro_bgm");

    scenes.SetActiveScene(scenes.CreateScene("Level1"));
    world.runner.Step();
    EXPECT_TRUE(player->IsInGame);
    EXPECT_EQ(music->playingClip()->name(), "game_bgm");

    player->IsInGame = false;  // the level settings' way back to the menus
    scenes.SetActiveScene(scenes.GetSceneByName("Launcher"));
    world.runner.Step();
    EXPECT_EQ(music->playingClip()->name(), "intro_bgm");
  }
}

}  // namespace hf::test
