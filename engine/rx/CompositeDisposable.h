// CompositeDisposable: a bag of Disposables ended together, for plain
// objects (services, screens' controllers) that hold several subscriptions.
// Once disposed, anything added later is disposed at once. Main thread only.
#pragma once

#include <vector>

#include "engine/rx/Disposable.h"

namespace hf {

class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  ~CompositeDisposable() { Dispose(); }
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;

  void Add(Disposable d);
  /// Ends every held subscription; later additions are ended at once.
  void Dispose();
  /// Ends every held subscription but keeps accepting new ones.
  void Clear();
  bool IsDisposed() const { return disposed_; }
  /// Held entries, including ones that have since completed on their own.
  size_t size() const { return items_.size(); }

 private:
  std::vector<Disposable> items_;
  bool disposed_ = false;
};

}  // namespace hf
