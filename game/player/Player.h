// Player: the single record of the player's progress (coins, equipped and
// owned skins and trails, best endless score, completed challenges, powerup
// stock, remove-advertisements flag, tutorials seen). A service: created by
// ServiceLocator::Locate<Player>() on first request, initialised at once, kept
// for the whole run.
//
// Start-up (Initialize): the save file "PlayerSave" in the data folder is read
// (a first start grants the catalogue's free items); then every change of
// coins, equipped skin and trail, endless score and remove-ads requests a save
// (the first delivery of each does too, so the record saves at every start).
// CompleteChallenge, Give, GiveSkin and GiveTrail request a save; Spend,
// SetTutorialSeen and EndlessShot do not (their change goes with the next save
// or with FlushPendingSave).
//
// The file: compact JSON, exactly these members in this order: coins, skinID,
// trailID, endlessScore, endlessShot, hasRemoveAds (each {"value":v}),
// serializedChallenges, skins, trails, ownedPowerups, tutorialsSeen. Missing
// members keep their construction value, unknown ones are ignored. How the file
// is kept safe on disk (atomic replace, backup, corrupt files moved aside,
// one write at a time with a follow-up) is PlayerSaveFile's contract.
//
// FlushPendingSave(): the window loop calls it when the window loses focus and
// the game calls it on quit (hf::game::OnApplicationQuit): a save that is still
// owed is written before it returns. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "game/core/IInitializableService.h"
#include "game/core/PowerupType.h"
#include "game/player/PlayerEvent.h"
#include "game/player/PlayerSaveFile.h"

namespace hf {

class IItem;
class Skin;
class Trail;
class SkinConfig;
class TrailConfig;

class Player : public IInitializableService {
 public:
  static constexpr const char* SAVE_FILE = "PlayerSave";

  /// The best result on one challenge level. starsAcquired only grows.
  class CompletedChallenge {
   public:
    CompletedChallenge() = default;
    CompletedChallenge(int32_t level, int32_t stars) : levelIndex(level), starsAcquired(stars) {}
    int32_t LevelIndex() const { return levelIndex; }
    int32_t StarsAcquired() const { return starsAcquired; }
    /// `star` counts from 0: star 0 is "at least one star", star 2 "all three".
    bool IsStarAcquired(int32_t star) const { return star < starsAcquired; }
    void AcquireStar(int32_t star) {
      if (star >= starsAcquired) starsAcquired = star;
    }
    bool operator==(const CompletedChallenge&) const = default;

    int32_t levelIndex = 0;
    int32_t starsAcquired = 0;
  };

  /// How many of one powerup the player holds; never below 0.
  class OwnedPowerup {
   public:
    PowerupType powerupType = PowerupType::Trajectory;
    int32_t count = 0;
    bool operator==(const OwnedPowerup&) const = default;
  };

  using Event = PlayerEvent;

  Player();
  ~Player() override;

  void Initialize() override;

  // Observable values. Setting one to its current value notifies nobody (and saves nothing).
  ReactiveProperty<int32_t>& Coins() { return coins; }
  ReactiveProperty<int32_t>& EquippedSkinID() { return skinID; }
  ReactiveProperty<int32_t>& EquippedTrailID() { return trailID; }
  ReactiveProperty<int32_t>& EndlessScore() { return endlessScore; }
  ReactiveProperty<bool>& EndlessShot() { return endlessShot; }
  ReactiveProperty<bool>& HasRemoveAds() { return hasRemoveAds; }
  /// The catalogue item of the equipped ID, or null when no item has that ID.
  const ReactiveProperty<const Skin*>& EquippedSkin() const { return equippedSkin_; }
  const ReactiveProperty<const Trail*>& EquippedTrail() const { return equippedTrail_; }
  /// One notice per CompleteChallenge call, whether or not the stars rose.
  Observable<CompletedChallenge> OnChallengeCompleted() const;
  /// The live list of completed challenges, one entry per level index.
  const ReactiveCollection<CompletedChallenge>& CompletedChallenges() const {
    return completedChallenges_;
  }

  bool IsAutoSaveEnabled() const { return isAutoSaveEnabled_; }
  void SetAutoSaveEnabled(bool enabled) { isAutoSaveEnabled_ = enabled; }

  // Challenges.
  int32_t CalculateTotalStarsAcquired() const;
  bool IsStarAcquired(int32_t levelIndex, int32_t star) const;
  void CompleteChallenge(int32_t levelIndex, int32_t star);
  bool CanStartChallenge(int32_t levelIndex) const;
  /// Highest completed level index + 1 (0 with none). Sorts the list by level
  /// index, which is also the order the next save writes.
  int32_t NextChallengeIndex();
  /// First level (in list order) below LevelConfig's StarsPerLevel; 0 with no
  /// entries, -1 when all have every star.
  int32_t IncompleteStarsChallengeIndex() const;

  // Powerups.
  bool IsOwned(PowerupType type) const;
  void Give(PowerupType type);
  void Spend(PowerupType type);
  int32_t GetOwnedCount(PowerupType type) const;

  // Items.
  bool IsSkinOwned(int32_t id) const;
  bool IsTrailOwned(int32_t id) const;
  void GiveSkin(int32_t id);
  void GiveTrail(int32_t id);
  /// Skins and trails by their own ID; anything else (a bundle, null) is never owned.
  bool IsOwned(const IItem* item) const;
  /// Gives a skin or a trail; anything else does nothing.
  void Give(const IItem* item);
  /// First-start grants: every skin, then every trail, with price 0 or less
  /// and not reward-exclusive, in catalogue order.
  void LoadDefaults();

  // Tutorials.
  void SetTutorialSeen(int32_t id);
  bool IsTutorialSeen(int32_t id) const;

  /// A save that ignores the auto-save switch.
  void ForceSave();
  /// Writes a save still owed before returning (quit, focus loss): a follow-up
  /// waiting for a running write, and, with auto-save on, any change not yet
  /// written. With auto-save off only requested (forced) saves are written.
  void FlushPendingSave();

  /// The text a save would write now (compact JSON of the persistent members).
  std::string ToJson();
  /// The same text, written over `text` (whose buffer is reused).
  void WriteJson(std::string& text);
  const PlayerSaveFile& SaveFile() const { return *saveFile_; }

 private:
  void Load();
  bool ApplyFile(const nlohmann::ordered_json& json);
  void Save(bool force);
  OwnedPowerup* FindPowerup(PowerupType type);
  const OwnedPowerup* FindPowerup(PowerupType type) const;

  // Persistent members, in file order.
  ReactiveProperty<int32_t> coins{0};
  ReactiveProperty<int32_t> skinID{0};
  ReactiveProperty<int32_t> trailID{0};
  ReactiveProperty<int32_t> endlessScore{0};
  ReactiveProperty<bool> endlessShot{false};
  ReactiveProperty<bool> hasRemoveAds{false};
  std::vector<CompletedChallenge> serializedChallenges;
  std::vector<int32_t> skins;
  std::vector<int32_t> trails;
  std::vector<OwnedPowerup> ownedPowerups;
  std::vector<int32_t> tutorialsSeen;

  // Run-time members.
  ReactiveCollection<CompletedChallenge> completedChallenges_;
  std::unique_ptr<PlayerSaveFile> saveFile_;
  bool isAutoSaveEnabled_ = true;
  Subject<CompletedChallenge> challengeCompleted_;
  const SkinConfig* skinConfig_ = nullptr;
  const TrailConfig* trailConfig_ = nullptr;
  ReactiveProperty<const Skin*> equippedSkin_{nullptr};
  ReactiveProperty<const Trail*> equippedTrail_{nullptr};
  std::vector<Disposable> subscriptions_;
};

void to_json(nlohmann::ordered_json& j, const Player::CompletedChallenge& c);
void to_json(nlohmann::ordered_json& j, const Player::OwnedPowerup& p);

}  // namespace hf
