// SkinPresenter: shows a skin on a character. `skinRenderer` is the root of the
// character's body: every MeshRenderer on it and below takes the skin's
// colouring (SkinLook: the colour for each body object by its name), and the
// root's own MeshRenderer takes the skin's mesh when it names one. A skin
// without a mesh or without a material leaves that part of the look as it was.
// In mode OnCreateFromPlayer it follows Player::EquippedSkin until destroyed,
// so a skin bought, equipped or won restyles the character on the spot.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/player/ItemPresenter.h"
#include "game/player/Skin.h"

namespace hf {

class SkinPresenter : public ItemPresenter<Skin> {
 public:
  Handle<GameObject> skinRenderer;

  std::vector<std::pair<std::string, int32_t>> ItemIds() const override;
  void Initialize(int32_t itemID) override;
  void Initialize(const Skin* skin) override;
  void InitializeOnCreateFromPlayer() override;

  static void Describe(TypeBuilder<SkinPresenter>& t);
};

}  // namespace hf
