// The length of one physics step, 0.02 s of scaled time: the engine's fixed
// clock, the 3D and the 2D world all advance by exactly this much per step,
// so recorded drags replay to the same result.
#pragma once

namespace hf {

inline constexpr float kFixedStep = 0.02f;

}  // namespace hf
