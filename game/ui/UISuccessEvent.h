// UISuccessEvent: the success screen's events (opened, next level, rewards given), apart from
// UISuccess so that receivers need not include the owner's header. UISuccess::Event names the same
// types.
#pragma once

namespace hf {

class Skin;
class Trail;

struct UISuccessEvent {
  /// The success screen was opened.
  struct OpenSuccess {};
  /// The player goes on from the success screen.
  struct NextLevel {};
  /// A skin was given as a reward (a level's, or the endless score's).
  struct SkinRewarded {
    const Skin* skin = nullptr;
  };
  /// A trail was given as a level's reward.
  struct TrailRewarded {
    const Trail* trail = nullptr;
  };
};

}  // namespace hf
