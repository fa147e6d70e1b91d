// Settings of the online services that a real build sets for its own
// accounts and that must never be written into source or into the log.
//
// Each comes from the configuration asset assets/config/ServiceSettings.json
// and can be overridden by an environment variable (tests and tools point the
// addresses at a loopback server this way):
//   probeUrl       HOOPFLING_PROBE_URL       page fetched by the connectivity check
//   timeUrl        HOOPFLING_TIME_URL        server whose Date header gives the time
//   mediationKey   HOOPFLING_MEDIATION_KEY   the advertisement mediation key (secret)
// Placement identifiers of the advertisements are account settings too, but
// not secret; they live in the asset only.
//
// Read on every call (the asset itself is cached by Resources), so a test
// that changes a variable is seen at once. A caller that asks often (the
// connectivity check, every two seconds) keeps FromAsset() and lays the
// environment over a kept copy each time, which reads no file and, once the
// copy's fields have room, allocates nothing. Main thread only.
#pragma once

#include <string>

#include "engine/assets/TypeRegistry.h"

namespace hf {

struct ServiceSettings {
  std::string probeUrl = "http://connectivitycheck.gstatic.com/generate_204";
  std::string timeUrl = "http://www.google.com/";
  std::string mediationKey;
  std::string interstitialPlacement;
  std::string bannerPlacement;
  std::string rewardedPlacement;

  /// The asset's values with the environment's overrides laid over them.
  static ServiceSettings Current();
  /// The asset's values alone (or the defaults without the asset).
  static ServiceSettings FromAsset();
  /// Lays the environment's overrides over these values.
  void ApplyEnvironment();

  /// A key shaped like the mediation library's keys: 86 letters, digits or hyphens.
  static bool IsWellFormedMediationKey(const std::string& key);

  static void Describe(TypeBuilder<ServiceSettings>& t) {
    t.Field("probeUrl", &ServiceSettings::probeUrl)
        .Field("timeUrl", &ServiceSettings::timeUrl)
        .Field("mediationKey", &ServiceSettings::mediationKey)
        .Field("interstitialPlacement", &ServiceSettings::interstitialPlacement)
        .Field("bannerPlacement", &ServiceSettings::bannerPlacement)
        .Field("rewardedPlacement", &ServiceSettings::rewardedPlacement);
  }
};

}  // namespace hf
