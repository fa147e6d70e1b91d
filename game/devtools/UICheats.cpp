/*
 * Fills a screen with one button per entry of Rows, each pairing a label with an action on the
 * player's record. Initialize clones the template button into the container for each row, labels
 * the clone and subscribes the row's action to its click. The actions look the player up when they
 * run and keep no reference to it.
 */
#include "game/devtools/UICheats.h"

#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ChallengeConfig.h"
#include "game/player/Player.h"
#include "game/ui/UIScreen.h"

namespace hf {

HF_TYPE_OF(UICheats, IScreen);

void UICheats::Describe(TypeBuilder<UICheats>& t) {
  t.Field("container", &UICheats::container).Field("buttonTemplate", &UICheats::buttonTemplate);
}

namespace {

std::function<void()> AddCoins(int32_t amount) {
  return [amount] {
    auto& coins = ServiceLocator::Locate<Player>().Coins();
    coins.SetValue(coins.Value() + amount);
  };
}

void UnlockAllLevels() {
  const ChallengeConfig* config = ResourceLocator::Locate<ChallengeConfig>();
  // Without a config there is no challenge count to loop over, so the button does nothing.
  if (!config) return;
  Player& player = ServiceLocator::Locate<Player>();
  for (int32_t i = 0; i < int32_t(config->Challenges().size()); ++i) player.CompleteChallenge(i, 2);
}

}  // namespace

std::vector<UICheats::Row> UICheats::Rows() {
  return {
      {"Add 10 Coins", AddCoins(10)},         {"Add 100 Coins", AddCoins(100)},
      {"Add 1000 Coins", AddCoins(1000)},     {"Subtract 10 Coins", AddCoins(-10)},
      {"Subtract 100 Coins", AddCoins(-100)}, {"Subtract 1000 Coins", AddCoins(-1000)},
      {"Unlock All Levels", UnlockAllLevels},
  };
}

void UICheats::Initialize(UIScreen&) {
  ui::Button* original = buttonTemplate.Get();
  ui::RectTransform* box = container.Get();
  if (!original || !box) return;
  Transform* parent = &box->transform();
  ServiceLocator::Locate<Player>();  // the record the buttons change
  for (Row& row : Rows()) {
    GameObject* copy = Instantiate(original->gameObject(), parent);
    ui::Button* button = copy ? copy->GetComponent<ui::Button>() : nullptr;
    if (!button) continue;
    copy->SetName(row.label);
    // The clone is switched on explicitly, so a row shows even when the template was already
    // inactive.
    copy->SetActive(true);
    if (ui::Text* label = copy->GetComponentInChildren<ui::Text>(true)) label->SetText(row.label);
    // Only the action is moved out of the row, after the last use of its label. AddTo ties the
    // subscription to this clone's button.
    button->ObserveClick().Subscribe([action = std::move(row.action)] { action(); }).AddTo(*button);
  }
  original->gameObject().SetActive(false);
}

}  // namespace hf
