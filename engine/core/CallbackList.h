// A list of callbacks with ids, safe against adding and removing entries
// while it is being invoked (entries added during Invoke wait for the next
// one; removed entries are skipped). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace hf {

template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;

  uint64_t Add(Fn fn) {
    uint64_t id = ++lastId_;
    entries_.push_back({id, std::move(fn)});
    return id;
  }
  void Remove(uint64_t id) {
    for (auto& e : entries_)
      if (e.id == id) e.fn = nullptr;
    if (depth_ == 0) Compact();
  }
  void Invoke(Args... args) {
    ++depth_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (entries_[i].fn) {
        Fn fn = entries_[i].fn;  // the entry may be removed or the vector grown inside
        fn(args...);
      }
    }
    if (--depth_ == 0) Compact();
  }
  bool empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    uint64_t id;
    Fn fn;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
  }
  std::vector<Entry> entries_;
  uint64_t lastId_ = 0;
  int depth_ = 0;
};

}  // namespace hf
