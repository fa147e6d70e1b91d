/*
 * Connects a mesh and material to the render system and to named scene properties. Names and paths
 * are stored as given beside the objects they resolve to, so the getters return the original text.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

namespace hf {

HF_COMPONENT(MeshRenderer);

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  // Every entry pairs a getter with a setter: mesh and texture must be looked up when set, and the
  // other values live inside the private material.
  t.Property<std::string>("mesh", &MeshRenderer::meshName, &MeshRenderer::SetMeshName)
      .Property<Color>("color", &MeshRenderer::color, &MeshRenderer::SetColor)
      .Property<std::string>("texture", &MeshRenderer::texturePath, &MeshRenderer::SetTexturePath)
      .Property<bool>("lit", &MeshRenderer::lit, &MeshRenderer::SetLit)
      .Property<bool>("transparent", &MeshRenderer::transparent, &MeshRenderer::SetTransparent);
}

void MeshRenderer::SetMeshName(const std::string& name) {
  meshName_ = name;
  mesh_ = name.empty() ? nullptr : Primitives::ByName(name);
}

void MeshRenderer::SetTexturePath(const std::string& path) {
  texturePath_ = path;
  // Only the texture is replaced; the material's colour and flags stay as they were.
  material_.texture = path.empty() ? nullptr : Texture::LoadPng(Resources::PathOf(path));
}

void MeshRenderer::OnEnable() {
  Engine::Get().GetOrCreateSystem<RenderSystem>().Add(this);
}
void MeshRenderer::OnDisable() {
  if (auto* s = Engine::Get().GetSystem<RenderSystem>()) s->Remove(this);
}

}  // namespace hf
