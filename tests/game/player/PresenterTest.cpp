// Item presenters on a character: the equipped skin restyles the body at once
// and on every change while the presenter lives; a trail's effect is copied
// onto each target and its trail components hide and show together.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PlayerTrails.h"
#include "game/player/SkinPresenter.h"
#include "game/player/TrailPresenter.h"
#include "tests/game/player/PlayerFixture.h"

namespace hf::test {
namespace {

class Presenters : public PlayerTest {
 protected:
  /// A component configured before it wakes, the way a scene file sets fields.
  template <class T, class Setup>
  T* AddConfigured(GameObject* object, Setup setup) {
    object->SetActive(false);
    T* c = object->AddComponent<T>();
    setup(*c);
    object->SetActive(true);
    return c;
  }
  GameObject* Part(GameObject* root, const char* name) {
    GameObject* part = GameObject::Create(name);
    part->transform().SetParent(&root->transform());
    part->AddComponent<MeshRenderer>()->SetColor(Color::Hex(0x123456));
    return part;
  }
  Engine engine;
  Runner runner{engine};
};

TEST_F(Presenters, TheEquippedSkinRestylesTheBodyUntilThePresenterIsGone) {
  Player& player = Start();
  GameObject* body = GameObject::Create("Ragdoll");
  MeshRenderer* head = Part(body, "Head")->GetComponent<MeshRenderer>();
  MeshRenderer* arm = Part(body, "ArmUpperLeft")->GetComponent<MeshRenderer>();
  MeshRenderer* torso = Part(body, "Torso")->GetComponent<MeshRenderer>();
  auto* presenter = AddConfigured<SkinPresenter>(body, [&](SkinPresenter& p) {
    p.skinRenderer = body;
    p.initializeMode = SkinPresenter::InitializeMode::OnCreateFromPlayer;
  });
  // Skin 0 (worn by a new player): a blue torso on a light base.
  EXPECT_EQ(torso->color(), Color::Hex(0x3d7be0));
  EXPECT_EQ(arm->color(), Color::Hex(0xf2f2f2));

  player.EquippedSkinID() = 4;  // striped: dark torso, yellow elsewhere
  EXPECT_EQ(torso->color(), Color::Hex(0x222222));
  EXPECT_EQ(arm->color(), Color::Hex(0xf7c21b));
  EXPECT_EQ(presenter->Shown()->ID(), 4);
  player.EquippedSkinID() = 11;  // a glowing skin draws unlit
  EXPECT_FALSE(head->lit());
  EXPECT_EQ(head->color(), Color::Hex(0xff3fd0));

  player.EquippedSkinID() = 999;  // no such skin: the look stays as it was
  EXPECT_EQ(head->color(), Color::Hex(0xff3fd0));

  Destroy(presenter);
  runner.Step();
  player.EquippedSkinID() = 4;
  EXPECT_EQ(torso->color(), Color::Hex(0x20f0c8)) << "a destroyed presenter no longer follows";
  EXPECT_EQ(head->color(), Color::Hex(0xff3fd0));
}

class TrailPresenters : public Presenters {
 protected:
  void SetUp() override { UseAssets("presenters"); }
  Trail TwinTrail() {
    Trail trail;
    trail.id = 40;
    trail.effectTemplate = "TwinTrail";
    return trail;
  }
  std::vector<Handle<GameObject>> Targets(int n) {
    std::vector<Handle<GameObject>> targets;
    for (int i = 0; i < n; ++i) {
      GameObject* t = GameObject::Create("Limb" + std::to_string(i));
      t->transform().SetPosition({0, float(i), 2});
      targets.push_back(t);
    }
    return targets;
  }
};

TEST_F(TrailPresenters, EveryTargetGetsTheEffectAndAllItsTrailsHideAndShowTogether) {
  const Trail trail = TwinTrail();
  auto targets = Targets(3);
  auto* presenter = GameObject::Create("Ragdoll")->AddComponent<TrailPresenter>();
  presenter->targets = targets;
  presenter->Initialize(&trail);
  ASSERT_EQ(presenter->trailRenderers.size(), 6u);
  for (const auto& target : targets) {
    ASSERT_EQ(target->transform().children().size(), 1u);
    Transform* copy = target->transform().children()[0];
    EXPECT_EQ(copy->position(), target->transform().position()) << "placed on the target";
  }
  presenter->Hide();
  for (auto& r : presenter->trailRenderers) EXPECT_FALSE(r->visible());
  presenter->Show();
  for (auto& r : presenter->trailRenderers) EXPECT_TRUE(r->visible());

  Trail none;  // a trail without an effect adds nothing
  presenter->Initialize(&none);
  presenter->Initialize(static_cast<const Trail*>(nullptr));
  EXPECT_EQ(presenter->trailRenderers.size(), 6u);
}

TEST_F(TrailPresenters, FromThePlayerTheTrailWornAtCreationIsKept) {
  Player& player = Start();  // trail 0 of this fixture's catalogue is the twin effect
  auto* presenter =
      AddConfigured<TrailPresenter>(GameObject::Create("Ragdoll"), [&](TrailPresenter& p) {
        p.targets = Targets(2);
        p.initializeMode = TrailPresenter::InitializeMode::OnCreateFromPlayer;
      });
  EXPECT_EQ(presenter->trailRenderers.size(), 4u);
  player.EquippedTrailID() = 1;
  EXPECT_EQ(presenter->trailRenderers.size(), 4u);
  EXPECT_EQ(presenter->Shown()->ID(), 0);
}

TEST_F(TrailPresenters, TheObsoleteTrailsComponentCopiesTheEquippedEffect) {
  Start();
  auto targets = Targets(2);
  AddConfigured<PlayerTrails>(GameObject::Create("Ragdoll"),
                              [&](PlayerTrails& t) { t.targets = targets; });
  for (const auto& target : targets) EXPECT_EQ(target->transform().children().size(), 1u);
}

}  // namespace
}  // namespace hf::test
