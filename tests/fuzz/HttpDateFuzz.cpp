// The HTTP Date parser behind the prize wheel's time fetch: any text gives a
// time or none, without a sanitizer report.
#include "engine/services/TimeFetch.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hf::TimeFetch::ParseHttpDate(hf::fuzz::AsText(data, size));
  return 0;
}
