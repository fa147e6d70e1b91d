#include "game/services/BackendChecker.h"

#include <chrono>

#include "engine/net/WebClient.h"
#include "engine/rx/Observable.h"
#include "engine/services/ServiceSettings.h"

namespace hf {

HF_COMPONENT(BackendChecker);


void BackendChecker::Start() {
  // Until the first probe answers, the objects follow the last known state, so a
  // scene opened offline never offers what needs the internet for two seconds.
  for (auto& object : backendObjects)
    if (object) object->SetActive(*hasInternet);
  // The asset is read once; the environment is looked at for every probe
  // (see ServiceSettings).
  asset_ = ServiceSettings::FromAsset();
  // Shorter than the defaults: a probe that takes longer than a few ticks is no answer.
  probe_.connectTimeout = std::chrono::milliseconds(3000);
  probe_.totalTimeout = std::chrono::milliseconds(5000);
  Observable<int64_t>::Interval(kPeriodSeconds)
      .TakeUntilDestroy(*this)
      .Subscribe([this](int64_t) { Probe(); })
      .AddTo(*this);
}

void BackendChecker::Probe() {
  ++probes_;
  settings_ = asset_;
  settings_.ApplyEnvironment();
  probe_.url = settings_.probeUrl;
  Handle<BackendChecker> self(this);
  WebClient::Shared().Get(probe_, [self](const WebResponse& response) {
    bool connected = response.error.empty();
    if (self && !self->IsDestroying())
      self->Apply(connected);
    else
      *hasInternet = connected;
  });
}

void BackendChecker::Apply(bool connected) {
  *hasInternet = connected;
  for (auto& object : backendObjects)
    if (object) object->SetActive(connected);
}

}  // namespace hf
