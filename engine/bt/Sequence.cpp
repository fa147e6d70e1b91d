/*
 * Ties Sequence to Node; its run logic comes from OrderedComposite.
 */
#include "engine/bt/Sequence.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

HF_TYPE_OF(Sequence, Node);

}  // namespace hf::bt
