/*
 * Hands out one client for each outside service, creating a sandbox when a getter finds its slot
 * empty. The getters go through Ensure and the Install overloads through Replace, so all six
 * services follow the same two rules. Sandboxes are built on clock_, which has to outlive them.
 */
#include "engine/services/PlatformServices.h"

namespace hf {

PlatformServices::PlatformServices() = default;

PlatformServices::~PlatformServices() {
  // Clients go first (they may cancel their work on the clock), then the retired ones.
  store_.reset();
  ads_.reset();
  social_.reset();
  gamesPlatform_.reset();
  achievements_.reset();
  analytics_.reset();
  retired_.clear();
}

template <class Interface, class SandboxType>
Interface& PlatformServices::Ensure(std::unique_ptr<Interface>& slot) {
  if (!slot) slot = std::make_unique<SandboxType>(clock_);
  return *slot;
}

template <class Interface>
void PlatformServices::Replace(std::unique_ptr<Interface>& slot,
                               std::unique_ptr<Interface> client) {
  // Erasing the type lets one vector hold clients of different interfaces; each shared_ptr still
  // keeps the deleter for its own Interface. An empty slot retires nothing, as when Install comes
  // before the first getter call.
  if (slot) retired_.push_back(std::shared_ptr<Interface>(std::move(slot)));
  // A null client leaves the slot empty, so the next getter call makes a sandbox. References
  // handed out earlier still point at the retired client.
  slot = std::move(client);
}

AnalyticsClient& PlatformServices::analytics() {
  return Ensure<AnalyticsClient, SandboxAnalyticsClient>(analytics_);
}
AchievementsClient& PlatformServices::achievements() {
  return Ensure<AchievementsClient, SandboxAchievementsClient>(achievements_);
}
GamesPlatformClient& PlatformServices::gamesPlatform() {
  return Ensure<GamesPlatformClient, SandboxGamesPlatformClient>(gamesPlatform_);
}
SocialClient& PlatformServices::social() {
  return Ensure<SocialClient, SandboxSocialClient>(social_);
}
AdsMediationClient& PlatformServices::ads() {
  return Ensure<AdsMediationClient, SandboxAdsMediationClient>(ads_);
}
StoreClient& PlatformServices::store() {
  return Ensure<StoreClient, SandboxStoreClient>(store_);
}

void PlatformServices::Install(std::unique_ptr<AnalyticsClient> c) {
  Replace(analytics_, std::move(c));
}
void PlatformServices::Install(std::unique_ptr<AchievementsClient> c) {
  Replace(achievements_, std::move(c));
}
void PlatformServices::Install(std::unique_ptr<GamesPlatformClient> c) {
  Replace(gamesPlatform_, std::move(c));
}
void PlatformServices::Install(std::unique_ptr<SocialClient> c) {
  Replace(social_, std::move(c));
}
void PlatformServices::Install(std::unique_ptr<AdsMediationClient> c) {
  Replace(ads_, std::move(c));
}
void PlatformServices::Install(std::unique_ptr<StoreClient> c) {
  Replace(store_, std::move(c));
}

}  // namespace hf
