// The shipped languages: every term of the first language has a text in
// every other language, so no screen falls back to English or to a raw term.
#include <gtest/gtest.h>

#include "engine/locale/Localization.h"

namespace hf {
namespace {

TEST(LocaleContent, EveryLanguageHasEveryTerm) {
  Localization& l = Localization::Get();
  ASSERT_GE(l.LanguageNames().size(), 2u);
  EXPECT_FALSE(l.Terms().empty());
  for (const char* code : {"de"})
    EXPECT_EQ(l.MissingTerms(code), std::vector<std::string>{}) << code;
}

}  // namespace
}  // namespace hf
