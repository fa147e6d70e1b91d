/*
 * Recomputes the platform layout from current positions in each physics step instead of
 * remembering roles. Arrange collects the free platforms, settles the centre, then fills the side
 * ahead and finally the side behind. These stages draw on one free list, so their order decides
 * which platform goes where. Listeners of onPlacePlatform hear only about platforms taken from
 * that list for the two sides, not about the other moves.
 */
#include "game/endless/EndlessPlatformManager.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/rx/Sequence.h"
#include "game/core/ServiceLocator.h"
#include "game/endless/EndlessPlatform.h"
#include "game/gameplay/LevelData.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/Level.h"

namespace hf {

namespace {
// The flag is held by reference across both waits, so the manager that owns it must outlive the
// sequence.
Sequence StopAfterTwoSteps(bool& dontUpdatePosition) {
  co_await NextPhysicsStep();
  co_await NextPhysicsStep();
  dontUpdatePosition = true;
}
}  // namespace

void EndlessPlatformManager::Start() {
  // A step pushes each platform at most once, so this capacity spares the physics steps any
  // reallocation.
  invisiblePlatforms.reserve(platforms.size());
  if (Ragdoll* ragdoll = LevelData::Get().levelRagdoll.Get()) target = ragdoll;
  if (ServiceLocator::Locate<Level>().mode == Level::Mode::Challenge)
    StartSequence(*this, StopAfterTwoSteps(dontUpdatePosition));
}

Vec3 EndlessPlatformManager::ReferencePoint() const {
  Ragdoll* ragdoll = target.Get();
  return ragdoll ? ragdoll->Center() : Vec3{};
}

void EndlessPlatformManager::FixedUpdate() {
  if (dontUpdatePosition) return;
  Ragdoll* ragdoll = target.Get();
  if (!ragdoll) return;
  Arrange(ReferencePoint(), ragdoll->Direction());
}

EndlessPlatform* EndlessPlatformManager::PopFree() {
  if (invisiblePlatforms.empty()) return nullptr;
  EndlessPlatform* p = invisiblePlatforms.back();
  invisiblePlatforms.pop_back();
  return p;
}

// Returns the first match in list order, not the closest one. Since d is a unit vector along z,
// the dot product is a signed distance in metres; a platform exactly level with p gives 0 and
// counts for neither side.
EndlessPlatform* EndlessPlatformManager::FirstAlong(const EndlessPlatform* center, Vec3 p, Vec3 d,
                                                    bool ahead) const {
  for (const Handle<EndlessPlatform>& h : platforms) {
    EndlessPlatform* platform = h.Get();
    if (!platform || platform == center) continue;
    float along = Dot(platform->position() - p, d);
    if (ahead ? along > 0 : along < 0) return platform;
  }
  return nullptr;
}

void EndlessPlatformManager::Arrange(Vec3 p, Vec3 direction) {
  // Free platforms are collected before anything moves in this step.
  invisiblePlatforms.clear();
  // The null check has to come before IsNearby in this condition, as a handle in the list may be
  // empty.
  for (const Handle<EndlessPlatform>& h : platforms)
    if (EndlessPlatform* platform = h.Get(); platform && !platform->IsNearby(p))
      invisiblePlatforms.push_back(platform);

  EndlessPlatform* center = nullptr;
  for (const Handle<EndlessPlatform>& h : platforms)
    if (EndlessPlatform* platform = h.Get(); platform && platform->IsBelow(p)) {
      center = platform;
      break;
    }
  if (!center) {
    // Nothing lies under the ragdoll, so a free platform is brought to its z. Popping it also
    // keeps it from being handed out again for the sides below.
    if (EndlessPlatform* free = PopFree()) {
      Vec3 at = free->position();
      free->SetPosition({at.x, at.y, p.z});
      center = free;
    }
  }
  HF_WARN_IF(!center, "{}", kNoCenterWarning);
  // Only the sign of z is used, so steep or sideways flight does not shorten the offsets below.
  Vec3 d = direction.z > 0 ? Vec3{0, 0, 1} : Vec3{0, 0, -1};
  Vec3 c = center->position();

  // With the centre at z 100, travel towards -z and a platformSize of 10, a platform found ahead
  // but not near jumps to 90, while one taken from the free list goes to 80. A platform already
  // near is left alone, so the ground around the ragdoll does not shift.
  if (EndlessPlatform* ahead = FirstAlong(center, p, d, true)) {
    if (!ahead->IsNearby(p)) ahead->SetPosition(c + d * platformSize);
  } else if (EndlessPlatform* free = PopFree()) {
    free->SetPosition(c + d * (platformSize * 2));
    onPlacePlatform.Invoke();
  }

  // Positions are read afresh here, so this search already sees the move made for the side ahead.
  // In the same example the two targets are 110 and 105.
  if (EndlessPlatform* behind = FirstAlong(center, p, d, false)) {
    if (!behind->IsNearby(p)) behind->SetPosition(c - d * platformSize);
  } else if (EndlessPlatform* free = PopFree()) {
    free->SetPosition(c - d * (platformSize * 0.5f));
    free->ChangeBackgroundObject();
    onPlacePlatform.Invoke();
  }
}

void EndlessPlatformManager::Describe(TypeBuilder<EndlessPlatformManager>& t) {
  t.Field("onPlacePlatform", &EndlessPlatformManager::onPlacePlatform)
      .Field("platforms", &EndlessPlatformManager::platforms)
      .Field("platformSize", &EndlessPlatformManager::platformSize)
      .Field("target", &EndlessPlatformManager::target);
}

HF_COMPONENT(EndlessPlatformManager);

}  // namespace hf
