// SandboxStorePrices: the price texts the store sandbox reports, from the
// configuration asset assets/config/SandboxStorePrices.json.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/TypeRegistry.h"

namespace hf {

struct SandboxStorePrice {
  std::string product;
  std::string price;
  static void Describe(TypeBuilder<SandboxStorePrice>& t) {
    t.Field("product", &SandboxStorePrice::product).Field("price", &SandboxStorePrice::price);
  }
};

struct SandboxStorePrices {
  std::vector<SandboxStorePrice> prices;
  static void Describe(TypeBuilder<SandboxStorePrices>& t) {
    t.Field("prices", &SandboxStorePrices::prices);
  }
};

}  // namespace hf
