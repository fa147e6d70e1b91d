// Physics: static access to the current scene's physics for game code:
// overlap and ray queries returning collider components, gravity, and the
// layer matrix. Queries honour a layer mask and whether triggers count; the
// NonAlloc forms fill the caller's buffer, leave out what does not fit and do
// not allocate.
#pragma once

#include <initializer_list>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace hf {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  ///< null for a static collider
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                              uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
  static int OverlapSphereNonAlloc(Vec3 center, float radius, std::span<Collider*> results,
                                   uint32_t layerMask = kAllLayers,
                                   QueryTriggers triggers = QueryTriggers::Collide);
  static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents,
                                           Quat rotation = Quat::Identity(),
                                           uint32_t layerMask = kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::Collide);
  static int OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, std::span<Collider*> results,
                                Quat rotation = Quat::Identity(), uint32_t layerMask = kAllLayers,
                                QueryTriggers triggers = QueryTriggers::Collide);
  /// Nearest hit within maxDistance (the world's reach when infinite).
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);

  static Vec3 gravity();
  static void SetGravity(Vec3 g);

  /// Layer number of a named layer, or -1.
  static int NameToLayer(std::string_view name);
  static std::string_view LayerToName(int layer);
  /// Mask of the named layers (unknown names are logged).
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace hf
