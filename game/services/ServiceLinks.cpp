/*
 * Holds the single set of links shared by all service managers.
 */
#include "game/services/ServiceLinks.h"

#include "game/core/PerRun.h"

namespace hf {

ServiceLinks& ServiceLinks::Get() {
  static PerRun<ServiceLinks> links;
  return *links;
}

}  // namespace hf
