// BackendChecker: whether the phone could reach the internet at the last
// probe, and the scene objects that only make sense online (shown when
// online, hidden when offline). From its first frame it probes every 2 s of
// game time, the first probe 2 s after it starts: an HTTP GET of the page
// set as probeUrl (ServiceSettings: the asset as it was when the checker
// started, the environment's override as it is at the probe). A probe counts as connected when an
// answer arrived, whatever its status; the body is not read. Probes are not
// cancelled by the next tick; the last one to complete wins. The flag is
// process-wide, so a new scene's checker starts from the last result: when it
// starts, its objects are shown or hidden by that result at once.
#pragma once

#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/net/WebRequest.h"
#include "engine/services/ServiceSettings.h"
#include "game/core/PerRun.h"

namespace hf {

class BackendChecker : public Component {
 public:
  static constexpr double kPeriodSeconds = 2.0;

  static inline PerRun<bool> hasInternet{false};

  std::vector<Handle<GameObject>> backendObjects;

  void Start() override;

  /// Probes started by this checker.
  int ProbesStarted() const { return probes_; }

  static void Describe(TypeBuilder<BackendChecker>& t) {
    t.Field("backendObjects", &BackendChecker::backendObjects);
  }

 private:
  void Probe();
  void Apply(bool connected);

  int probes_ = 0;
  ServiceSettings asset_, settings_;  // settings_: the asset's with the environment's overrides
  WebRequest probe_;                  // kept, so a probe allocates nothing once it has room
};

}  // namespace hf
