// SkinPresenter: shows a skin on a character. `skinRenderer` is the root of the
// character's body: every MeshRenderer on it and below whose object is a body
// part (SkinLook::IsBodyPart) takes the skin's look for its name: colour,
// lighting and, where the skin's entry names them, mesh, scale and offset;
// other renderers (the ball, the eyes) keep their own look. The root's own
// MeshRenderer takes the skin's `mesh` when it names one (a one-piece shop
// figure). Each skin is applied to the body parts as they were before the
// first skin, so a skin never inherits a mesh, a scale or a place from the one before.
// A skin without a mesh or without a material leaves that part of the look
// as it was; no skin (an unknown ID) changes nothing.
// `animator`, when set, takes the skin's `avatar` as its state machine
// (anim/<avatar>.json); the figure's animation binds by object names, so a
// skin's avatar is a pose controller for the same body.
// In mode OnCreateFromPlayer it follows Player::EquippedSkin until destroyed,
// so a skin bought, equipped or won restyles the character on the spot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/ItemPresenter.h"
#include "game/player/Skin.h"

namespace hf {

class SkinPresenter : public ItemPresenter<Skin> {
 public:
  Handle<GameObject> skinRenderer;
  Handle<Animator> animator;

  std::vector<std::pair<std::string, int32_t>> ItemIds() const override;
  void Initialize(int32_t itemID) override;
  void Initialize(const Skin* skin) override;
  void InitializeOnCreateFromPlayer() override;

  static void Describe(TypeBuilder<SkinPresenter>& t);

 private:
  /// A body part as it was before any skin.
  struct Original {
    Handle<MeshRenderer> renderer;
    std::string meshName;
    std::shared_ptr<Mesh> mesh;
    Material material;
    Vec3 scale;
    Vec3 position;
  };
  void RememberOriginals(GameObject& root);

  std::vector<Original> originals_;
  Handle<GameObject> remembered_;  // the root originals_ were taken from
};

}  // namespace hf
