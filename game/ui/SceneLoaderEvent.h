// SceneLoaderEvent: the scene loader's events, apart from SceneLoader so that receivers need not
// include the owner's header. SceneLoader::Event names the same types.
#pragma once

namespace hf {

struct SceneLoaderEvent {
  /// The end of a loading sequence (once per sequence).
  struct LoadingDone {};
};

}  // namespace hf
