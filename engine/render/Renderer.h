// Draws one frame: 3D items through every camera, then screen-space lines,
// then the 2D UI batch on top. Usage per frame:
//   BeginFrame(size); SetLight; AddCamera(...); Draw*(...);
//   overlay()/ui() 2D calls; EndFrame();  [ReadPixels(image)]
// Items live until EndFrame; meshes, textures, emitters and trails are
// borrowed and must outlive it. Each camera draws the items whose layer is in
// its culling mask, in increasing camera depth: its sky gradient (if it clears),
// opaque meshes (one instanced draw per mesh and look), then blended meshes
// far to near with particles, trails and world lines. World-facing geometry
// is rebuilt per camera.
// Headless renderers make no GL calls but do all the CPU work (culling,
// sorting, building lines, particles, trails and text), so counts in stats()
// match a GL run. A GL renderer needs a current GL 3.3 core context (Window).
// Buffers are reused: a steady frame allocates nothing.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/Batch2D.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/Image.h"
#include "engine/render/LineMesher.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRibbon.h"
#include "engine/render/ViewCamera.h"

namespace hf {

enum class RenderBackend { Headless, OpenGL };

struct SceneLight {
  Vec3 direction = Vec3{0.6f, -1.0f, 0.35f}.Normalized();  ///< the way the light travels
  Color color = Color::White();
  float intensity = 1.0f;
  Color ambient = {0.35f, 0.37f, 0.42f, 1};
};

struct RenderStats {
  int cameras = 0;
  int meshesDrawn = 0;   ///< meshes drawn summed over cameras (a batch counts its members)
  int meshesCulled = 0;  ///< mesh items a camera skipped for its culling mask
  int dynamicTriangles = 0;
  int meshTriangles = 0;
  int overlayTriangles = 0;
  int uiTriangles = 0;
  int drawCalls = 0;  ///< GL draw calls (0 headless)
};

class Renderer {
 public:
  /// `contextGeneration` identifies the GL context (Window::contextGeneration()); unused headless.
  explicit Renderer(RenderBackend backend, uint32_t contextGeneration = 0);
  ~Renderer();
  static constexpr size_t kReservedDynamicQuads = 1024;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Compiles shaders and creates buffers (GL); false (logged) when that fails,
  /// after which the renderer behaves as headless.
  bool Init();
  RenderBackend backend() const { return gl_ ? RenderBackend::OpenGL : RenderBackend::Headless; }

  void BeginFrame(Vec2 framebufferSize);
  Vec2 framebufferSize() const { return size_; }
  void SetLight(const SceneLight& light) { light_ = light; }
  const SceneLight& light() const { return light_; }
  void AddCamera(const ViewCamera& camera);

  /// `layer` is 0..31; cameras whose culling mask lacks it skip the item.
  void DrawMesh(const Mesh& mesh, const Material& material, const Mat4& model, int layer = 0);
  /// A mesh already in world space that stands for `members` meshes (a static
  /// batch): one draw, counted in the stats as its members. Never blended.
  void DrawMeshBatch(const Mesh& mesh, const Material& material, int layer, int members);
  /// Copies the points; drawn unlit as a camera-facing ribbon.
  void DrawWorldLine(std::span<const WorldLinePoint> points, const Texture* texture = nullptr,
                     int layer = 0);
  /// Camera-facing quads, one per particle (and its children); `texture` null draws round dots.
  void DrawParticles(const ParticleEmitter& emitter, const Texture* texture = nullptr,
                     int layer = 0);
  void DrawTrail(const TrailRibbon& trail, const Texture* texture = nullptr, int layer = 0);
  /// A line in pixels over the 3D scene and under the UI.
  void DrawScreenLine(std::span<const Vec2> points, const ScreenLineStyle& style);

  /// 2D over the 3D scene, under the UI (screen lines go here).
  Batch2D& overlay() { return overlay_; }
  /// 2D on top of everything (the UI toolkit draws here).
  Batch2D& ui() { return ui_; }

  void EndFrame();
  const RenderStats& stats() const { return stats_; }

  /// Reads the drawn frame (before the window swaps) into `out`, rows bottom-up.
  /// False (logged) when headless.
  bool ReadPixels(Image& out) const;

  /// A shared soft round dot (generated), the default particle texture.
  static const std::shared_ptr<Texture>& SoftDot();

 private:
  struct MeshItem {
    const Mesh* mesh;
    Material material;
    Mat4 model;
    Vec3 center;  // world position used to sort blended items
    int layer;
    int members;  // meshes it stands for: 1, or a static batch's count
  };
  enum class DynKind { WorldLine, Particles, Trail };
  struct DynItem {
    DynKind kind;
    const void* source;  // ParticleEmitter or TrailRibbon
    const Texture* texture;
    uint32_t firstPoint, pointCount;  // world lines: range in linePoints_
    int layer;
  };
  struct DynDraw {
    const Texture* texture;
    uint32_t firstIndex, indexCount;
  };
  // One instance of a mesh draw, as the mesh shader reads it.
  struct MeshInstance {
    Mat4 mvp;
    Mat4 normal;
  };
  // A mesh drawn with one look: `count` instances from `firstInstance`.
  struct MeshRun {
    const Mesh* mesh;
    const Material* material;
    uint32_t firstInstance, count;
  };
  struct Gl;

  void DrawCamera(const ViewCamera& cam);
  void BuildDynamic(const ViewCamera& cam);
  void DrawBatch(const Batch2D& batch, int& triangles);

  std::unique_ptr<Gl> gl_;
  bool wantGl_;
  uint32_t contextGeneration_;
  Vec2 size_;
  SceneLight light_;
  std::vector<ViewCamera> cameras_;
  std::vector<MeshItem> meshes_;
  std::vector<uint32_t> opaque_, blended_;
  std::vector<MeshRun> runs_;
  std::vector<uint32_t> runOf_;  // the run of each of opaque_
  std::vector<MeshInstance> instances_;
  std::vector<DynItem> dyn_;
  std::vector<WorldLinePoint> linePoints_;
  DynamicMesh dynMesh_;
  std::vector<DynDraw> dynDraws_;
  Batch2D overlay_, ui_;
  RenderStats stats_;
};

}  // namespace hf
