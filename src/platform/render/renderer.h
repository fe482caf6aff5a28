#pragma once
/// Base of the components the renderer draws: their materials and a per-renderer
/// property block laid over them. Only the derived kinds are added to objects.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/render_registry.h"

namespace boxer {

class TypeRegistry;

class Renderer : public Component {
 public:
  static void Register(TypeRegistry& r);

  /// Materials, one per sub-mesh; shared assets, never owned by one renderer.
  std::vector<std::shared_ptr<Material>> materials;

  /// The first material, or null when there is none.
  const std::shared_ptr<Material>& material() const;
  /// Replaces the first material (adds it when the list is empty); null clears it.
  void SetMaterial(std::shared_ptr<Material> m);

  /// Copies this renderer's overrides into out (replacing out's contents).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  /// Replaces this renderer's overrides with a copy of block.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  /// The overrides the renderer draws with (read-only view).
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

 protected:
  explicit Renderer(RenderRegistry::Kind kind) : kind_(kind) {}
  /// Listed for drawing while enabled; a kind that adds its own keeps these.
  void OnEnable() override;
  void OnDisable() override;

 private:
  MaterialPropertyBlock block_;
  RenderRegistry::Kind kind_;
  int drawIndex_ = -1;
};

}  // namespace boxer
