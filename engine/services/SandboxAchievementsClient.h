// SandboxAchievementsClient: an achievements library that stays on this
// machine. Unlocks are kept in kUnlockFile in the data directory
// ({"unlocked":["ShowMeTheMoney",...]}, in order of first unlock) and survive
// a restart. A sign-in completes after `signInDelaySeconds` of real time; the
// next `failSignIns` attempts fail (the count goes down with each). The
// player stays signed in for the rest of the run once signed in.
//
// The overlay is headless state that a screen shows: which overlay is open
// and, for the achievements, one row per achievement of the catalogue (or of
// the unlocks, for identifiers the catalogue lacks). Opening an overlay while
// signed out logs a warning and opens nothing, like the real library.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/services/AchievementCatalog.h"
#include "engine/services/AchievementsClient.h"

namespace hf {

class SandboxClock;

class SandboxAchievementsClient : public AchievementsClient {
 public:
  static constexpr const char* kUnlockFile = "achievements-sandbox.json";

  enum class Overlay { None, Achievements, Leaderboards };
  struct Row {
    std::string id;
    std::string title;
    std::string description;
    bool unlocked = false;
  };

  explicit SandboxAchievementsClient(SandboxClock& clock);

  double signInDelaySeconds = 1.0;
  int failSignIns = 0;

  void Unlock(std::string_view achievementId) override;
  bool IsSignedIn() const override { return signedIn_; }
  void SignIn() override;
  uint64_t AddSignedInChanged(SignedInHandler handler) override;
  void RemoveSignedInChanged(uint64_t id) override;
  void ShowAchievements() override;
  void ShowLeaderboards() override;

  /// The catalogue the overlay lists; read from the configuration asset when not set.
  void SetCatalog(AchievementCatalog catalog) { catalog_ = std::move(catalog); }
  bool IsUnlocked(std::string_view achievementId) const;
  /// Identifiers unlocked so far, in order of first unlock.
  const std::vector<std::string>& Unlocked() const { return unlocked_; }
  /// How many unlock requests arrived (repeats included).
  int UnlockRequests() const { return unlockRequests_; }
  int SignInAttempts() const { return signInAttempts_; }

  Overlay overlay() const { return overlay_; }
  std::vector<Row> Rows() const;
  void CloseOverlay() { overlay_ = Overlay::None; }

 private:
  void Load();
  void Save() const;

  SandboxClock& clock_;
  AchievementCatalog catalog_;
  std::vector<std::string> unlocked_;
  CallbackList<bool> signedInChanged_;
  Overlay overlay_ = Overlay::None;
  bool signedIn_ = false;
  bool signingIn_ = false;
  int unlockRequests_ = 0;
  int signInAttempts_ = 0;
};

}  // namespace hf
