// EndlessPlatformManager: keeps the endless scene's fixed set of platforms
// arranged around the ragdoll, every physics step: one platform under the
// ragdoll (the centre), one a platformSize ahead in its direction of travel
// along z and one behind. Platforms not near the ragdoll along z are free and
// are taken, last in list order first, wherever the arrangement lacks one.
// Platforms only move along z: a repositioned platform keeps its x and y or
// takes the centre platform's. Ties are decided by the order of `platforms`.
//
// The reference point is the ragdoll's world centre (the mean of its bodies'
// centres of mass), so the arrangement follows the ragdoll as it flies. A
// ragdoll at rest counts as travelling towards -z.
//
// `target` is taken from the level data object when the manager first runs
// (the designer's value stays when that object names no ragdoll). In a
// challenge level the arrangement runs in the first two physics steps only
// and then stops for good (dontUpdatePosition).
#pragma once

#include <vector>

#include "engine/assets/EventBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

template <class T>
class TypeBuilder;
class EndlessPlatform;
class Ragdoll;

class EndlessPlatformManager : public Component {
 public:
  static constexpr const char* kNoCenterWarning = "No center platform found! WTF happened?";

  // --- designer data ---
  /// Invoked whenever a free platform is placed ahead of or behind the centre.
  EventBinding onPlacePlatform;
  std::vector<Handle<EndlessPlatform>> platforms;
  float platformSize = 10;  ///< metres between neighbouring platforms' centres
  Handle<Ragdoll> target;

  // --- state ---
  /// This step's free platforms, handed out last pushed first. Kept between
  /// steps only for its storage.
  std::vector<EndlessPlatform*> invisiblePlatforms;
  bool dontUpdatePosition = false;

  /// The point the arrangement is built around: the target's world centre.
  Vec3 ReferencePoint() const;
  /// One arrangement step around `p` for a ragdoll travelling along `direction`.
  void Arrange(Vec3 p, Vec3 direction);

  void Start() override;
  void FixedUpdate() override;
  static void Describe(TypeBuilder<EndlessPlatformManager>& t);

 private:
  EndlessPlatform* PopFree();
  /// The first platform other than `center` with (position - p) . d of the given sign.
  EndlessPlatform* FirstAlong(const EndlessPlatform* center, Vec3 p, Vec3 d, bool ahead) const;
};

}  // namespace hf
