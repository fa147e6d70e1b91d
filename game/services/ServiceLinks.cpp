#include "game/services/ServiceLinks.h"

namespace hf {

ServiceLinks& ServiceLinks::Get() {
  static ServiceLinks links;
  return links;
}

}  // namespace hf
