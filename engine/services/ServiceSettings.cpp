/*
 * Builds the settings in two layers: the asset's values, or the struct's defaults without it, then
 * the environment's on top.
 */
#include "engine/services/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/assets/Resources.h"

namespace hf {

HF_TYPE(ServiceSettings);

namespace {
void Override(std::string& field, const char* variable) {
  // A variable set to nothing counts as unset, so the environment can replace a value but not
  // blank it.
  if (const char* value = std::getenv(variable); value && *value) field = value;
}
}  // namespace

ServiceSettings ServiceSettings::Current() {
  ServiceSettings settings = FromAsset();
  settings.ApplyEnvironment();
  return settings;
}

ServiceSettings ServiceSettings::FromAsset() {
  ServiceSettings settings;
  if (Resources::Exists("config/ServiceSettings.json"))
    if (auto asset = Resources::LoadConfig<ServiceSettings>()) settings = *asset;
  return settings;
}

void ServiceSettings::ApplyEnvironment() {
  Override(probeUrl, "HOOPFLING_PROBE_URL");
  Override(timeUrl, "HOOPFLING_TIME_URL");
  Override(mediationKey, "HOOPFLING_MEDIATION_KEY");
}

bool ServiceSettings::IsWellFormedMediationKey(const std::string& key) {
  // The parameter is unsigned because std::isalnum is undefined for negative values, which a plain
  // char can hold.
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-';
         });
}

}  // namespace hf
