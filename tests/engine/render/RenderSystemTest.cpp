// The render system headless: which components a camera draws (layers,
// enabled flags, inactive objects), run-time mesh swaps, particle and trail
// components on the scaled clock, overlay drawers, the demo scene, and a
// steady frame that allocates nothing, and which renderers static batching
// takes in and lets go of.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

// Counts heap allocations while g_counting is set, for the steady-frame check.
// Every form of new and delete is replaced so that all of them pair up on
// malloc and free (the GL driver uses the nothrow and aligned forms).
namespace {
// Runs whole engine frames without a window and reads the renderer's statistics to see what was
// drawn. The fixture owns an engine, a runner that steps it and the render system, and has helpers
// that put cameras and meshes into the scene. A test usually builds objects, steps the runner and
// then reads the stats, as changes show up after a frame. The replaced allocation operators serve
// the whole program but count just while this flag is set, which the last test does around its
// measured frames.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
// Shared by the throwing and the nothrow forms of new, so failure is reported as null and the
// caller decides what to do with it. An align of 0 means the default alignment.
void* CountedAlloc(std::size_t n, std::size_t align = 0) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
  // malloc(0) may return null, which the throwing form would take for running out of memory.
  if (n == 0) n = 1;
  // aligned_alloc wants a size that is a multiple of the alignment, so n is rounded up: 100 bytes
  // at alignment 64 become 128.
  if (align > alignof(std::max_align_t))
    return std::aligned_alloc(align, (n + align - 1) / align * align);
  return std::malloc(n);
}
// Plain new must not return null, so a failed allocation becomes bad_alloc here.
void* CountedOrThrow(std::size_t n, std::size_t align = 0) {
  if (void* p = CountedAlloc(n, align)) return p;
  throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t n) {
  return CountedOrThrow(n);
}
void* operator new[](std::size_t n) {
  return CountedOrThrow(n);
}
// The nothrow forms go straight to CountedAlloc: they must report failure as null, and an
// exception leaving a noexcept function would end the program.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return CountedAlloc(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return CountedAlloc(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return CountedOrThrow(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return CountedOrThrow(n, std::size_t(a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return CountedAlloc(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return CountedAlloc(n, std::size_t(a));
}
// The deletes can ignore size and alignment, since free takes blocks from both malloc and
// aligned_alloc. A form of new that used another allocator would need its own matching delete.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace hf {
namespace {

// The member order matters: the runner and the render system are made from the engine, so it has
// to be declared first.
class RenderSystemTest : public ::testing::Test {
 protected:
  Engine engine;
  Runner runner{engine};
  RenderSystem& render = engine.GetOrCreateSystem<RenderSystem>();

  // Looks along +x from x = -10, so objects left at the origin are straight ahead.
  GameObject* MakeCamera(uint32_t mask, int depth = 0) {
    GameObject* go = GameObject::Create("Camera");
    go->transform().SetPosition({-10, 0, 0});
    go->transform().SetRotation(Quat::LookRotation({1, 0, 0}));
    auto* cam = go->AddComponent<Camera>();
    cam->cullingMask = mask;
    cam->depth = depth;
    return go;
  }
  // The mesh may be null, which gives a renderer with nothing to draw.
  MeshRenderer* MakeMesh(const char* name, int layer, std::shared_ptr<Mesh> mesh) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->SetMesh(std::move(mesh));
    return mr;
  }
};

// The first camera takes layer 0 alone and the second takes both layers, so 1 + 2 = 3 draws. The
// disabled, inactive and meshless renderers count neither as drawn nor as culled.
TEST_F(RenderSystemTest, CamerasDrawTheLayersInTheirMaskAndOnlyLiveRenderers) {
  MakeCamera(1u << 0);
  MakeCamera(0xFFFFFFFFu, 1);
  MakeMesh("default layer", 0, Primitives::Box());
  MakeMesh("layer 8", 8, Primitives::Box());
  MakeMesh("disabled", 0, Primitives::Box())->SetEnabled(false);
  MakeMesh("inactive", 0, Primitives::Box())->gameObject().SetActive(false);
  MakeMesh("no mesh", 0, nullptr);
  runner.Step();
  const RenderStats& s = render.renderer().stats();
  EXPECT_EQ(s.cameras, 2);
  EXPECT_EQ(s.meshesDrawn, 3) << "layer 0 twice, layer 8 once";
  EXPECT_EQ(s.meshesCulled, 1) << "layer 8 by the first camera";
  EXPECT_EQ(s.drawCalls, 0) << "headless";
}

TEST_F(RenderSystemTest, MeshesSwapAtRunTime) {
  MakeCamera(0xFFFFFFFFu);
  MeshRenderer* mr = MakeMesh("skin", 0, Primitives::Box());
  runner.Step();
  // A box has six faces of two triangles. The stats describe the latest frame and do not add up
  // over steps.
  EXPECT_EQ(render.renderer().stats().meshTriangles, 12);
  auto sphere = Primitives::Sphere(0.5f, 8, 4);
  mr->SetMesh(sphere);
  runner.Step();
  EXPECT_EQ(render.renderer().stats().meshTriangles, int(sphere->triangleCount()));
  LogCapture log;
  Log::SetStderrEnabled(false);
  mr->SetMeshName("teapot");
  runner.Step();
  Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "teapot"), 1);
  EXPECT_EQ(render.renderer().stats().meshesDrawn, 0) << "an unknown mesh draws nothing";
}

// The main camera is the active one with the lowest depth: -1 wins over 5 until its object is
// switched off.
TEST_F(RenderSystemTest, MainCameraAndScreenRays) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* back = MakeCamera(0xFFFFFFFFu, 5);
  GameObject* front = MakeCamera(0xFFFFFFFFu, -1);
  EXPECT_EQ(Camera::main(), front->GetComponent<Camera>());
  front->SetActive(false);
  EXPECT_EQ(Camera::main(), back->GetComponent<Camera>());
  render.SetVirtualScreenSize({800, 600});
  // The middle of an 800 by 600 screen looks straight along the camera's forward, +x. The origin
  // lies on that axis, so it projects back to x = 400.
  Ray ray = Camera::main()->ScreenPointToRay({400, 300});
  EXPECT_NEAR(ray.direction.x, 1, 1e-5f);
  EXPECT_NEAR(Camera::main()->WorldToScreenPoint({0, 0, 0}).x, 400, 1e-3f);
}

TEST_F(RenderSystemTest, ParticleSystemsRunOnScaledTimeAndPlayTheirChildren) {
  GameObject* parent = GameObject::Create("Burst");
  auto* ps = parent->AddComponent<ParticleSystem>();
  GameObject* child = GameObject::Create("Sparks");
  child->transform().SetParent(&parent->transform());
  auto* sparks = child->AddComponent<ParticleSystem>();
  for (ParticleSystem* p : {ps, sparks}) {
    p->settings.playOnStart = false;
    p->settings.emissionRate = 30;
    // Long enough that no particle dies during the test, so the counts show emission alone.
    p->settings.startLifetime = 100;
    p->ApplySettings();
  }
  // Frames before Play would reveal a system that started by itself.
  runner.RunFrames(10);
  EXPECT_EQ(ps->particleCount(), 0) << "not playing until asked";
  ps->Play();
  EXPECT_TRUE(sparks->isPlaying()) << "Play reaches systems on child objects";
  runner.RunSeconds(1.0);
  // Emission can fall a frame to either side of the full second, hence the tolerance of one.
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  EXPECT_NEAR(sparks->particleCount(), 30, 1);

  Time::SetTimeScale(0);
  int frozen = ps->particleCount();
  runner.RunSeconds(1.0);
  EXPECT_EQ(ps->particleCount(), frozen) << "time scale 0 freezes particles";
  // Without this the rest of the test would run with time standing still.
  Time::SetTimeScale(1);

  ps->Stop(/*clear=*/true);
  EXPECT_EQ(sparks->particleCount(), 0);
  EXPECT_FALSE(sparks->isEmitting());
}

TEST_F(RenderSystemTest, TrailFollowsItsObjectAndHides) {
  MakeCamera(0xFFFFFFFFu);
  GameObject* ball = GameObject::Create("Ball");
  auto* trail = ball->AddComponent<TrailRenderer>();
  trail->settings.time = 10;
  // The ball moves 0.2 a frame, more than this minimum, so the trail can gain a point each frame.
  // Thirty steps should leave at least 25.
  trail->settings.minVertexDistance = 0.1f;
  for (int i = 0; i < 30; ++i) {
    ball->transform().SetPosition({0, 0, i * 0.2f});
    runner.Step();
  }
  EXPECT_EQ(trail->ribbon().points().back().position, ball->transform().position());
  EXPECT_GE(trail->ribbon().points().size(), 25u);
  EXPECT_GT(render.renderer().stats().dynamicTriangles, 0);
  trail->SetVisible(false);
  runner.Step();
  EXPECT_EQ(render.renderer().stats().dynamicTriangles, 0);
}

TEST_F(RenderSystemTest, OverlayDrawersRunInOrderUntilRemoved) {
  std::vector<int> calls;
  // The later drawer is added first, so the expected order 1, 5 can come from the order number but
  // not from the order of adding. The returned id is what removes it again.
  uint64_t late = render.AddOverlayDrawer(5, [&](Batch2D&) { calls.push_back(5); });
  render.AddOverlayDrawer(1, [&](Batch2D& ui) {
    calls.push_back(1);
    ui.DrawRect({0, 0, 10, 10}, Color::White());
  });
  runner.Step();
  EXPECT_EQ(calls, (std::vector<int>{1, 5}));
  // One rectangle is two triangles.
  EXPECT_EQ(render.renderer().stats().uiTriangles, 2);
  render.RemoveOverlayDrawer(late);
  calls.clear();
  runner.Step();
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST_F(RenderSystemTest, DemoSceneLoadsCleanlyAndDrawsEveryKindOfItem) {
  // The capture must exist before loading starts, or messages from the load itself would be
  // missed.
  LogCapture log;
  auto op = engine.scenes().LoadSceneAsync("EngineDemo", LoadSceneMode::Single);
  // The load is asynchronous and needs frames to finish. The same second also gives particles and
  // the trail time to build up.
  runner.RunSeconds(1.0);
  ASSERT_TRUE(op->isDone());
  ASSERT_FALSE(op->failed());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  const RenderStats& s = render.renderer().stats();
  EXPECT_EQ(s.cameras, 1);
  EXPECT_EQ(s.meshesDrawn, 6);
  EXPECT_GT(s.dynamicTriangles, 100) << "particles, trail and world line";
  EXPECT_GT(s.overlayTriangles, 0) << "the screen-space arrow";
  auto* burst = engine.Find("Burst")->GetComponent<ParticleSystem>();
  EXPECT_GT(burst->particleCount(), 0);
}

// Follows batch membership through two rounds. The first moves members and their parent; the
// second uses new boxes, because a renderer that has moved is not taken in again. The totals drawn
// are checked alongside, so leaving a batch must not make an object vanish or be drawn twice.
TEST_F(RenderSystemTest, StaticBatchesTakeStillRenderersAndLetGoOfChangedOnes) {
  render.SetStaticBatching(true);
  MakeCamera(0xFFFFFFFFu);
  GameObject* parent = GameObject::Create("Group");
  auto make = [&](const char* name, Color c) {
    MeshRenderer* m = MakeMesh(name, 0, Primitives::Box());
    m->SetColor(c);
    m->gameObject().transform().SetParent(&parent->transform());
    return m;
  };
  const Color red{1, 0, 0}, blue{0, 0, 1};
  std::vector<MeshRenderer*> boxes = {make("a", red), make("b", red), make("c", blue),
                                      make("d", red), make("e", red), make("f", red)};
  MeshRenderer* glass = make("glass", {1, 1, 1, 0.5f});  // blended: never batched
  MeshRenderer* spinner = make("spinner", blue);
  // The spinner turns every frame: it is never batched.
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // The angle follows the frame count, so the pose differs on each step.
      spinner->transform().SetLocalRotation(Quat::Euler({0, float(Time::FrameCount()), 0}));
      runner.Step();
    }
  };
  const StaticBatcher& batcher = render.staticBatcher();
  const auto& stats = render.renderer().stats();
  step(StaticBatcher::kSettleFrames + 1);
  // Six of the eight renderers qualify. Five red boxes form one batch and the single blue one
  // another, while glass and spinner draw alone.
  EXPECT_EQ(batcher.memberCount(), 6);
  EXPECT_EQ(batcher.batchCount(), 2) << "red and blue";
  EXPECT_EQ(stats.meshesDrawn, 8) << "a batch counts as its members";
  EXPECT_EQ(stats.meshTriangles, 8 * 12);

  // What takes a member out, for good; a pose written again unchanged does not.
  struct Case {
    const char* what;
    std::function<void()> change;
    int membersAfter;
  };
  // The cases build on each other: the first box has already left when the parent moves, and that
  // takes out the remaining five together.
  const Case cases[] = {
      {"same pose written again", [&] { boxes[0]->transform().SetLocalPosition({}); }, 6},
      {"moved", [&] { boxes[0]->transform().SetLocalPosition({0, 1, 0}); }, 5},
      {"parent moved", [&] { parent->transform().SetLocalScale({1, 2, 1}); }, 0},
  };
  for (const Case& c : cases) {
    c.change();
    step(1);
    EXPECT_EQ(batcher.memberCount(), c.membersAfter) << c.what;
    EXPECT_EQ(stats.meshesDrawn, 8) << c.what;
  }
  // Twice the settling time is enough for a still renderer to be taken in, so a count of 0 shows
  // that these are being kept out.
  step(2 * StaticBatcher::kSettleFrames);
  EXPECT_EQ(batcher.memberCount(), 0) << "renderers that moved are not taken in again";

  // Fresh renderers: recoloured, swapped, disabled and destroyed members leave.
  for (MeshRenderer* m : boxes) Destroy(&m->gameObject());
  // The spinner is kept, because the step helper goes on turning it. It also counts in the totals
  // below.
  Destroy(&glass->gameObject());
  step(1);
  boxes = {MakeMesh("g", 0, Primitives::Box()), MakeMesh("h", 0, Primitives::Box()),
           MakeMesh("i", 0, Primitives::Box()), MakeMesh("j", 0, Primitives::Box()),
           MakeMesh("k", 0, Primitives::Box())};
  step(StaticBatcher::kSettleFrames + 1);
  ASSERT_EQ(batcher.memberCount(), 5);
  // Each change costs one member, counting down from 5 to 1. The last box, k, is left untouched.
  const Case leaving[] = {
      {"recoloured", [&] { boxes[0]->SetColor(red); }, 4},
      {"mesh swapped", [&] { boxes[1]->SetMesh(Primitives::Sphere(0.5f, 8, 4)); }, 3},
      {"disabled", [&] { boxes[2]->SetEnabled(false); }, 2},
      {"destroyed", [&] { Destroy(&boxes[3]->gameObject()); }, 1},
  };
  for (const Case& c : leaving) {
    c.change();
    step(1);
    EXPECT_EQ(batcher.memberCount(), c.membersAfter) << c.what;
  }
  // Enabling it again brings it back as a drawn renderer, but not as a member.
  boxes[2]->SetEnabled(true);
  step(2 * StaticBatcher::kSettleFrames);
  EXPECT_EQ(batcher.memberCount(), 1);
  // On their own are the recoloured, swapped and re-enabled boxes and the spinner; k is still in
  // its batch.
  EXPECT_EQ(stats.meshesDrawn, 4 + 1) << "four on their own, one in a batch";
  render.SetStaticBatching(false);
  step(1);
  EXPECT_EQ(batcher.memberCount(), 0);
  // With batching off, k is drawn by itself, so the total stays at five.
  EXPECT_EQ(stats.meshesDrawn, 5);
}

TEST_F(RenderSystemTest, SteadyFrameAllocatesNothing) {
  engine.scenes().LoadSceneAsync("EngineDemo", LoadSceneMode::Single);
  // A UI-like overlay: panels and text with mark-up, drawn afresh every frame.
  render.AddOverlayDrawer(0, [](Batch2D& ui) {
    ui.DrawRoundedRect({20, 20, 300, 80}, Color::Hex(0x224488), 12);
    ui.PushClip({20, 20, 300, 80});
    TextStyle style;
    style.size = 28;
    style.wrap = true;
    ui.DrawText({30, 30, 280, 60}, "Score <color=#ffcc00><size=36>1234</size></color> <b>best</b>",
                style);
    ui.PopClip();
  });
  runner.RunSeconds(3.0);  // warm up: buffers reach their working size
  g_counting = true;
  // A single known allocation proves that the replaced operators are in use; otherwise a count of
  // 0 below would mean nothing.
  delete new int(1);
  g_counting = false;
  // The exchange also resets the counter, so the measured frames start from 0.
  ASSERT_EQ(g_allocations.exchange(0), 1) << "the allocation counter is not hooked in";
  g_counting = true;
  runner.RunFrames(30);  // the ball keeps moving, the trail growing and ageing, bursts looping
  // Counting stops before the check, so that allocations by the test framework are left out.
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
}  // namespace hf
