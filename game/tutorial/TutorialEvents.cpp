/*
 * Maps event names to subscribing functions. Each table entry points at one instantiation of
 * SubscribeFirst, so a name held in data selects an event type fixed at compile time.
 */
#include "game/tutorial/TutorialEvents.h"

#include <array>
#include <type_traits>
#include <utility>

#include "engine/rx/MessageBroker.h"
#include "game/core/ITutorialEvent.h"
#include "game/gameplay/Ragdoll.h"
#include "game/ui/shop/UIPowerupShopItemEvent.h"

namespace hf {

namespace {

// First() lets one event through, so onFirst runs at most once per subscription; the event's
// contents are dropped.
template <class E>
Disposable SubscribeFirst(std::function<void()> onFirst) {
  static_assert(std::is_base_of_v<ITutorialEvent, E>, "a tutorial waits only for tutorial events");
  return MessageBroker::Default().Receive<E>().First().Subscribe(
      [fn = std::move(onFirst)](const E&) { fn(); });
}

struct Entry {
  const char* name;
  TutorialEvents::Subscriber subscribe;
};

// A new event needs an entry here, and its type must derive from ITutorialEvent or the build
// fails.
const std::array kEvents = {
    Entry{"Ragdoll+Event+Launched", &SubscribeFirst<Ragdoll::Event::Launched>},
    Entry{"UIPowerupShopItem+Event+Purchased", &SubscribeFirst<UIPowerupShopItemEvent::Purchased>},
};

}  // namespace

// The match is exact, including case and the "+" signs.
TutorialEvents::Subscriber TutorialEvents::Find(std::string_view name) {
  for (const Entry& e : kEvents)
    if (name == e.name) return e.subscribe;
  return nullptr;
}

std::vector<std::string> TutorialEvents::Names() {
  std::vector<std::string> names;
  for (const Entry& e : kEvents) names.emplace_back(e.name);
  return names;
}

}  // namespace hf
