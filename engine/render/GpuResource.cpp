/*
 * Hands GL names from resources destroyed on any thread to the renderer through one mutex-guarded
 * queue, and drops names whose context generation has passed.
 */
#include "engine/render/GpuResource.h"

#include <atomic>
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
  // Nothing is queued twice, because the names are reset below after being queued.
  if (gpu.kind == GpuNames::Kind::None) return;
  auto& q = Queue();
  {
    std::lock_guard lock(q.mutex);
    q.items.push_back(gpu);
  }
  gpu = GpuNames{};
}

bool GpuResource::LiveIn(uint32_t context) {
  if (gpu.kind != GpuNames::Kind::None && gpu.context == context) return true;
  // Stale names skip the queue: deleting them could hit unrelated objects in the new context.
  gpu = GpuNames{};
  uploadedVersion = 0;
  return false;
}

uint32_t GpuResource::NewContext() {
  static std::atomic<uint32_t> generation{0};
  return ++generation;
}

void GpuResource::TakeReleased(std::vector<GpuNames>& out) {
  auto& q = Queue();
  std::lock_guard lock(q.mutex);
  out.insert(out.end(), q.items.begin(), q.items.end());
  q.items.clear();
}

}  // namespace hf
