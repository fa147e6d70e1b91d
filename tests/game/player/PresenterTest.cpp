// Item presenters on a character: the equipped skin restyles the body at once
// and on every change while the presenter lives; a trail's effect is copied
// onto each target and its trail components hide and show together; and the
// game's ragdoll wearing every skin and trail of the catalogue.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/gameplay/Ragdoll.h"
#include "game/player/PlayerTrails.h"
#include "game/player/SkinConfig.h"
#include "game/player/SkinPresenter.h"
#include "game/player/TrailConfig.h"
#include "game/player/TrailPresenter.h"
#include "tests/game/player/PlayerFixture.h"

namespace hf::test {
namespace {

class Presenters : public PlayerTest {
 protected:
  /// A component configured before it wakes, the way a scene file sets fields.
  template <class T, class Setup>
  T* AddConfigured(GameObject* object, Setup setup) {
    // The component is added while the object is inactive, so it wakes at SetActive(true), after
    // setup has run. Added to an active object it would wake with default fields, too early for a
    // mode such as OnCreateFromPlayer to be seen.
    object->SetActive(false);
    T* c = object->AddComponent<T>();
    setup(*c);
    object->SetActive(true);
    return c;
  }
  GameObject* Part(GameObject* root, const char* name) {
    GameObject* part = GameObject::Create(name);
    part->transform().SetParent(&root->transform());
    // Every part starts in the same color, so one that was never restyled can be recognised by it.
    // No mesh is set here: parts that need one get it in the test, the rest are empty slots.
    part->AddComponent<MeshRenderer>()->SetColor(Color::Hex(0x123456));
    return part;
  }
  Runner runner{engine()};
};

TEST_F(Presenters, TheEquippedSkinRestylesTheBodyUntilThePresenterIsGone) {
  UseAssets("presenters");  // skins 0 plain, 1 with a box head and a hat, 2 glowing
  Player& player = Start();
  GameObject* body = GameObject::Create("Ragdoll");
  MeshRenderer* head = Part(body, "Head")->GetComponent<MeshRenderer>();
  head->SetMeshName("capsule");
  head->transform().SetLocalScale({0.24f, 0.14f, 0.24f});
  head->transform().SetLocalPosition({0, 1.6f, 0});
  MeshRenderer* arm = Part(body, "ArmUpperLeft")->GetComponent<MeshRenderer>();
  MeshRenderer* torso = Part(body, "TorsoChest")->GetComponent<MeshRenderer>();
  MeshRenderer* hat = Part(body, "Hat")->GetComponent<MeshRenderer>();  // a slot: no mesh
  MeshRenderer* ball = Part(body, "Ball")->GetComponent<MeshRenderer>();
  auto* animator = body->AddComponent<Animator>();
  auto* presenter = AddConfigured<SkinPresenter>(body, [&](SkinPresenter& p) {
    p.skinRenderer = body;
    p.animator = animator;
    p.initializeMode = SkinPresenter::InitializeMode::OnCreateFromPlayer;
  });
  // No frame has been stepped yet: the presenter dresses the body as it is activated, so the parts
  // have to exist before it is added.
  EXPECT_EQ(torso->color(), Color::Hex(0x3d7be0)) << "skin 0, worn by a new player, at once";
  EXPECT_EQ(animator->runtimeController(), nullptr) << "a skin without an avatar keeps the rig";
  EXPECT_EQ(arm->color(), Color::Hex(0xf2f2f2)) << "parts it does not name take the base";
  EXPECT_EQ(hat->mesh(), nullptr);

  player.EquippedSkinID() = 1;
  EXPECT_EQ(presenter->Shown()->ID(), 1);
  EXPECT_EQ(head->meshName(), "box");
  // Against the figure's own head, x and z are halved (0.24 to 0.12), y is doubled (0.14 to 0.28)
  // and the position rises by 0.1. The position gets a tolerance because float sums such as 1.6 +
  // 0.1 are rounded.
  EXPECT_EQ(head->transform().localScale(), (Vec3{0.12f, 0.28f, 0.12f}));
  EXPECT_LT(Distance(head->transform().localPosition(), {0, 1.7f, 0}), 1e-6f);
  EXPECT_EQ(hat->meshName(), "cylinder");
  EXPECT_EQ(hat->color(), Color::Hex(0xe0362b));
  EXPECT_EQ(animator->runtimeController(), AnimatorController::Load("RagdollPose").get())
      << "the skin's avatar drives the figure";

  // The next skin starts from the figure as it was, not from skin 1.
  player.EquippedSkinID() = 2;
  // Mesh, scale and position must equal the values set above exactly, without a tolerance;
  // otherwise small errors could add up over many skin changes.
  EXPECT_EQ(head->meshName(), "capsule");
  EXPECT_EQ(head->transform().localScale(), (Vec3{0.24f, 0.14f, 0.24f}));
  EXPECT_EQ(head->transform().localPosition(), (Vec3{0, 1.6f, 0}));
  EXPECT_EQ(hat->mesh(), nullptr) << "the hat goes with the skin that had it";
  EXPECT_FALSE(head->lit()) << "a glowing skin draws unlit";
  EXPECT_EQ(head->color(), Color::Hex(0xff3fd0));
  EXPECT_EQ(ball->color(), Color::Hex(0x123456)) << "what is not a body part is never restyled";
  // The controller is the exception to starting over: skin 2 names no avatar, so the one set by
  // skin 1 remains.
  EXPECT_NE(animator->runtimeController(), nullptr) << "no avatar: the rig stays as it is";

  player.EquippedSkinID() = 999;  // no such skin: the look stays as it was
  EXPECT_EQ(head->color(), Color::Hex(0xff3fd0));
  player.EquippedSkinID() = 0;
  EXPECT_TRUE(head->lit());

  Destroy(presenter);
  // The step lets the destruction complete before the id changes, so the torso keeps the color of
  // skin 0.
  runner.Step();
  player.EquippedSkinID() = 2;
  EXPECT_EQ(torso->color(), Color::Hex(0x3d7be0)) << "a destroyed presenter no longer follows";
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
      // Each target stands at its own height (0, 1, 2 for three of them), so a copy placed on the
      // wrong one shows in the position check.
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
  // The effect has two trail components and is copied once per target: 3 targets times 2 trails
  // give 6 renderers, under one child per target.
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
  // The cast gives the null pointer its type. The count stays at 6 because a call with nothing to
  // show neither adds copies nor clears the earlier ones.
  presenter->Initialize(static_cast<const Trail*>(nullptr));
  EXPECT_EQ(presenter->trailRenderers.size(), 6u);
}

TEST_F(TrailPresenters, FromThePlayerTheTrailWornAtCreationIsKept) {
  Player& player = Start();  // trail 0 of this fixture's catalogue is the twin effect
  auto* presenter =
      AddConfigured<TrailPresenter>(GameObject::Create("Ragdoll"), [&](TrailPresenter& p) {
        // Targets are set before activation, as the presenter copies the effect onto them when it
        // wakes: 2 targets with 2 trails each give 4.
        p.targets = Targets(2);
        p.initializeMode = TrailPresenter::InitializeMode::OnCreateFromPlayer;
      });
  EXPECT_EQ(presenter->trailRenderers.size(), 4u);
  // The skin presenter follows each change of its id, but the trail presenter reads the worn trail
  // once, so the count stays 4 and trail 0 stays shown.
  player.EquippedTrailID() = 1;
  EXPECT_EQ(presenter->trailRenderers.size(), 4u);
  EXPECT_EQ(presenter->Shown()->ID(), 0);
}

TEST_F(TrailPresenters, TheObsoleteTrailsComponentCopiesTheEquippedEffect) {
  // The player has to exist first: the component takes the equipped trail from it on activation,
  // without a further call.
  Start();
  auto targets = Targets(2);
  AddConfigured<PlayerTrails>(GameObject::Create("Ragdoll"),
                              [&](PlayerTrails& t) { t.targets = targets; });
  for (const auto& target : targets) EXPECT_EQ(target->transform().children().size(), 1u);
}

// The game's ragdoll with the shipped catalogue.
class RagdollLooks : public Presenters {
 protected:
  // Looks are compared exactly: floats without a tolerance, the mesh by address. An empty slot has
  // a null mesh, so a hat appearing in it counts as a difference.
  struct PartLook {
    Color color;
    bool lit;
    const Mesh* mesh;
    Vec3 scale, position;
    bool operator==(const PartLook&) const = default;
  };
  /// The look of every renderer of the figure, in hierarchy order.
  static std::vector<PartLook> LookOf(GameObject& ragdoll) {
    // Inactive objects are included, so looks of one figure keep the same length and order and can
    // be compared index by index.
    std::vector<PartLook> look;
    for (MeshRenderer* r : ragdoll.GetComponentsInChildren<MeshRenderer>(true))
      look.push_back({r->color(), r->lit(), r->mesh().get(), r->transform().localScale(),
                      r->transform().localPosition()});
    return look;
  }
  // Counts parts, not fields: a part with a new color and a new mesh adds 1. The loop runs over a
  // and indexes b, so b must be at least as long.
  static size_t Differences(const std::vector<PartLook>& a, const std::vector<PartLook>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += !(a[i] == b[i]);
    return n;
  }
};

TEST_F(RagdollLooks, EverySkinDressesTheFigureItsOwnWayAndLeavesNothingBehind) {
  Player& player = Start();
  GameObject* ragdoll = InstantiateTemplate("Ragdoll");
  ASSERT_NE(ragdoll, nullptr);
  const auto classic = LookOf(*ragdoll);
  const SkinConfig* skins = ResourceLocator::Locate<SkinConfig>();
  std::vector<std::vector<PartLook>> looks;
  // One figure wears the skins in turn, so anything a skin leaves behind carries into the next
  // look and into the final comparison with skin 0.
  for (const Skin& skin : skins->Items()) {
    player.EquippedSkinID() = skin.ID();
    looks.push_back(LookOf(*ragdoll));
    if (skin.ID() != 0) {
      EXPECT_GE(Differences(looks.back(), classic), 6u)
          << skin.Name() << " hardly changes the figure";
    }
  }
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(looks[i], looks[j])
          << skins->Items()[i].Name() << " looks just like " << skins->Items()[j].Name();
  player.EquippedSkinID() = 0;
  EXPECT_EQ(LookOf(*ragdoll), classic) << "back in skin 0, nothing of the others is left";

  // Hats, visors and packs are parts of the figure: a barrel hides them too.
  Ragdoll* r = ragdoll->GetComponent<Ragdoll>();
  std::vector<MeshRenderer*> listed;
  for (const auto& h : r->renderers) listed.push_back(h.Get());
  for (MeshRenderer* m : ragdoll->GetComponentsInChildren<MeshRenderer>(true))
    EXPECT_NE(std::find(listed.begin(), listed.end(), m), listed.end())
        << m->gameObject().name() << " would stay in view in a barrel";
}

TEST_F(RagdollLooks, EveryTrailDrawsFromEachTargetAndHidesWithThePresenter) {
  Player& player = Start();
  for (const Trail& trail : ResourceLocator::Locate<TrailConfig>()->Items()) {
    // The id is set before the figure is made because the presenter keeps the trail worn at its
    // creation; each trail therefore needs a new ragdoll.
    player.EquippedTrailID() = trail.ID();
    GameObject* ragdoll = InstantiateTemplate("Ragdoll");
    auto* presenter = ragdoll->GetComponent<TrailPresenter>();
    ASSERT_NE(presenter, nullptr);
    ASSERT_EQ(presenter->targets.size(), 3u) << "both feet and the ball";
    for (const auto& target : presenter->targets)
      EXPECT_FALSE(target->GetComponentsInChildren<TrailRenderer>().empty()) << trail.Name();
    EXPECT_EQ(presenter->trailRenderers.size(),
              ragdoll->GetComponentsInChildren<TrailRenderer>(true).size())
        << "every trail of the figure is the presenter's to hide";
    presenter->Hide();
    // Hidden means neither visible nor emitting, and shown means both; a trail that changes only
    // one of the two fails.
    for (auto& t : presenter->trailRenderers) EXPECT_FALSE(t->visible() || t->settings.emitting);
    presenter->Show();
    for (auto& t : presenter->trailRenderers) EXPECT_TRUE(t->visible() && t->settings.emitting);
    Destroy(ragdoll);
    runner.Step();
  }
}

}  // namespace
}  // namespace hf::test
