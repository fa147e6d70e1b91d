/*
 * Ties Selector to Node; its run logic comes from OrderedComposite.
 */
#include "engine/bt/Selector.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

HF_TYPE_OF(Selector, Node);

}  // namespace hf::bt
