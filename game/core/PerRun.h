// PerRun<T>: a value shared by the whole game for one engine run (a counter,
// a flag, an observable value), declared as a static where the game names it
// and stored in the GameContext: each new engine starts with a fresh T built
// from the declared initial value.
//
//   static inline PerRun<ReactiveProperty<int32_t>> Tries{2};
//   Endless::Tries->SetValue(1);   ++*UIScreen::shopVisitCount;
//
// Access needs an engine (GameContext::Get()); it is cached per context, so a
// repeated access costs a comparison. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "game/core/GameContext.h"

namespace hf {

template <class T>
class PerRun {
 public:
  PerRun() : make_([] { return std::make_shared<T>(); }) {}
  template <class Initial>
  explicit PerRun(Initial initial)
      : make_([initial] { return std::make_shared<T>(initial); }) {}
  PerRun(const PerRun&) = delete;
  PerRun& operator=(const PerRun&) = delete;

  T& Get() const {
    GameContext& context = GameContext::Get();
    if (context.serial() != serial_) {
      cached_ = static_cast<T*>(context.Value(this, make_));
      serial_ = context.serial();
    }
    return *cached_;
  }
  T& operator*() const { return Get(); }
  T* operator->() const { return &Get(); }

 private:
  std::function<std::shared_ptr<void>()> make_;
  mutable T* cached_ = nullptr;
  mutable uint64_t serial_ = 0;  // serials start at 1
};

}  // namespace hf
