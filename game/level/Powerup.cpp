/*
 * Describes a powerup's data fields to the type registry and translates its name on each call, so
 * the text follows a change of language.
 */
#include "game/level/Powerup.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/locale/Localization.h"

namespace hf {

std::string Powerup::Name() const {
  return Localization::Get().Translate(nameTerm);
}

void Powerup::Describe(TypeBuilder<Powerup>& t) {
  t.Field("id", &Powerup::id)
      .Field("type", &Powerup::type)
      .Field("mode", &Powerup::mode)
      .Field("nameTerm", &Powerup::nameTerm)
      .Field("price", &Powerup::price)
      .Field("levelRequirement", &Powerup::levelRequirement)
      .Field("icon", &Powerup::icon);
}

}  // namespace hf
