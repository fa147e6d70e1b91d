#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/internal/PhaseClock.h"

namespace hf {
namespace {
Engine* g_current = nullptr;

// The engine's per-frame work lists keep their buffers between uses, so a
// steady frame that starts or destroys something does not allocate. A nested
// use (an OnDestroy that frees an object at once) finds the spare taken and
// starts an empty list of its own.
template <class T>
std::vector<T> TakeSpare(std::vector<T>& spare) {
  std::vector<T> list;
  list.swap(spare);
  list.clear();
  return list;
}
template <class T>
void GiveBackSpare(std::vector<T>& spare, std::vector<T>& used) {
  used.clear();
  if (used.capacity() > spare.capacity()) spare.swap(used);
}
}  // namespace

Engine::Engine() {
  assert(!g_current && "only one Engine at a time");
  g_current = this;
  scenes_ = std::make_unique<SceneManager>();
  // Room for a frame's starts and destructions of a few objects, so that the
  // first pick-up in flight does not grow them.
  for (auto* list : {&spareObjects_, &spareTree_}) list->reserve(64);
  spareStarts_.reserve(64);
  spareDestroys_.reserve(64);
  pendingStart_.reserve(64);
  pendingDestroy_.reserve(64);
}

Engine::~Engine() {
  // Objects go first, with their OnDisable/OnDestroy, while systems still exist
  // (a body removes itself from the physics world, a record flushes its save).
  std::vector<GameObject*> roots;
  for (GameObject* o : objectList_)
    if (o && !o->transform().parent()) roots.push_back(o);
  for (GameObject* o : roots) FreeObject(o);
  objectList_.clear();
  componentList_.clear();
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) it->second.reset();
  systems_.clear();
  systemIndex_.clear();
  scenes_.reset();
  g_current = nullptr;
}

Engine& Engine::Get() {
  // A programmer's mistake in every build: stop with the reason rather than
  // run on through a null engine (TryGet() is the access that may be null).
  if (!g_current) {
    std::fputs("no Engine: create one (tests: `Engine engine;`) before using scene objects\n",
               stderr);
    std::abort();
  }
  return *g_current;
}

Engine* Engine::TryGet() {
  return g_current;
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system, int order) {
  systemIndex_[type] = system.get();
  if (inFrame_) {
    // The phase loops walk systems_ by index: a system made mid-frame is
    // appended and takes part in the rest of this frame's phases; it moves
    // to its place in the order at the end of the frame.
    systems_.push_back({order, std::move(system)});
    unsorted_ = true;
    return;
  }
  auto pos = std::upper_bound(systems_.begin(), systems_.end(), order,
                              [](int o, const auto& entry) { return o < entry.first; });
  systems_.insert(pos, {order, std::move(system)});
}

void Engine::Register(GameObject* object) {
  object->engineSlot_ = uint32_t(objectList_.size());
  objectList_.push_back(object);
}

void Engine::Register(Component* component) {
  component->engineSlot_ = uint32_t(componentList_.size());
  componentList_.push_back(component);
}

template <class T>
void Engine::Unlist(std::vector<T*>& list, T* object) {
  // Each object knows its slot, so freeing a tree of thousands stays linear.
  if (object->engineSlot_ < list.size() && list[object->engineSlot_] == object)
    list[object->engineSlot_] = nullptr;
}

template <class T>
void Engine::Compact(std::vector<T*>& list) {
  size_t kept = 0;
  for (T* o : list) {
    if (!o) continue;
    o->engineSlot_ = uint32_t(kept);
    list[kept++] = o;
  }
  list.resize(kept);
}

void Engine::QueueStart(Component* component) {
  pendingStart_.emplace_back(component);
}

void Engine::QueueDestroy(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // Mark the whole tree so IsDestroying() is true below it too.
    std::vector<GameObject*> stack = TakeSpare(spareObjects_);
    stack.push_back(go);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      o->MarkDestroying();
      for (auto& c : o->components_) c->MarkDestroying();
      for (Transform* t : o->transform().children()) stack.push_back(&t->gameObject());
    }
    GiveBackSpare(spareObjects_, stack);
  } else {
    static_cast<Component*>(object)->MarkDestroying();
  }
  pendingDestroy_.push_back(object->id());
}

void Engine::RunStarts() {
  // Starts may enable further components; those start in this same pass.
  while (!pendingStart_.empty()) {
    std::vector<Handle<Component>> batch = TakeSpare(spareStarts_);
    batch.swap(pendingStart_);
    for (const Handle<Component>& h : batch) {
      Component* c = h.Get();
      if (!c) continue;
      c->startPending_ = false;
      if (c->started_ || !c->live_) continue;  // disabled again before its frame: starts later
      c->started_ = true;
      c->Start();
    }
    GiveBackSpare(spareStarts_, batch);
  }
}

template <class Fn>
void Engine::ForEachSystem(Fn&& fn) {
  for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i].second);
}

template <class Fn>
void Engine::ForEachLiveComponent(Fn&& fn) {
  // Components added during the pass are not visited (they have not started).
  size_t n = componentList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = componentList_[i];
    if (c && c->live_ && c->started_) fn(*c);
  }
}

void Engine::Frame(double realDeltaSeconds) {
  if (pacer_ && !inFrame_) {
    auto pacer = pacer_;  // it may clear or replace itself
    pacer(realDeltaSeconds);
    return;
  }
  RunFrame(realDeltaSeconds);
}

void Engine::RunFrame(double realDeltaSeconds) {
  Clock& k = clock_;
  double realDelta = std::max(0.0, realDeltaSeconds);
  k.frameDelta = realDeltaSeconds;
  k.frameTimeScale = k.timeScale;
  double unscaled = std::min(realDelta, kMaxFrameDelta);
  k.realNow += realDelta;
  k.unscaledDeltaTime = static_cast<float>(unscaled);
  double scaled = unscaled * k.timeScale;
  k.deltaTime = static_cast<float>(scaled);
  k.now += scaled;
  ++k.frameCount;

  inFrame_ = true;
  MainThreadDispatcher::Main().Pump();
  ForEachSystem([&](EngineSystem& s) { s.BeginFrame(); });
  scenes_->ProcessPending();
  RunStarts();

  k.accumulator += scaled;
  int steps = static_cast<int>(std::floor(k.accumulator / kFixedStep + 1e-9));
  if (steps > kMaxStepsPerFrame) {
    steps = kMaxStepsPerFrame;
    k.accumulator = steps * static_cast<double>(kFixedStep);
  }
  for (int i = 0; i < steps; ++i) {
    k.accumulator -= kFixedStep;
    k.inFixedStep = true;
    k.deltaTime = kFixedStep;
    ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
    ForEachSystem([&](EngineSystem& s) { s.FixedUpdate(kFixedStep); });
    const auto physicsStart = std::chrono::steady_clock::now();
    ForEachSystem([&](EngineSystem& s) { s.PhysicsStep(); });
    PhaseClock::AddPhysics(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - physicsStart).count());
    ForEachSystem([&](EngineSystem& s) { s.AfterPhysicsStep(); });
    k.fixedNow += kFixedStep;
    ++k.stepCount;
    k.inFixedStep = false;
  }
  if (k.accumulator < 0) k.accumulator = 0;
  k.deltaTime = static_cast<float>(scaled);

  ForEachLiveComponent([](Component& c) { c.Update(); });
  ForEachSystem([&](EngineSystem& s) { s.Update(); });
  ForEachSystem([&](EngineSystem& s) { s.Timers(); });
  ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
  ForEachSystem([&](EngineSystem& s) { s.LateFrame(); });
  ForEachSystem([&](EngineSystem& s) { s.Draw(); });
  RunDestroys();
  ForEachSystem([&](EngineSystem& s) { s.EndFrame(); });
  inFrame_ = false;
  if (unsorted_) {
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    unsorted_ = false;
  }
}

void Engine::RunDestroys() {
  // Destruction can queue more destruction (an OnDestroy destroying a sibling).
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectId> batch = TakeSpare(spareDestroys_);
    batch.swap(pendingDestroy_);
    for (ObjectId id : batch) {
      Object* o = Object::Resolve(id);
      if (!o) continue;  // freed with its parent already
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        FreeObject(go);
      } else {
        auto* c = static_cast<Component*>(o);
        GameObject& owner = c->gameObject();
        if (c->live_) {
          c->live_ = false;
          c->OnDisable();
          c->disabled_.Invoke();
        }
        if (c->awoken_) c->OnDestroy();
        c->cleanup_.Invoke();
        auto& list = owner.components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        Unlist(componentList_, c);
        componentsRemoved_ = true;
        if (it != list.end()) list.erase(it);
      }
    }
    GiveBackSpare(spareDestroys_, batch);
  }
  if (componentsRemoved_) {
    Compact(componentList_);
    Compact(objectList_);
    componentsRemoved_ = false;
  }
}

void Engine::DestroyNow(GameObject* object) {
  if (object) FreeObject(object);
}

void Engine::FreeObject(GameObject* root) {
  std::vector<GameObject*> tree = TakeSpare(spareTree_);  // parents before children
  tree.push_back(root);
  for (size_t i = 0; i < tree.size(); ++i) {
    GameObject* o = tree[i];
    o->MarkDestroying();
    for (Transform* t : o->transform().children()) tree.push_back(&t->gameObject());
  }
  for (GameObject* o : tree)
    for (auto& c : o->components_) {
      c->MarkDestroying();
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
        c->disabled_.Invoke();
      }
    }
  for (GameObject* o : tree)
    for (auto& c : o->components_) {
      if (c->awoken_) c->OnDestroy();
      c->cleanup_.Invoke();
    }
  for (GameObject* o : tree) o->destroyed_.Invoke();

  root->transform().DetachFromParent();
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_) Unlist(componentList_, c.get());
    Unlist(objectList_, o);
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
    o->components_.clear();
    delete o;
  }
  GiveBackSpare(spareTree_, tree);
  componentsRemoved_ = true;
}

GameObject* Engine::Find(std::string_view name) const {
  for (GameObject* o : objectList_)
    if (o && o->activeInHierarchy() && !o->IsDestroying() && o->name() == name) return o;
  return nullptr;
}

}  // namespace hf
