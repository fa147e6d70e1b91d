// MeshRenderer component: draws a mesh with a material at its object's
// transform. Both can change at run time: SetColor recolours (this renderer
// only; materials are per renderer), SetMesh and SetMaterial swap them (skins).
// In scene files: "mesh" names a primitive (box, sphere, capsule, cylinder,
// torus, plane, quad), "texture" is a PNG path under assets/, plus "color",
// "lit" and "transparent".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace hf {

template <class T>
class TypeBuilder;
class StaticBatcher;

class MeshRenderer : public Component {
 public:
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  /// A primitive by name; an unknown name is logged and leaves no mesh.
  void SetMeshName(const std::string& name);
  const std::string& meshName() const { return meshName_; }

  Material& material() { return material_; }
  const Material& material() const { return material_; }
  void SetMaterial(const Material& m) { material_ = m; }
  Color color() const { return material_.color; }
  void SetColor(Color c) { material_.color = c; }
  bool lit() const { return material_.lit; }
  void SetLit(bool v) { material_.lit = v; }
  bool transparent() const { return material_.transparent; }
  void SetTransparent(bool v) { material_.transparent = v; }
  /// Loads a PNG under assets/ as the texture; empty clears it.
  void SetTexturePath(const std::string& path);
  const std::string& texturePath() const { return texturePath_; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<MeshRenderer>& t);

 private:
  friend class StaticBatcher;
  // Where the static batcher keeps this renderer: its batch and slot, or how
  // long its pose has stood still, and whether it has shown that it moves.
  struct BatchState {
    int32_t batch = -1;
    uint32_t slot = 0;
    uint32_t pose = 0;
    int stillFrames = 0;
    bool moves = false;
  };

  std::shared_ptr<Mesh> mesh_;
  std::string meshName_;
  std::string texturePath_;
  Material material_;
  BatchState batch_;
};

}  // namespace hf
