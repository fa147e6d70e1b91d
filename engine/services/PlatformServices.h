// PlatformServices: the outside services the game talks to, one client of
// each kind per Engine. Each getter returns the installed client, or makes
// the sandbox backend on first use, so the game runs the same code paths with
// or without a real library; a build with a real client installs it with
// Install before the game first asks. A replaced client is kept alive until
// the engine ends, so work it scheduled never runs on freed memory.
//
// Sandbox completions run on the main thread, on the reactive layer's
// real-time timers (SandboxClock). Sandboxes are reached for
// testing and for their screens with Sandbox<T>() (null when a real client
// is installed).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/services/AchievementsClient.h"
#include "engine/services/AdsMediationClient.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/GamesPlatformClient.h"
#include "engine/services/SandboxClock.h"
#include "engine/services/SocialClient.h"
#include "engine/services/StoreClient.h"

namespace hf {

class PlatformServices : public EngineSystem {
 public:
  PlatformServices();
  ~PlatformServices() override;

  /// The current engine's services.
  static PlatformServices& Get() { return Engine::Get().GetOrCreateSystem<PlatformServices>(); }

  AnalyticsClient& analytics();
  AchievementsClient& achievements();
  GamesPlatformClient& gamesPlatform();
  SocialClient& social();
  AdsMediationClient& ads();
  StoreClient& store();

  void Install(std::unique_ptr<AnalyticsClient> client);
  void Install(std::unique_ptr<AchievementsClient> client);
  void Install(std::unique_ptr<GamesPlatformClient> client);
  void Install(std::unique_ptr<SocialClient> client);
  void Install(std::unique_ptr<AdsMediationClient> client);
  void Install(std::unique_ptr<StoreClient> client);

  /// The sandbox backend of type T when it is the installed client (made on demand), else null.
  template <class T>
  T* Sandbox();

  SandboxClock& clock() { return clock_; }

 private:
  template <class Interface, class Sandbox>
  Interface& Ensure(std::unique_ptr<Interface>& slot);
  template <class Interface>
  void Replace(std::unique_ptr<Interface>& slot, std::unique_ptr<Interface> client);

  SandboxClock clock_;  // first member: outlives every client that scheduled work on it
  std::vector<std::shared_ptr<void>> retired_;
  std::unique_ptr<AnalyticsClient> analytics_;
  std::unique_ptr<AchievementsClient> achievements_;
  std::unique_ptr<GamesPlatformClient> gamesPlatform_;
  std::unique_ptr<SocialClient> social_;
  std::unique_ptr<AdsMediationClient> ads_;
  std::unique_ptr<StoreClient> store_;
};

}  // namespace hf

#include "engine/services/SandboxAchievementsClient.h"
#include "engine/services/SandboxAdsMediationClient.h"
#include "engine/services/SandboxAnalyticsClient.h"
#include "engine/services/SandboxGamesPlatformClient.h"
#include "engine/services/SandboxSocialClient.h"
#include "engine/services/SandboxStoreClient.h"

namespace hf {

template <class T>
T* PlatformServices::Sandbox() {
  if constexpr (std::is_base_of_v<AnalyticsClient, T>) return dynamic_cast<T*>(&analytics());
  if constexpr (std::is_base_of_v<AchievementsClient, T>) return dynamic_cast<T*>(&achievements());
  if constexpr (std::is_base_of_v<GamesPlatformClient, T>)
    return dynamic_cast<T*>(&gamesPlatform());
  if constexpr (std::is_base_of_v<SocialClient, T>) return dynamic_cast<T*>(&social());
  if constexpr (std::is_base_of_v<AdsMediationClient, T>) return dynamic_cast<T*>(&ads());
  if constexpr (std::is_base_of_v<StoreClient, T>) return dynamic_cast<T*>(&store());
}

}  // namespace hf
