#include "engine/locale/Localization.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace hf {
namespace {

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderrEnabled(false);
    Resources::AddSearchRoot(HF_TEST_DIR "/engine/locale/fixtures");
    Localization::Get().Reload();
    Localization::Get().SetCurrentLanguage("en");
  }
  void TearDown() override {
    Resources::ClearSearchRoots();
    Log::SetStderrEnabled(true);
  }
};

TEST_F(LocalizationTest, TranslatesFormatsAndSwitches) {
  Localization& l = Localization::Get();
  EXPECT_EQ(l.LanguageNames(), (std::vector<std::string>{"English", "Français"}))
      << "broken xx is skipped";
  EXPECT_EQ(l.FormatArgs("Level/Title", 3), "Level 3");
  std::string kept;
  int changes = 0;
  l.persist = [&](const std::string& code) { kept = code; };
  uint64_t id = l.languageChanged.Add([&] { ++changes; });
  EXPECT_TRUE(l.SetCurrentLanguage("Français"));
  EXPECT_EQ(kept, "fr");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(l.FormatArgs("Shop/Need", 20, "Skin"), "Il manque 20 pièces pour Skin");
  EXPECT_FALSE(l.SetCurrentLanguage("Klingon"));
  EXPECT_EQ(l.CurrentLanguage(), "Français");
  l.languageChanged.Remove(id);
  l.persist = nullptr;
  EXPECT_EQ(l.MissingTerms("fr"), (std::vector<std::string>{"Only/English"}));
}

TEST_F(LocalizationTest, MissingTermsFallBackAndAreLoggedOnce) {
  Localization& l = Localization::Get();
  l.SetCurrentLanguage("fr");
  LogCapture log;
  EXPECT_EQ(l.Translate("Only/English"), "Only here") << "falls back to the first language";
  EXPECT_EQ(l.Translate("No/Such/Term"), "No/Such/Term") << "never blank";
  EXPECT_EQ(l.Translate("No/Such/Term"), "No/Such/Term");
  EXPECT_EQ(log.Count(LogLevel::Warning, "No/Such/Term"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "locale/xx.json"), 0) << "reported at load, not per lookup";
}

TEST(LocalizationFormat, PlaceholdersTable) {
  struct Case {
    const char* text;
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {"{0} of {1}", {"a", "b"}, "a of b"}, {"{1}{0}{1}", {"a", "b"}, "bab"},
      {"{2} stays", {"a"}, "{2} stays"},    {"{x} and {} stay", {"a"}, "{x} and {} stay"},
      {"no braces", {}, "no braces"},
  };
  for (const Case& c : cases) EXPECT_EQ(Localization::FormatText(c.text, c.args), c.out) << c.text;
}

}  // namespace
}  // namespace hf
