// Language files: the input plays assets/locale/en.json (the first language),
// the shipped German file stays beside it. Loading, switching languages and
// formatting every term with arguments never stop the game: what cannot be
// used is logged and falls back.
#include <string>
#include <vector>

#include "engine/locale/Localization.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hf::fuzz::QuietLog();
  hf::fuzz::WriteText(hf::fuzz::ScratchAssets() / "locale/languages.json", R"(["en", "de"])");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hf::fuzz::WriteText(hf::fuzz::ScratchAssets() / "locale/en.json", hf::fuzz::AsText(data, size));
  hf::Localization& locale = hf::Localization::Get();
  locale.Reload();
  const std::vector<std::string> args = {"1", "two", "{0}"};
  for (const char* code : {"en", "de"}) {
    locale.SetCurrentLanguage(code);
    for (const std::string& term : locale.Terms()) locale.Format(term, args);
  }
  locale.MissingTerms("de");
  locale.LanguageNames();
  return 0;
}
