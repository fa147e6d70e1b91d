// Engine: the context of one run of the game (a test makes one per test).
// It owns every GameObject, the scenes, the systems and the clock, and runs
// frames. Engine::Get() is the current instance; there is one at a time.
//
// One frame, in this order (pinned by tests/engine/core/LifecycleTest.cpp):
//  1. work posted to the main thread by workers (MainThreadDispatcher) runs;
//     systems BeginFrame (input); scene loads and unloads asked for in an
//     earlier frame complete
//  2. Start of every component enabled since the last frame (creation order;
//     components enabled by a Start call get theirs in the same pass)
//  3. physics steps, as many as the scaled time since the last frame holds
//     (0.02 s each, at most kMaxStepsPerFrame; a longer stall is dropped);
//     each step: every component's FixedUpdate, systems FixedUpdate, systems
//     PhysicsStep (simulation, then contact and trigger notices), systems
//     AfterPhysicsStep (sequences waiting for a step)
//  4. every component's Update, then systems Update (per-frame streams)
//  5. systems Timers: timers, delayed deliveries, timed sequences
//  6. every component's LateUpdate, then systems LateFrame (cameras, audio)
//  7. systems Draw
//  8. objects and components marked with Destroy() are destroyed: OnDisable
//     (if live), OnDestroy, destroy listeners, then freed; handles go absent
//  9. systems EndFrame
// Components created during a frame get Awake/OnEnable at once, and their
// Start, FixedUpdate and Update from the next frame on. Components run in
// creation order within each phase.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/FixedStep.h"
#include "engine/core/GameObject.h"

namespace hf {

class SceneManager;

class Engine {
 public:
  static constexpr float kFixedStep = hf::kFixedStep;
  static constexpr int kMaxStepsPerFrame = 8;
  /// Longest real time one frame may account for; a longer stall is cut to this.
  static constexpr double kMaxFrameDelta = 0.25;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The current engine; stops the program with a message when there is none.
  static Engine& Get();
  /// The current engine, or null (shutdown paths, code that may run without one).
  static Engine* TryGet();

  /// Runs one frame that accounts for `realDeltaSeconds` of real time, or,
  /// while a pacer is set, hands that time to the pacer, which runs the frames
  /// it chooses with RunFrame (a replay runs recorded frames at the pace they
  /// are shown at). The pacer may clear itself.
  void Frame(double realDeltaSeconds);
  void SetPacer(std::function<void(double realDeltaSeconds)> pacer) { pacer_ = std::move(pacer); }
  bool hasPacer() const { return bool(pacer_); }
  /// One frame of exactly `deltaSeconds`, whatever the pacer.
  void RunFrame(double deltaSeconds);

  /// The system of type T, made on first request. A system made during a
  /// frame joins the rest of that frame's phases.
  template <class T>
  T& GetOrCreateSystem() {
    auto it = systemIndex_.find(typeid(T));
    if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
    auto system = std::make_unique<T>();
    T& ref = *system;
    AddSystem(typeid(T), std::move(system), T::kOrder);
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  SceneManager& scenes() { return *scenes_; }

  /// Every live object, in creation order (includes inactive ones).
  const std::vector<GameObject*>& objects() const { return objectList_; }
  /// First active object with this name in any loaded scene, or null.
  GameObject* Find(std::string_view name) const;
  /// Components of type T in loaded scenes, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : componentList_)
      if (c && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : componentList_)
      if (c && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }

  /// Frees a marked object now instead of at the end of the frame (scene unload).
  void DestroyNow(GameObject* object);

  // Clock state, read through Time.
  struct Clock {
    float timeScale = 1;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double now = 0;
    double realNow = 0;
    double fixedNow = 0;
    double accumulator = 0;
    /// What the current frame was handed (before the stall cut) and the time
    /// scale it started with: a recorded shot feeds both back to play the
    /// same physics steps again.
    double frameDelta = 0;
    float frameTimeScale = 1;
    int64_t frameCount = 0;
    int64_t stepCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = 60;
  };
  Clock& clock() { return clock_; }

 private:
  friend class GameObject;
  friend class Component;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);

  void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system, int order);
  template <class Fn>
  void ForEachSystem(Fn&& fn);
  void Register(GameObject* object);  // takes ownership
  void Register(Component* component);
  void QueueStart(Component* component);
  void QueueDestroy(Object* object);
  void RunStarts();
  void RunDestroys();
  void FreeObject(GameObject* object);
  template <class T>
  static void Unlist(std::vector<T*>& list, T* object);
  template <class T>
  static void Compact(std::vector<T*>& list);
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn);

  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> objectList_;
  std::vector<Component*> componentList_;  // null where destroyed, compacted each frame
  std::vector<Handle<Component>> pendingStart_;
  std::vector<ObjectId> pendingDestroy_;
  // Buffers kept for the work lists above (see TakeSpare in Engine.cpp).
  std::vector<Handle<Component>> spareStarts_;
  std::vector<ObjectId> spareDestroys_;
  std::vector<GameObject*> spareObjects_;
  std::vector<GameObject*> spareTree_;
  std::vector<std::pair<int, std::unique_ptr<EngineSystem>>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
  std::unique_ptr<SceneManager> scenes_;
  Clock clock_;
  bool componentsRemoved_ = false;
  bool inFrame_ = false;
  std::function<void(double)> pacer_;
  bool unsorted_ = false;  // a system was appended mid-frame
};

}  // namespace hf
