/*
 * Runs the Localization singleton against small fixture language tables and checks the text that
 * comes out. Set-up adds the search root first, because the reload after it has to find those
 * tables, then selects English so that a language left by an earlier test does not carry over. The
 * tests switch languages on that shared instance and compare lookups, fallbacks, plural forms and
 * log counts. The placeholder table at the end needs no language data and calls the static
 * formatter directly.
 */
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
  // Both callbacks capture locals by reference while the singleton outlives this test, so they are
  // detached further down before those locals go out of scope.
  l.persist = [&](const std::string& code) { kept = code; };
  uint64_t id = l.languageChanged.Add([&] { ++changes; });
  // Languages can be chosen by display name or by code; the code is what gets persisted, here fr.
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
  // Capture starts after the reload in SetUp, so an error counted for xx.json could come only from
  // the lookups below.
  LogCapture log;
  EXPECT_EQ(l.Translate("Only/English"), "Only here") << "falls back to the first language";
  EXPECT_EQ(l.Translate("No/Such/Term"), "No/Such/Term") << "never blank";
  EXPECT_EQ(l.Translate("No/Such/Term"), "No/Such/Term");
  EXPECT_EQ(log.Count(LogLevel::Warning, "No/Such/Term"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "locale/xx.json"), 0) << "reported at load, not per lookup";
}

// Count-dependent terms: the form for the count in the current language,
// the first language's forms for a term the current one lacks, and one text
// for every count where a term has no forms.
TEST_F(LocalizationTest, PluralFormsFollowTheCount) {
  Localization& l = Localization::Get();
  struct Case {
    const char* language;
    const char* term;
    int64_t count;
    const char* out;
  } cases[] = {
      {"en", "Coins/Left", 0, "0 coins left for Skin"},
      {"en", "Coins/Left", 1, "1 coin left for Skin"},
      {"en", "Coins/Left", 2, "2 coins left for Skin"},
      {"en", "Coins/Left", -1, "-1 coins left for Skin"},
      {"fr", "Coins/Left", 1, "1 pièce pour Skin"},
      {"fr", "Coins/Left", 21, "21 pièces pour Skin"},
      {"en", "Level/Title", 1, "Level 1"},
  };
  for (const Case& c : cases) {
    l.SetCurrentLanguage(c.language);
    // The count fills {0} and the extra arguments follow from {1}: 2 with Skin gives "2 coins left
    // for Skin".
    EXPECT_EQ(l.Plural(c.term, c.count, {"Skin"}), c.out) << c.language << " " << c.count;
  }
  l.SetCurrentLanguage("en");
  EXPECT_EQ(l.Translate("Coins/Left"), "{0} coins left for {1}")
      << "the plain text is the other form";
  EXPECT_FALSE(l.HasTerm("Broken/Plural")) << "forms without an other form are refused at load";
}

// Text put in for one placeholder may be used again, and anything that matches no argument is
// copied through unchanged.
TEST(LocalizationFormat, PlaceholdersTable) {
  struct Case {
    const char* text;
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {"{0} of {1}", {"a", "b"}, "a of b"},
      {"{1}{0}{1}", {"a", "b"}, "bab"},
      {"{2} stays", {"a"}, "{2} stays"},
      {"{x} and {} stay", {"a"}, "{x} and {} stay"},
      {"no braces", {}, "no braces"},
      // Indices no argument can have stay as written, however large.
      {"{99999999999999999999} stays", {"a"}, "{99999999999999999999} stays"},
      {"{-1}{+0}", {"a"}, "{-1}{+0}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Localization::FormatText(c.text, c.args), c.out) << c.text;
}

}  // namespace
}  // namespace hf
