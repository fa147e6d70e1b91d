// Skin: a look of the ragdoll, sold in the skin shop or won as a reward.
// `mesh` and `avatar` name a body mesh and its animation rig (empty: keep the
// ragdoll's own); `material` is the colouring the renderer applies to the
// ragdoll's body parts (an empty shader with no parts keeps its material).
#pragma once

#include "game/player/IItem.h"
#include "game/player/SkinLook.h"

namespace hf {

class Skin : public IItem {
 public:
  // Designer data, in declaration order.
  int32_t id = 0;
  std::string name;
  std::string description;
  bool isRewardExclusive = false;
  bool isOnChallenge = false;
  bool isOnEndless = false;
  int32_t rewardPrerequisite = 0;
  int32_t price = 0;
  std::string icon;
  std::string mesh;
  SkinLook material;
  std::string avatar;

  int32_t ID() const override { return id; }
  const std::string& Name() const override { return name; }
  const std::string& Description() const override { return description; }
  bool IsRewardExclusive() const override { return isRewardExclusive; }
  bool IsOnChallenge() const override { return isOnChallenge; }
  bool IsOnEndless() const override { return isOnEndless; }
  int32_t RewardPrerequisite() const override { return rewardPrerequisite; }
  int32_t Price() const override { return price; }
  const std::string& Icon() const override { return icon; }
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
