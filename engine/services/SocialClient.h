// SocialClient: a social network's client library. Initialisation is
// asynchronous; while the library's own screens (log-in, sharing) cover the
// game it reports the game hidden, and shown again when they close, through
// the visibility callback given to Init. Callbacks run on the main thread.
#pragma once

#include <functional>

namespace hf {

class SocialClient {
 public:
  using InitDone = std::function<void()>;
  using Visibility = std::function<void(bool isGameShown)>;

  virtual ~SocialClient() = default;

  virtual bool IsInitialized() const = 0;
  virtual void Init(InitDone onInitComplete, Visibility onVisibilityChanged) = 0;
};

}  // namespace hf
