/*
 * Keeps unlocked achievements in memory and in a JSON file, and plays out sign-ins on the sandbox
 * clock. The constructor reads the catalogue and the saved unlocks; after that each new unlock
 * rewrites the whole list. Rows joins catalogue and unlocks for the overlay, while the sign-in
 * state lives only in memory and has no bearing on unlocking.
 */
#include "engine/services/SandboxAchievementsClient.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/services/SandboxClock.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SetAside.h"

namespace hf {

SandboxAchievementsClient::SandboxAchievementsClient(SandboxClock& clock) : clock_(clock) {
  if (Resources::Exists("config/AchievementCatalog.json"))
    if (auto asset = Resources::LoadConfig<AchievementCatalog>()) catalog_ = *asset;
  Load();
}

void SandboxAchievementsClient::Unlock(std::string_view achievementId) {
  ++unlockRequests_;
  if (achievementId.empty() || IsUnlocked(achievementId)) return;
  unlocked_.emplace_back(achievementId);
  Save();
}

bool SandboxAchievementsClient::IsUnlocked(std::string_view achievementId) const {
  return std::find(unlocked_.begin(), unlocked_.end(), achievementId) != unlocked_.end();
}

void SandboxAchievementsClient::SignIn() {
  ++signInAttempts_;
  if (signingIn_) return;  // one attempt at a time; its outcome reaches every handler
  signingIn_ = true;
  clock_.After(signInDelaySeconds, [this] {
    signingIn_ = false;
    // failSignIns is read when the delay ends, not when the attempt starts. With 2, the first two
    // attempts report false and bring it to 0, and the third reports true.
    bool success = failSignIns <= 0;
    if (!success) --failSignIns;
    // Success sticks: a later failed attempt still tells the handlers false, but IsSignedIn stays
    // true.
    signedIn_ = signedIn_ || success;
    signedInChanged_.Invoke(success);
  });
}

uint64_t SandboxAchievementsClient::AddSignedInChanged(SignedInHandler handler) {
  return signedInChanged_.Add(std::move(handler));
}

void SandboxAchievementsClient::RemoveSignedInChanged(uint64_t id) {
  signedInChanged_.Remove(id);
}

void SandboxAchievementsClient::ShowAchievements() {
  HF_WARN_IF(!signedIn_, "achievements: cannot show the achievements, the player is not signed in");
  overlay_ = Overlay::Achievements;
}

void SandboxAchievementsClient::ShowLeaderboards() {
  HF_WARN_IF(!signedIn_, "achievements: cannot show the leaderboards, the player is not signed in");
  overlay_ = Overlay::Leaderboards;
}

std::vector<SandboxAchievementsClient::Row> SandboxAchievementsClient::Rows() const {
  std::vector<Row> rows;
  for (const auto& a : catalog_.achievements)
    rows.push_back({a.id, a.title, a.description, IsUnlocked(a.id)});
  // Unlocks the catalogue lacks come last, with the identifier as title. Catalogue A, B and
  // unlocks B, X give A locked, B unlocked, X unlocked.
  for (const auto& id : unlocked_) {
    bool listed = std::any_of(catalog_.achievements.begin(), catalog_.achievements.end(),
                              [&](const AchievementDefinition& a) { return a.id == id; });
    if (!listed) rows.push_back({id, id, {}, true});
  }
  return rows;
}

void SandboxAchievementsClient::Load() {
  auto path = DataDirectory::PathOf(kUnlockFile);
  auto text = ReadFile(path);
  if (!text) return;
  // With exceptions turned off, malformed text yields a discarded value, which the next line tests
  // before looking inside.
  Json json = Json::parse(*text, nullptr, false);
  bool intact = !json.is_discarded() && json.contains("unlocked") && json["unlocked"].is_array();
  if (intact)
    for (const auto& id : json["unlocked"]) {
      // A bad entry marks the file as damaged but reading goes on: ["A", 5, "A"] keeps one A. A
      // repeat alone does not count as damage.
      if (!id.is_string())
        intact = false;
      else if (!IsUnlocked(id.get<std::string>()))
        unlocked_.push_back(id);
    }
  if (intact) return;
  // Kept aside, or the next unlock would write over what the file held.
  auto aside = SetFileAside(path);
  HF_LOG_ERROR(
      "achievements sandbox: {} is not a list of unlocked names; {}, starting with the "
      "{} that could be read",
      path.string(),
      aside ? "kept as " + aside->filename().string() : "it could not be moved aside",
      unlocked_.size());
}

void SandboxAchievementsClient::Save() const {
  Json json{{"unlocked", unlocked_}};
  WriteFileAtomically(DataDirectory::PathOf(kUnlockFile), json.dump());
}

}  // namespace hf
