// ITutorialEvent marks a game event type for which a tutorial step may wait
// (the event struct derives from it). It has no operations.
#pragma once

namespace hf {

struct ITutorialEvent {};

}  // namespace hf
