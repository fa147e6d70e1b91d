/*
 * Records a frame's draws and plays them back once per camera. BeginFrame empties the lists, the
 * Draw calls append to them, and EndFrame sorts the cameras, runs DrawCamera for each, then draws
 * the screen lines and the UI. DrawCamera splits meshes into opaque and blended, groups them into
 * instanced runs and rebuilds the camera-facing geometry. GL objects live in Gl, which exists only
 * after a successful OpenGL Init; without it the same lists and most stats are produced and the GL
 * calls are skipped.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/render/internal/ShaderProgram.h"

namespace hf {
namespace {

// Each mesh draw is instanced: the two matrices of every instance are vertex
// attributes (locations 3 to 10) read once per instance, so the meshes that
// share a mesh and a look are one draw. The arithmetic is what it would be
// with uniforms, so an instance draws the pixels it would draw on its own.
// Two builds of the mesh shader: with TEXTURED defined it samples the
// material's texture; without, for the untextured materials (most), it has no
// texture coordinates to interpolate and no texture to sample, and gives
// exactly what a white texel would (1 * colour).
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iMvp;
layout(location = 7) in mat4 iNormalMat;
out vec3 vNormal;
#ifdef TEXTURED
layout(location = 2) in vec2 aUv;
out vec2 vUv;
#endif
void main() {
  gl_Position = iMvp * vec4(aPos, 1.0);
  vNormal = (iNormalMat * vec4(aNormal, 0.0)).xyz;
#ifdef TEXTURED
  vUv = aUv;
#endif
})";

// The light direction points away from the light, hence the minus sign. The normal is normalized
// per pixel, as interpolation and scale change its length. Lighting touches only rgb, so alpha
// stays that of the colour and texture.
const char* kMeshFs = R"(
in vec3 vNormal;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 c = texture(uTex, vUv) * uColor;
#else
  vec4 c = uColor;
#endif
  if (uLit != 0) {
    float d = max(dot(normalize(vNormal), -uLightDir), 0.0);
    c.rgb *= uAmbient + uLightColor * d;
  }
  fragColor = c;
})";

constexpr GLuint kInstanceAttribute = 3;  // the first of the eight above
// A mat4 attribute takes four locations, one per column: iMvp has 3 to 6 and iNormalMat 7 to 10.
constexpr GLuint kInstanceAttributes = 8;

// Used for both the dynamic 3D geometry and the 2D batches, so both vertex arrays must keep
// position, uv and colour at locations 0, 1 and 2.
const char* kColorVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  vUv = aUv;
  vColor = aColor;
})";

const char* kColorFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; })";

// The sky's gradient: the colour program without a texture, which gives
// exactly what its white texel did, without sampling it at every pixel.
const char* kShadeVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec4 vColor;
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  vColor = aColor;
})";

const char* kShadeFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; })";

// Upper 3x3 inverse-transpose of the model matrix, for normals under non-uniform scale.
Mat4 NormalMatrix(const Mat4& model) {
  // Only the 3x3 part is filled in; the shader multiplies by a vector with w = 0 and keeps xyz, so
  // the rest has no effect. For a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0),
  // still at right angles to the stretched surface direction (2, -1, 0).
  Mat4 inv = model.Inverse();
  Mat4 n;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) n.m[c][r] = inv.m[r][c];
  return n;
}

// Writes `data` at the start of the buffer, growing it first when it is too small, and leaves it
// bound. Growth at least doubles: from 1000 bytes, a need of 1200 gives 2000 and a need of 2500
// gives 2500. Old contents are lost on growth, so callers pass everything they will draw. An index
// buffer binding belongs to the bound vertex array, so the right one must be bound before the
// call.
void EnsureBuffer(GLenum target, GLuint buffer, size_t bytes, size_t& capacity, const void* data) {
  glBindBuffer(target, buffer);
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(target, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes) glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

}  // namespace

// The GL side of the renderer: programs, buffers and vertex arrays of one context. That context
// must be current whenever a method or the destructor runs.
struct Renderer::Gl {
  // A build of the mesh shader and its uniforms.
  struct MeshProgram {
    ShaderProgram program;
    // -1 is GL's value for a uniform that a program does not have, as with uTex in the untextured
    // build.
    int color = -1, tex = -1, lit = -1, lightDir = -1, lightColor = -1, ambient = -1;

    bool Build(const char* name, bool textured) {
      // GLSL wants the version line before everything else but comments and blanks, so it is added
      // here ahead of the define, and the two mesh sources carry none.
      const std::string head =
          std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "");
      if (!program.Build(name, (head + kMeshVs).c_str(), (head + kMeshFs).c_str())) return false;
      color = program.Location("uColor");
      tex = program.Location("uTex");
      lit = program.Location("uLit");
      lightDir = program.Location("uLightDir");
      lightColor = program.Location("uLightColor");
      ambient = program.Location("uAmbient");
      return true;
    }
    // Uniform values belong to a program, so each build needs its own call. The program is left in
    // use, which DrawCamera counts on.
    void SetLight(const SceneLight& light) const {
      program.Use();
      if (tex >= 0) program.Set(tex, 0);
      program.Set(lightDir, light.direction.Normalized());
      const Color lc = light.color * light.intensity;
      program.Set(lightColor, Vec3{lc.r, lc.g, lc.b});
      program.Set(ambient, Vec3{light.ambient.r, light.ambient.g, light.ambient.b});
    }
  };
  MeshProgram textured, plain;
  ShaderProgram color, shade;
  int cMvp = -1, cTex = -1, sMvp = -1;
  GLuint dynVao = 0, dynVbo = 0, dynIbo = 0;
  // Capacities are in bytes and are kept up to date by EnsureBuffer.
  size_t dynVboCap = 0, dynIboCap = 0;
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  size_t uiVboCap = 0, uiIboCap = 0;
  GLuint instanceVbo = 0;
  size_t instanceVboCap = 0;
  std::vector<GpuNames> released;
  uint32_t context = 0;  // generation of the context the renderer draws in

  // Names still 0 are ignored by GL, so this also works for an object dropped halfway through
  // Init.
  ~Gl() {
    GLuint vaos[2] = {dynVao, uiVao};
    GLuint bufs[5] = {dynVbo, dynIbo, uiVbo, uiIbo, instanceVbo};
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(5, bufs);
  }

  void DrainReleased() {
    GpuResource::TakeReleased(released);
    for (const GpuNames& n : released) {
      // Names from another context mean nothing here, and the same number may belong to a live
      // object in this one, so they must not be deleted.
      if (n.context != context) continue;  // died with an earlier context
      if (n.kind == GpuNames::Kind::Mesh) {
        // The order matches Upload: the vertex array first, then the vertex and index buffers.
        glDeleteVertexArrays(1, &n.names[0]);
        glDeleteBuffers(2, &n.names[1]);
      } else if (n.kind == GpuNames::Kind::Texture) {
        glDeleteTextures(1, &n.names[0]);
      }
    }
    released.clear();
  }

  // Binds to unit 0, with white standing in for null. The GL texture is created at its first use
  // in this context, and pixels, filter and wrap are sent only when the version differs from the
  // uploaded one.
  void Bind(const Texture* t) {
    if (!t) t = Texture::White().get();
    GpuResource& g = t->gpu();
    if (!g.LiveIn(context)) {
      g.gpu.kind = GpuNames::Kind::Texture;
      g.gpu.context = context;
      glGenTextures(1, &g.gpu.names[0]);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.gpu.names[0]);
    if (g.uploadedVersion == t->version()) return;
    g.uploadedVersion = t->version();
    // Rows are packed without padding. At GL's default alignment of 4, a one-byte format 5 pixels
    // wide would be read as if its rows were 8 bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t->format() == Texture::Format::Alpha8) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t->width(), t->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                   t->alpha().data());
      // Only the red channel is stored; the swizzle makes it read as white with that value as
      // alpha, so the colour shader tints it like any other texture.
      GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
      // With a null pointer GL allocates the storage without filling it.
      const void* px = t->image().empty() ? nullptr : t->image().pixels().data();
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, px);
    }
    bool linear = t->filter() == Texture::Filter::Linear;
    // A mipmap filter is chosen only when the levels are generated below; without them the texture
    // would be incomplete and would not sample properly.
    GLint minFilter = t->mipmaps() ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                   : (linear ? GL_LINEAR : GL_NEAREST);
    if (t->mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = t->wrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }

  // Leaves the mesh's vertex array bound, ready for PointInstances and the draw. Buffers are
  // refilled only when the mesh's version has changed.
  void Upload(const Mesh& m) {
    GpuResource& g = m.gpu();
    if (!g.LiveIn(context)) {
      g.gpu.kind = GpuNames::Kind::Mesh;
      g.gpu.context = context;
      glGenVertexArrays(1, &g.gpu.names[0]);
      glGenBuffers(2, &g.gpu.names[1]);
      glBindVertexArray(g.gpu.names[0]);
      glBindBuffer(GL_ARRAY_BUFFER, g.gpu.names[1]);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.gpu.names[2]);
      auto stride = GLsizei(sizeof(MeshVertex));
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            (void*)offsetof(MeshVertex, position));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, normal));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, uv));
      // A divisor of 1 advances these attributes once per instance instead of once per vertex.
      // Their pointers are left to PointInstances, as they change with each run.
      for (GLuint a = kInstanceAttribute; a < kInstanceAttribute + kInstanceAttributes; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
      }
    }
    glBindVertexArray(g.gpu.names[0]);
    if (g.uploadedVersion == m.version()) return;
    g.uploadedVersion = m.version();
    // The vertex array does not remember the array buffer binding, so it is bound again here. It
    // does remember the index buffer, which can be filled below without a bind.
    glBindBuffer(GL_ARRAY_BUFFER, g.gpu.names[1]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices().size() * sizeof(MeshVertex)),
                 m.vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices().size() * sizeof(uint32_t)),
                 m.indices().data(), GL_STATIC_DRAW);
  }

  // Points the bound mesh's instance attributes at instance `first` of instanceVbo.
  void PointInstances(uint32_t first) const {
    // glVertexAttribPointer takes the buffer bound at the time of the call, so this has to come
    // first. GL 3.3 has no draw call with a base instance, so the run's start goes into the
    // pointers instead.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const auto stride = GLsizei(sizeof(MeshInstance));
    const uintptr_t base = uintptr_t(first) * sizeof(MeshInstance);
    auto at = [&](size_t offset) { return (void*)(base + offset); };
    for (GLuint c = 0; c < 4; ++c) {
      // Column c lies 16 * c bytes into its matrix, so column 2 starts at byte 32.
      glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(MeshInstance, mvp) + c * 4 * sizeof(float)));
      glVertexAttribPointer(kInstanceAttribute + 4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(MeshInstance, normal) + c * 4 * sizeof(float)));
    }
  }
};

Renderer::Renderer(RenderBackend backend, uint32_t contextGeneration)
    : wantGl_(backend == RenderBackend::OpenGL), contextGeneration_(contextGeneration) {
  // Room for a thousand particles' quads (an explosion is a few hundred) and
  // the trails, so that an effect in flight does not grow the frame's mesh.
  dynMesh_.vertices.reserve(kReservedDynamicQuads * 4);
  dynMesh_.indices.reserve(kReservedDynamicQuads * 6);
  // One draw per change of texture among them; a frame has a few.
  dynDraws_.reserve(64);
}

Renderer::~Renderer() {
  // The names waiting for deletion may belong to this context, so they are freed while gl_ is
  // still there to do it.
  if (gl_) gl_->DrainReleased();
}

bool Renderer::Init() {
  if (!wantGl_) return true;
  // Moved into gl_ only at the end. When a shader fails, this object cleans up after itself and
  // gl_ stays null, which the drawing code treats as headless.
  auto gl = std::make_unique<Gl>();
  gl->context = contextGeneration_;
  HF_FAIL_IF_V(!gl->textured.Build("mesh", true) || !gl->plain.Build("mesh (untextured)", false) ||
                   !gl->color.Build("color", kColorVs, kColorFs) ||
                   !gl->shade.Build("shade", kShadeVs, kShadeFs),
               false, "renderer: shaders failed; drawing nothing (headless)");
  gl->cMvp = gl->color.Location("uMvp");
  gl->cTex = gl->color.Location("uTex");
  gl->sMvp = gl->shade.Location("uMvp");

  // Dynamic 3D geometry: ColorVertex; 2D: Vertex2D (z is filled in as 0).
  glGenVertexArrays(1, &gl->dynVao);
  glGenBuffers(1, &gl->dynVbo);
  glGenBuffers(1, &gl->dynIbo);
  glBindVertexArray(gl->dynVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->dynVbo);
  // Recorded in the vertex array bound above, so a later bind of dynVao brings this index buffer
  // with it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->dynIbo);
  auto cs = GLsizei(sizeof(ColorVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, cs, (void*)offsetof(ColorVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, cs, (void*)offsetof(ColorVertex, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, cs, (void*)offsetof(ColorVertex, color));

  // Has no vertex array of its own: each mesh's vertex array points its instance attributes here.
  glGenBuffers(1, &gl->instanceVbo);

  glGenVertexArrays(1, &gl->uiVao);
  glGenBuffers(1, &gl->uiVbo);
  glGenBuffers(1, &gl->uiIbo);
  glBindVertexArray(gl->uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->uiVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->uiIbo);
  auto us = GLsizei(sizeof(Vertex2D));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, (void*)offsetof(Vertex2D, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, (void*)offsetof(Vertex2D, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, us, (void*)offsetof(Vertex2D, color));
  // Unbound so that an index buffer bound later does not replace the one recorded in uiVao.
  glBindVertexArray(0);
  gl_ = std::move(gl);
  return true;
}

const std::shared_ptr<Texture>& Renderer::SoftDot() {
  // Made on the first call and not deleted, so no destructor runs for it when the program exits.
  static const auto* dot = [] {
    constexpr int n = 64;
    Image img(n, n);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        // Pixel centres mapped to -1..1: x = 0 gives -0.984, and the dot's rim is at distance 1.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        float a = Clamp01((1 - d) * 4);  // solid core, soft rim
        // A smoothstep over the outer quarter: alpha is 1 up to distance 0.75, 0.5 at 0.875 and 0
        // from 1 outwards.
        img.Set(x, y, Rgba8::From({1, 1, 1, a * a * (3 - 2 * a)}));
      }
    }
    return new std::shared_ptr<Texture>(std::make_shared<Texture>(std::move(img)));
  }();
  return *dot;
}

// Starts a new recording. Meshes, emitters, trails and textures are recorded by pointer and read
// in EndFrame, so they must stay alive and in place until it returns.
void Renderer::BeginFrame(Vec2 size) {
  size_ = size;
  cameras_.clear();
  meshes_.clear();
  dyn_.clear();
  linePoints_.clear();
  overlay_.Begin(size);
  ui_.Begin(size);
  stats_ = {};
  if (gl_) gl_->DrainReleased();
}

void Renderer::AddCamera(const ViewCamera& camera) {
  cameras_.push_back(camera);
}

void Renderer::DrawMesh(const Mesh& mesh, const Material& material, const Mat4& model, int layer) {
  // With nothing to draw, the mesh is kept out of the stats as well.
  if (mesh.indices().empty()) return;
  meshes_.push_back({&mesh, material, model, model.TransformPoint(mesh.bounds().center), layer, 1});
}

// The vertices are taken to be in world space already, hence the identity matrix. Blended
// materials are turned away because their meshes must be sorted one by one. `members` is how many
// meshes the batch stands for, so that meshesDrawn counts them all.
void Renderer::DrawMeshBatch(const Mesh& mesh, const Material& material, int layer, int members) {
  if (mesh.indices().empty() || material.blends()) return;
  meshes_.push_back({&mesh, material, Mat4::Identity(), mesh.bounds().center, layer, members});
}

void Renderer::DrawWorldLine(std::span<const WorldLinePoint> points, const Texture* texture,
                             int layer) {
  if (points.size() < 2) return;
  // Recorded before the points are appended, so the current size is the index of the first one. An
  // index stays valid when linePoints_ grows, where a pointer would not.
  dyn_.push_back({DynKind::WorldLine, nullptr, texture, uint32_t(linePoints_.size()),
                  uint32_t(points.size()), layer});
  linePoints_.insert(linePoints_.end(), points.begin(), points.end());
}

void Renderer::DrawParticles(const ParticleEmitter& emitter, const Texture* texture, int layer) {
  dyn_.push_back({DynKind::Particles, &emitter, texture ? texture : SoftDot().get(), 0, 0, layer});
  // Child emitters get the caller's texture, still null if it was, so each falls back to the soft
  // dot in the same way.
  for (size_t i = 0; i < emitter.childCount(); ++i) DrawParticles(emitter.child(i), texture, layer);
}

void Renderer::DrawTrail(const TrailRibbon& trail, const Texture* texture, int layer) {
  dyn_.push_back({DynKind::Trail, &trail, texture, 0, 0, layer});
}

void Renderer::DrawScreenLine(std::span<const Vec2> points, const ScreenLineStyle& style) {
  LineMesher::BuildScreenLine(points, style, overlay_);
}

// Builds the lines, trails and particles for one camera. They are turned towards the viewer, so
// the mesh cannot be shared between cameras and is rebuilt for each.
void Renderer::BuildDynamic(const ViewCamera& cam) {
  dynMesh_.Clear();
  dynDraws_.clear();
  Vec3 right = cam.right(), up = cam.up();
  for (const DynItem& d : dyn_) {
    if (!cam.DrawsLayer(d.layer)) continue;
    uint32_t first = uint32_t(dynMesh_.indices.size());
    switch (d.kind) {
      case DynKind::WorldLine:
        LineMesher::BuildWorldLine({linePoints_.data() + d.firstPoint, d.pointCount}, cam.position,
                                   dynMesh_);
        break;
      case DynKind::Trail:
        static_cast<const TrailRibbon*>(d.source)->Build(cam.position, dynMesh_);
        break;
      case DynKind::Particles:
        for (const Particle& p : static_cast<const ParticleEmitter*>(d.source)->particles()) {
          // Half the size to each side of the centre: a particle of size 2 reaches 1 unit along
          // the camera's right and up.
          Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
          // Taken before the four corners are pushed, as they become b to b + 3.
          uint32_t b = dynMesh_.base();
          dynMesh_.vertices.push_back({p.position - r - u, {0, 0}, p.color});
          dynMesh_.vertices.push_back({p.position + r - u, {1, 0}, p.color});
          dynMesh_.vertices.push_back({p.position + r + u, {1, 1}, p.color});
          dynMesh_.vertices.push_back({p.position - r + u, {0, 1}, p.color});
          dynMesh_.Quad(b, b + 1, b + 2, b + 3);
        }
        break;
    }
    uint32_t count = uint32_t(dynMesh_.indices.size()) - first;
    // An item without geometry must not add a draw, nor come between two that could be joined.
    if (count == 0) continue;
    const Texture* tex = d.texture ? d.texture : Texture::White().get();
    // Joins only with the draw just before, which keeps the items in their recorded order. Its
    // indices end where these begin, so a larger count covers both. Textures A, A, B, A make three
    // draws.
    if (!dynDraws_.empty() && dynDraws_.back().texture == tex) {
      dynDraws_.back().indexCount += count;
    } else {
      dynDraws_.push_back({tex, first, count});
    }
  }
  // Added up over the cameras, so geometry seen by two of them counts twice.
  stats_.dynamicTriangles += int(dynMesh_.indices.size() / 3);
}

void Renderer::DrawCamera(const ViewCamera& cam) {
  Rect px = cam.PixelRect(size_);
  // A view without height would divide by zero, so it gets a square aspect.
  float aspect = px.height > 0 ? px.width / px.height : 1;
  Mat4 view = cam.ViewMatrix();
  Mat4 viewProj = cam.ProjectionMatrix(aspect) * view;

  opaque_.clear();
  blended_.clear();
  for (uint32_t i = 0; i < meshes_.size(); ++i) {
    const MeshItem& m = meshes_[i];
    if (!cam.DrawsLayer(m.layer)) {
      ++stats_.meshesCulled;
      continue;
    }
    (m.material.blends() ? blended_ : opaque_).push_back(i);
    stats_.meshesDrawn += m.members;
    stats_.meshTriangles += int(m.mesh->triangleCount());
  }
  // Far to near along the view direction.
  Vec3 fwd = cam.forward();
  std::sort(blended_.begin(), blended_.end(), [&](uint32_t a, uint32_t b) {
    // Compares distance along the view direction, not from the eye. The comparison must be strict
    // for std::sort; items at equal distance may come out in either order.
    return Dot(meshes_[a].center - cam.position, fwd) > Dot(meshes_[b].center - cam.position, fwd);
  });
  BuildDynamic(cam);
  // Everything above runs headless too, which keeps the mesh and triangle stats the same with and
  // without GL.
  if (!gl_) return;

  Gl& gl = *gl_;
  glViewport(GLint(px.x), GLint(px.y), GLsizei(px.width), GLsizei(px.height));
  // glClear ignores the viewport but obeys the scissor box, so without it a camera with a small
  // view would clear the depth of the whole screen.
  glEnable(GL_SCISSOR_TEST);
  glScissor(GLint(px.x), GLint(px.y), GLsizei(px.width), GLsizei(px.height));
  glClear(GL_DEPTH_BUFFER_BIT);
  // A camera that does not clear to sky keeps the colours already there, and so draws over the
  // cameras before it.
  if (cam.clearSky) {
    // The sky: a quad in clip space, bottom to top colour.
    ColorVertex sky[4] = {{{-1, -1, 0}, {0, 0}, cam.sky.bottom},
                          {{1, -1, 0}, {0, 0}, cam.sky.bottom},
                          {{1, 1, 0}, {0, 0}, cam.sky.top},
                          {{-1, 1, 0}, {0, 0}, cam.sky.top}};
    uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    // With the depth test off nothing is written to the depth buffer either, so the sky stays
    // behind all that follows.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    gl.shade.Use();
    gl.shade.Set(gl.sMvp, Mat4::Identity());
    // Bound before the uploads, since EnsureBuffer binds the index buffer into whichever vertex
    // array is current.
    glBindVertexArray(gl.dynVao);
    EnsureBuffer(GL_ARRAY_BUFFER, gl.dynVbo, sizeof sky, gl.dynVboCap, sky);
    EnsureBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.dynIbo, sizeof idx, gl.dynIboCap, idx);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  gl.textured.SetLight(light_);
  gl.plain.SetLight(light_);
  // The plain program was the last one used by SetLight, so tracking starts there.
  const Gl::MeshProgram* bound = &gl.plain;
  // The opaque meshes, one draw per mesh and look (texture, colour, lit) in
  // the order of each pair's first mesh (the depth test decides what shows,
  // so only surfaces at exactly equal depth could tell the order), then the
  // blended ones one at a time, far to near.
  runs_.clear();
  runOf_.clear();
  auto sameLook = [](const MeshRun& r, const MeshItem& m) {
    return r.mesh == m.mesh && r.material->texture == m.material.texture &&
           r.material->color == m.material.color && r.material->lit == m.material.lit;
  };
  // First pass: finds each mesh's run by a linear search, adds one when there is none, and counts
  // its members. runOf_ remembers the run for the second pass.
  for (uint32_t i : opaque_) {
    const MeshItem& m = meshes_[i];
    size_t r = 0;
    while (r < runs_.size() && !sameLook(runs_[r], m)) ++r;
    // The material pointer leads into meshes_, which must not grow until the runs are drawn.
    if (r == runs_.size()) runs_.push_back({m.mesh, &m.material, 0, 0});
    ++runs_[r].count;
    runOf_.push_back(uint32_t(r));
  }
  const size_t opaqueRuns = runs_.size();
  uint32_t first = 0;
  // Turns the counts into start positions: counts of 3, 1 and 2 give starts of 0, 3 and 4. The
  // count goes back to 0 to serve as the fill position in the next loop.
  for (MeshRun& r : runs_) {
    r.firstInstance = first;
    first += r.count;
    r.count = 0;
  }
  instances_.resize(opaque_.size() + blended_.size());
  auto instance = [&](const MeshItem& m) {
    return MeshInstance{viewProj * m.model, NormalMatrix(m.model)};
  };
  for (size_t k = 0; k < opaque_.size(); ++k) {
    MeshRun& r = runs_[runOf_[k]];
    // Once the loop ends, each count is back at its full value, ready for the draw.
    instances_[r.firstInstance + r.count++] = instance(meshes_[opaque_[k]]);
  }
  for (uint32_t i : blended_) {
    const MeshItem& m = meshes_[i];
    // `first` now equals the number of opaque meshes, so the blended instances follow them. Each
    // gets a run of its own even when looks match, because joining them could break the far to
    // near order.
    runs_.push_back({m.mesh, &m.material, first, 1});
    instances_[first++] = instance(m);
  }
  // All instances go up in one upload; the runs then differ only in where they start reading.
  EnsureBuffer(GL_ARRAY_BUFFER, gl.instanceVbo, instances_.size() * sizeof(MeshInstance),
               gl.instanceVboCap, instances_.data());
  auto draw = [&](const MeshRun& r) {
    // Must come before PointInstances, which writes into the vertex array that Upload leaves
    // bound.
    gl.Upload(*r.mesh);
    gl.PointInstances(r.firstInstance);
    const Texture* texture = r.material->texture.get();
    const Gl::MeshProgram* p = texture ? &gl.textured : &gl.plain;
    if (p != bound) p->program.Use();
    bound = p;
    if (texture) gl.Bind(texture);
    // Set for every run, as the program still holds the values of the last run that used it.
    p->program.Set(p->color, r.material->color);
    p->program.Set(p->lit, r.material->lit ? 1 : 0);
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(r.mesh->indices().size()), GL_UNSIGNED_INT,
                            nullptr, GLsizei(r.count));
    ++stats_.drawCalls;
  };
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (size_t k = 0; k < opaqueRuns; ++k) draw(runs_[k]);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are tested against the opaque depth but do not write their own, so they
  // cannot hide the particles and lines drawn after them.
  glDepthMask(GL_FALSE);
  for (size_t k = opaqueRuns; k < runs_.size(); ++k) draw(runs_[k]);

  if (!dynDraws_.empty()) {
    // Dynamic geometry shows from both sides, so its winding does not matter. Blending stays on
    // and depth writes stay off from the blended meshes.
    glDisable(GL_CULL_FACE);
    gl.color.Use();
    gl.color.Set(gl.cMvp, viewProj);
    gl.color.Set(gl.cTex, 0);
    glBindVertexArray(gl.dynVao);
    EnsureBuffer(GL_ARRAY_BUFFER, gl.dynVbo, dynMesh_.vertices.size() * sizeof(ColorVertex),
                 gl.dynVboCap, dynMesh_.vertices.data());
    EnsureBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.dynIbo, dynMesh_.indices.size() * sizeof(uint32_t),
                 gl.dynIboCap, dynMesh_.indices.data());
    for (const DynDraw& d : dynDraws_) {
      gl.Bind(d.texture);
      // The last argument is a byte offset into the bound index buffer: first index 12 is byte 48.
      glDrawElements(GL_TRIANGLES, GLsizei(d.indexCount), GL_UNSIGNED_INT,
                     (void*)(uintptr_t(d.firstIndex) * sizeof(uint32_t)));
      ++stats_.drawCalls;
    }
  }
  // Clearing depth obeys the depth mask, so the next camera's clear would do nothing if this
  // stayed off.
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
}

void Renderer::DrawBatch(const Batch2D& batch, int& triangles) {
  // Counted before the early return, so headless frames report their triangles too.
  triangles += int(batch.indices().size() / 3);
  if (!gl_ || batch.commands().empty()) return;
  Gl& gl = *gl_;
  // Back to the whole screen, since the last camera may have left a smaller viewport.
  glViewport(0, 0, GLsizei(size_.x), GLsizei(size_.y));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.color.Use();
  gl.color.Set(gl.cMvp, Mat4::Ortho(0, size_.x, 0, size_.y, -1, 1));
  gl.color.Set(gl.cTex, 0);
  glBindVertexArray(gl.uiVao);
  EnsureBuffer(GL_ARRAY_BUFFER, gl.uiVbo, batch.vertices().size() * sizeof(Vertex2D), gl.uiVboCap,
               batch.vertices().data());
  EnsureBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.uiIbo, batch.indices().size() * sizeof(uint32_t),
               gl.uiIboCap, batch.indices().data());
  for (const auto& c : batch.commands()) {
    // Clipping is set for each command, so a clip box does not carry over to the next one.
    if (c.clipped) {
      glEnable(GL_SCISSOR_TEST);
      const PixelBox s = ScissorBox(c.clip);
      glScissor(s.x, s.y, s.width, s.height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    gl.Bind(c.texture);
    glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                   (void*)(uintptr_t(c.firstIndex) * sizeof(uint32_t)));
    ++stats_.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::EndFrame() {
  // Insertion sort: stable (equal depths keep their order) and, unlike stable_sort, never
  // allocates.
  for (size_t i = 1; i < cameras_.size(); ++i) {
    // Lower depths are drawn first, so a camera with a higher depth ends up on top.
    for (size_t j = i; j > 0 && cameras_[j].depth < cameras_[j - 1].depth; --j) {
      std::swap(cameras_[j], cameras_[j - 1]);
    }
  }
  stats_.cameras = int(cameras_.size());
  if (gl_) {
    // A scissor box left on would limit the clear to part of the screen.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, GLsizei(size_.x), GLsizei(size_.y));
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const ViewCamera& cam : cameras_) DrawCamera(cam);
  // The last camera leaves its scissor test on, which would cut off the 2D batches.
  if (gl_) glDisable(GL_SCISSOR_TEST);
  // Drawn after all the cameras, so screen lines and UI appear once and over every view, with the
  // UI on top.
  DrawBatch(overlay_, stats_.overlayTriangles);
  DrawBatch(ui_, stats_.uiTriangles);
  if (gl_) glBindVertexArray(0);
}

bool Renderer::ReadPixels(Image& out) const {
  HF_FAIL_IF_V(!gl_, false, "cannot read pixels from a headless renderer");
  out.Resize(int(size_.x), int(size_.y));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Reads the back buffer, where the frame is until the swap. GL delivers the rows from the bottom
  // up.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, GLsizei(size_.x), GLsizei(size_.y), GL_RGBA, GL_UNSIGNED_BYTE,
               out.pixels().data());
  // The default framebuffer may have no alpha; a screenshot is opaque.
  for (auto& p : out.pixels()) p.a = 255;
  return true;
}

}  // namespace hf
