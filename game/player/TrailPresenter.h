// TrailPresenter: puts a trail's effect on a character. Initialize copies the
// trail's effect template onto every target (as a child, at the target's
// position and rotation) and collects every TrailRenderer of the copies, so
// Hide/Show (a barrel capturing and launching the ragdoll) switch them all:
// Hide stops drawing and emitting and forgets the points drawn so far, Show
// draws and emits again from where the character is then.
// Each Initialize adds copies without removing earlier ones: call it once per
// presenter. It does not follow later changes of the equipped trail.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/TrailRenderer.h"
#include "game/player/ItemPresenter.h"
#include "game/player/Trail.h"

namespace hf {

class TrailPresenter : public ItemPresenter<Trail> {
 public:
  std::vector<Handle<GameObject>> targets;
  /// The trail components made by Initialize (absent once destroyed).
  std::vector<Handle<TrailRenderer>> trailRenderers;

  std::vector<std::pair<std::string, int32_t>> ItemIds() const override;
  void Initialize(int32_t itemID) override;
  void Initialize(const Trail* trail) override;
  void InitializeOnCreateFromPlayer() override;
  void Show();
  void Hide();

  /// Copies `trail`'s template onto each target; appends the copies' trail
  /// components to `collected` when given. Shared with PlayerTrails.
  static void AttachEffects(const Trail* trail, const std::vector<Handle<GameObject>>& targets,
                            std::vector<Handle<TrailRenderer>>* collected);

  static void Describe(TypeBuilder<TrailPresenter>& t);

 private:
  void SetVisible(bool visible);
};

}  // namespace hf
