/*
 * Keeps one component alive across scene loads and hands it out as the owner for sequences that
 * have no scene object.
 */
#include "game/ui/SequenceHost.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace hf {

HF_COMPONENT(SequenceHost);

namespace {
Handle<SequenceHost> host;
}

SequenceHost& SequenceHost::Get() {
  // A host already being destroyed may still resolve through the handle, so it counts as gone and
  // a new one is made.
  if (SequenceHost* h = host.Get(); h && !h->IsDestroying()) return *h;
  GameObject* object = GameObject::Create("[SequenceHost]");
  object->DontDestroyOnLoad();
  SequenceHost* made = object->AddComponent<SequenceHost>();
  host = made;
  return *made;
}

SequenceRef SequenceHost::Start(Sequence sequence) {
  return StartSequence(Get(), std::move(sequence));
}

}  // namespace hf
