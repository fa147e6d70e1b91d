// The physics layers the game's code tests, by the names that
// assets/config/PhysicsLayers.json gives them; Physics::NameToLayer turns a
// name into the layer number the scenes use. Which objects sit on which layer
// is scene data. Hoop rims share the ragdoll's layer, so a ragdoll body
// touching that layer has met a rim.
#pragma once

#include <string_view>

namespace hf::layers {

inline constexpr std::string_view kDefault = "Default";
/// Ground that ends a finished endless run, with Default.
inline constexpr std::string_view kGround = "Ground";
/// The ragdoll's bodies and the hoops' rims.
inline constexpr std::string_view kRagdoll = "Ragdoll";
/// Hoop nets and puncher fists.
inline constexpr std::string_view kHoop = "Hoop";
/// Endless platforms and the spinning bars of spinners.
inline constexpr std::string_view kEndlessPlatform = "EndlessPlatform";
/// Rims without a ring sound of their own.
inline constexpr std::string_view kRingless = "Ringless";

}  // namespace hf::layers
