// LevelPresenterEvent: the level presenter's events, apart from LevelPresenter so that receivers
// need not include the owner's header. LevelPresenter::Event names the same types.
#pragma once

namespace hf {

struct LevelPresenterEvent {
  struct Created {};
};

}  // namespace hf
