// The shipped catalogues keep the conventions other parts rely on, every item
// has its icon drawn, item look-up by ID, and the first-start grants of a
// catalogue without free items.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/assets/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/render/TrailRenderer.h"
#include "engine/rx/MessageBroker.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/PowerupConfig.h"
#include "game/player/BundleConfig.h"
#include "game/player/SkinConfig.h"
#include "game/player/TrailConfig.h"
#include "game/ui/UIFailure.h"
#include "game/ui/UISuccess.h"
#include "tests/game/player/PlayerFixture.h"

namespace hf::test {
namespace {

// Gathers the IDs of a catalogue and reports each repeated one: insert gives false for an ID
// already in the set. The check is an EXPECT, so the loop runs on and the caller still gets every
// distinct ID for its own look-ups.
template <class Config>
std::set<int32_t> UniqueIds(const Config& config) {
  std::set<int32_t> ids;
  for (const auto& item : config.Items()) EXPECT_TRUE(ids.insert(item.ID()).second) << item.ID();
  return ids;
}

TEST(Catalogue, TheShippedCataloguesKeepTheirConventions) {
  // The capture has to exist before the three loads, or errors logged while reading the assets
  // would not be counted.
  LogCapture log;
  auto skins = Resources::LoadConfig<SkinConfig>();
  auto trails = Resources::LoadConfig<TrailConfig>();
  auto bundles = Resources::LoadConfig<BundleConfig>();
  ASSERT_TRUE(skins && trails && bundles);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "every field of the assets is known";

  std::set<int32_t> skinIds = UniqueIds(*skins), trailIds = UniqueIds(*trails);
  // The 12 guards the read of index 11 further down, so too short a list must stop the test here.
  ASSERT_GE(skins->Items().size(), 12u);
  ASSERT_GE(trails->Items().size(), 6u);
  // A skin pointer and a trail pointer have different types, and the braced list needs one, hence
  // the casts to the shared base. A missing item stays null through the cast and is caught by the
  // first check.
  for (const auto* item : {static_cast<const IItem*>(skins->GetItem(0)),
                           static_cast<const IItem*>(trails->GetItem(0))}) {
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Price(), 0);
    EXPECT_FALSE(item->IsRewardExclusive()) << "a new player is given and wears item 0";
  }
  // Read by position, not through GetItem: inserting or reordering skins before it moves another
  // skin into place 11, even if all IDs stay unique.
  const Skin& endlessReward = skins->Items()[11];
  EXPECT_EQ(endlessReward.ID(), 11) << "the endless reward is taken by position";
  EXPECT_TRUE(endlessReward.IsRewardExclusive() && endlessReward.IsOnEndless());

  int priced = 0, endlessRewards = 0;
  for (const Skin& s : skins->Items()) {
    EXPECT_FALSE(s.Icon().empty()) << s.Name();
    if (s.Price() > 0) ++priced;
    if (s.IsRewardExclusive() && s.IsOnEndless()) ++endlessRewards;
    EXPECT_FALSE(s.IsRewardExclusive() && s.Price() > 0) << s.Name() << ": rewards are not sold";
  }
  EXPECT_GE(priced, 6);
  EXPECT_GE(endlessRewards, 1);

  // A locked item's shop text says how it is won ("finishing Level N", "N
  // points on Endless"): that rule must exist and be reachable with the
  // shipped levels, or the item could never be had.
  auto challenges = Resources::LoadConfig<ChallengeConfig>();
  ASSERT_TRUE(challenges);
  const auto& levels = challenges->Challenges();
  // An ASSERT inside this lambda leaves only the lambda, so one bad item does not keep the
  // remaining ones from being checked.
  auto checkReward = [&](const IItem& item, bool isSkin) {
    if (!item.IsRewardExclusive()) return;
    int32_t n = item.RewardPrerequisite();
    if (item.IsOnChallenge()) {
      // The level number counts from 1. The range is tested before the list is read below: with n
      // = 20 the level is at index 19, while n = 0 would turn into a huge index.
      ASSERT_TRUE(n >= 1 && n <= static_cast<int32_t>(levels.size()) &&
                  n % UISuccess::kRewardEvery == 0)
          << item.Name() << ": level " << n << " hands out no reward";
      const auto& level = levels[size_t(n - 1)];
      // The flag and the ID must both agree, as a level may reward an item of the right kind but
      // not this one.
      EXPECT_TRUE(isSkin ? level.hasSkin && level.skinID == item.ID()
                         : level.hasTrail && level.trailID == item.ID())
          << item.Name() << ": level " << n << " rewards something else";
    } else {
      // Outside the challenges only one skin can pass, and a trail fails whatever its number. The
      // catalogue's number must be one above the score constant, not equal to it.
      EXPECT_TRUE(isSkin && item.ID() == UIFailure::kRewardSkin && n == UIFailure::kRewardScore + 1)
          << item.Name() << ": no endless rule grants it at " << n << " points";
    }
  };
  for (const Skin& s : skins->Items()) checkReward(s, true);
  for (const Trail& t : trails->Items()) checkReward(t, false);
  for (const Trail& t : trails->Items()) EXPECT_FALSE(t.EffectTemplate().empty()) << t.Name();

  // Bundles 0-9 with the coins their store products grant, and contents that exist.
  struct Role {
    int32_t coins;
    bool itemPack, skinsInside, trailsInside;
  };
  // For example, bundle 5 grants 350 coins and is an item pack with trails but no skins.
  const std::map<int32_t, Role> roles = {
      {0, {200, false, false, false}},  {1, {450, false, false, false}},
      {2, {700, false, false, false}},  {3, {1000, false, false, false}},
      {4, {7000, false, false, false}}, {5, {350, true, false, true}},
      {6, {1000, true, false, true}},   {7, {200, true, true, false}},
      {8, {500, true, true, false}},    {9, {0, false, false, false}},
  };
  // Equal sizes plus the look-up of each role below leave no room for an extra bundle: ten
  // distinct IDs, and all of 0 to 9 found.
  EXPECT_EQ(UniqueIds(*bundles).size(), roles.size());
  for (const auto& [id, role] : roles) {
    const Bundle* b = bundles->GetItem(id);
    ASSERT_NE(b, nullptr) << id;
    EXPECT_EQ(b->Coins(), role.coins) << id;
    EXPECT_EQ(b->Price(), 0) << id;
    EXPECT_EQ(b->HasBundle(), role.itemPack) << id;
    EXPECT_EQ(b->HasSkin(), role.skinsInside) << id;
    EXPECT_EQ(b->HasTrail(), role.trailsInside) << id;
    // Flag and list are held together both ways: a set flag with an empty list fails, and so does
    // a filled list whose flag is off.
    EXPECT_EQ(b->SkinIDs().empty(), !role.skinsInside) << id;
    EXPECT_EQ(b->TrailIDs().empty(), !role.trailsInside) << id;
    for (int32_t skin : b->SkinIDs()) EXPECT_TRUE(skinIds.count(skin)) << id << " skin " << skin;
    for (int32_t trail : b->TrailIDs())
      EXPECT_TRUE(trailIds.count(trail)) << id << " trail " << trail;
  }
}

TEST(Catalogue, EveryTrailEffectTemplateDrawsTrails) {
  Engine engine;
  auto trails = Resources::LoadConfig<TrailConfig>();
  ASSERT_TRUE(trails);
  // Started after the catalogue is loaded, so the count covers only what instantiating the
  // templates logs.
  LogCapture log;
  for (const Trail& t : trails->Items()) {
    GameObject* copy = InstantiateTemplate(t.EffectTemplate());
    ASSERT_NE(copy, nullptr) << t.EffectTemplate();
    EXPECT_FALSE(copy->GetComponentsInChildren<TrailRenderer>().empty()) << t.EffectTemplate();
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A shop tile or presenter whose icon names no image shows a blank square.
TEST(Catalogue, EveryItemAndPowerupHasADrawnIcon) {
  auto skins = Resources::LoadConfig<SkinConfig>();
  auto trails = Resources::LoadConfig<TrailConfig>();
  auto bundles = Resources::LoadConfig<BundleConfig>();
  auto powerups = Resources::LoadConfig<PowerupConfig>();
  ASSERT_TRUE(skins && trails && bundles && powerups);
  // All four kinds go into one list, so a skin and a trail sharing an icon is caught as well as
  // two skins doing so.
  std::vector<std::pair<std::string, std::string>> icons;  // item, icon
  for (const Skin& s : skins->Items()) icons.push_back({s.Name(), s.Icon()});
  for (const Trail& t : trails->Items()) icons.push_back({t.Name(), t.Icon()});
  for (const Bundle& b : bundles->Items()) icons.push_back({b.Name(), b.Icon()});
  for (const Powerup& p : powerups->powerups) icons.push_back({p.nameTerm, p.icon});
  std::set<std::string> seen;
  for (const auto& [item, icon] : icons) {
    EXPECT_TRUE(Resources::Exists("sprites/" + icon + ".png")) << item << ": '" << icon << "'";
    EXPECT_TRUE(seen.insert(icon).second) << item << " shares its icon";
  }
}

TEST(Catalogue, GetItemGivesTheFirstItemWithTheIdOrNone) {
  SkinConfig config;
  // The first element fixes the pair type that the braced ones convert to. ID 3 comes twice, with
  // another item between, so the result shows which of the two wins.
  for (auto [id, name] : {std::pair{3, "first"}, {5, "other"}, {3, "second"}}) {
    Skin s;
    s.id = id;
    s.name = name;
    config.items.push_back(s);
  }
  EXPECT_EQ(config.GetItem(3)->Name(), "first");
  EXPECT_EQ(config.GetItem(5)->Name(), "other");
  EXPECT_EQ(config.GetItem(4), nullptr);
}

using CatalogueGrants = PlayerTest;

TEST_F(CatalogueGrants, ACatalogueWithoutFreeItemsGrantsAndPublishesNothing) {
  // The fixture folder must be in place before Start, which brings up the player that reads the
  // catalogues.
  UseAssets("nofree");  // one priced item and one reward-exclusive item priced 0, per kind
  // Declared before the subscriptions, so the counter outlives the handlers that refer to it.
  int published = 0;
  auto& broker = MessageBroker::Default();
  Disposable a = broker.Receive<Player::Event::OnItemOwned<Skin>>().Subscribe(
      [&](const auto&) { ++published; });
  Disposable b = broker.Receive<Player::Event::OnItemOwned<Trail>>().Subscribe(
      [&](const auto&) { ++published; });
  // Both subscriptions come before this call, since a grant published while the player starts
  // would otherwise go uncounted.
  Player& player = Start();
  EXPECT_EQ(published, 0);
  // A price of 0 alone must not make an item free: the reward-exclusive one has it too and stays
  // unowned.
  EXPECT_FALSE(player.IsSkinOwned(0) || player.IsSkinOwned(1));
  EXPECT_FALSE(player.IsTrailOwned(0) || player.IsTrailOwned(4));
  ASSERT_NE(player.EquippedSkin().Value(), nullptr);
  EXPECT_EQ(player.EquippedSkin().Value()->Name(), "Priced") << "skin 0 is worn, owned or not";
}

}  // namespace
}  // namespace hf::test
