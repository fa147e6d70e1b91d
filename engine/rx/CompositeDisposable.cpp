#include "engine/rx/CompositeDisposable.h"

namespace hf {

void CompositeDisposable::Add(Disposable d) {
  if (disposed_) return;  // `d` is disposed as it goes out of scope
  std::erase_if(items_, [](const Disposable& x) { return x.IsDisposed(); });
  items_.push_back(std::move(d));
}

void CompositeDisposable::Dispose() {
  disposed_ = true;
  Clear();
}

void CompositeDisposable::Clear() {
  // Swapped out first: ending one may add to or clear this composite.
  std::vector<Disposable> items;
  items.swap(items_);
  for (auto& d : items) d.Dispose();
}

}  // namespace hf
