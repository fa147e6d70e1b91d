#include "engine/rx/Disposable.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/rx/CompositeDisposable.h"

namespace hf {

namespace detail {
void DisposableState::End() {
  if (ended) return;
  ended = true;
  // Moved out first: either action may drop the last other reference to us.
  auto d = std::move(dispose);
  auto t = std::move(detach);
  dispose = nullptr;
  detach = nullptr;
  if (d) d();
  if (t) t();
}
}  // namespace detail

Disposable::Disposable(std::function<void()> onDispose)
    : state_(std::make_shared<detail::DisposableState>()) {
  state_->dispose = std::move(onDispose);
}

Disposable& Disposable::operator=(Disposable&& other) noexcept {
  if (this != &other) {
    Dispose();
    state_ = std::move(other.state_);
  }
  return *this;
}

void Disposable::Dispose() {
  if (auto s = std::move(state_)) s->End();
}

void Disposable::AddTo(Component& owner) {
  auto state = std::move(state_);
  if (!state || state->ended) return;
  uint64_t id = owner.AddCleanup([state] { state->End(); });
  state->detach = [owner = Handle<Component>(&owner), id] {
    // While the owner is being destroyed its list may be running or going
    // away; the entry is then harmless (it ends an ended state).
    if (Component* c = owner.Get(); c && !c->IsDestroying()) c->RemoveCleanup(id);
  };
}

void Disposable::AddTo(GameObject& owner) {
  auto state = std::move(state_);
  if (!state || state->ended) return;
  uint64_t id = owner.AddDestroyListener([state] { state->End(); });
  state->detach = [owner = Handle<GameObject>(&owner), id] {
    if (GameObject* o = owner.Get(); o && !o->IsDestroying()) o->RemoveDestroyListener(id);
  };
}

void Disposable::AddTo(CompositeDisposable& owner) {
  owner.Add(std::move(*this));
}

}  // namespace hf
