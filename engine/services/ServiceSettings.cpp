#include "engine/services/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/assets/Resources.h"

namespace hf {

HF_TYPE(ServiceSettings);

namespace {
void Override(std::string& field, const char* variable) {
  if (const char* value = std::getenv(variable); value && *value) field = value;
}
}  // namespace

ServiceSettings ServiceSettings::Current() {
  ServiceSettings settings;
  if (Resources::Exists("config/ServiceSettings.json"))
    if (auto asset = Resources::LoadConfig<ServiceSettings>()) settings = *asset;
  Override(settings.probeUrl, "HOOPFLING_PROBE_URL");
  Override(settings.timeUrl, "HOOPFLING_TIME_URL");
  Override(settings.mediationKey, "HOOPFLING_MEDIATION_KEY");
  return settings;
}

bool ServiceSettings::IsWellFormedMediationKey(const std::string& key) {
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-';
         });
}

}  // namespace hf
