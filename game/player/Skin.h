// Skin: a look of the ragdoll, sold in the skin shop or won as a reward.
// `mesh` and `avatar` name a body mesh and its animation rig (empty: keep the
// ragdoll's own); `material` is the colouring the renderer applies to the
// ragdoll's body parts (an empty shader with no parts keeps its material).
#pragma once

#include "game/player/CatalogueItem.h"
#include "game/player/SkinLook.h"

namespace hf {

class Skin : public CatalogueItem {
 public:
  // Designer data besides the shared item fields; Describe lists them all
  // in the order of the asset file.
  std::string mesh;
  SkinLook material;
  std::string avatar;

  const std::string& Mesh() const { return mesh; }
  const SkinLook& Material() const { return material; }
  const std::string& Avatar() const { return avatar; }

  static void Describe(TypeBuilder<Skin>& t) {
    t.Field("id", &Skin::id)
        .Field("name", &Skin::name)
        .Field("description", &Skin::description)
        .Field("isRewardExclusive", &Skin::isRewardExclusive)
        .Field("isOnChallenge", &Skin::isOnChallenge)
        .Field("isOnEndless", &Skin::isOnEndless)
        .Field("rewardPrerequisite", &Skin::rewardPrerequisite)
        .Field("price", &Skin::price)
        .Field("icon", &Skin::icon)
        .Field("mesh", &Skin::mesh)
        .Field("material", &Skin::material)
        .Field("avatar", &Skin::avatar);
  }
};

}  // namespace hf
