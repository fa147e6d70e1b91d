#include "engine/render/GpuResource.h"

#include <mutex>

namespace hf {
namespace {
struct ReleaseQueue {
  std::mutex mutex;
  std::vector<GpuNames> items;
};
ReleaseQueue& Queue() {
  static ReleaseQueue* queue = new ReleaseQueue;  // outlives static destructors
  return *queue;
}
}  // namespace

void GpuResource::Release() {
  uploadedVersion = 0;
  if (gpu.kind == GpuNames::Kind::None) return;
  auto& q = Queue();
  {
    std::lock_guard lock(q.mutex);
    q.items.push_back(gpu);
  }
  gpu = GpuNames{};
}

void GpuResource::TakeReleased(std::vector<GpuNames>& out) {
  auto& q = Queue();
  std::lock_guard lock(q.mutex);
  out.insert(out.end(), q.items.begin(), q.items.end());
  q.items.clear();
}

}  // namespace hf
