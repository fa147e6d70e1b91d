// Localization: turns a term ("Menu/Play") into the text of the current
// language, lists and switches languages. Languages are JSON files under
// assets/locale/ ({"name": "English", "code": "en", "enabled": true,
// "terms": {"Menu/Play": "Play", ...}}), listed in order by
// assets/locale/languages.json (["en", "de"]). Texts may hold {0}, {1} ...
// filled by Format (an index too large for any argument stays as written).
// A term that depends on a count has one text per plural form instead:
// {"one": "{0} more star", "other": "{0} more stars"}; Plural picks the form
// for the count by the language's rule (English and German: "one" for
// exactly 1, "other" for every other count; languages without a rule of
// their own use the same) and Translate gives the "other" form. A term
// missing from the current language falls back to the first language, then
// to the term itself, and is logged once, so a screen never shows an empty
// label. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/CallbackList.h"

namespace hf {

class Localization {
 public:
  /// The process's instance; loads its sources on first use.
  static Localization& Get();

  /// Reads assets/locale again (tests, tools).
  void Reload();
  bool HasSources() const { return !languages_.empty(); }

  /// Display names of the enabled languages, in the listed order.
  std::vector<std::string> LanguageNames() const;
  const std::string& CurrentLanguage() const;
  const std::string& CurrentLanguageCode() const;
  /// Switches by display name or code; false (and nothing changes) if unknown.
  bool SetCurrentLanguage(std::string_view nameOrCode);

  /// The text of `term` in the current language (see the fallbacks above).
  std::string Translate(std::string_view term);
  bool HasTerm(std::string_view term) const;
  /// Translate(term) with {0}, {1} ... replaced by the arguments.
  std::string Format(std::string_view term, const std::vector<std::string>& args);
  template <class... A>
  std::string FormatArgs(std::string_view term, const A&... args) {
    return Format(term, {ToText(args)...});
  }
  /// Replaces {0}, {1} ... in a text that is already translated.
  static std::string FormatText(std::string_view text, const std::vector<std::string>& args);
  /// The form of `term` for `count` with {0} replaced by the count and {1} ...
  /// by `more`; a term with one text only uses it for every count.
  std::string Plural(std::string_view term, int64_t count,
                     const std::vector<std::string>& more = {});
  /// The plural form ("one" or "other") a language uses for a count.
  static std::string_view PluralForm(std::string_view languageCode, int64_t count);

  /// Every term of the first language (tools check other languages against it).
  std::vector<std::string> Terms() const;
  /// Terms a language lacks compared with the first language.
  std::vector<std::string> MissingTerms(std::string_view code) const;

  /// Runs after each change of language.
  CallbackList<> languageChanged;
  /// Where the chosen language is kept across runs (set by the game at start-up).
  std::function<void(const std::string& code)> persist;

 private:
  struct Language {
    std::string code, name;
    bool enabled = true;
    std::unordered_map<std::string, std::string> terms;
    // Count-dependent terms: form name ("one", "other") to text.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> plurals;
  };
  Localization();
  void Load();
  static std::string ToText(const std::string& s) { return s; }
  static std::string ToText(const char* s) { return s; }
  template <class N>
  static std::string ToText(const N& n) {
    return std::to_string(n);
  }

  std::vector<Language> languages_;
  size_t current_ = 0;
  std::unordered_set<std::string> reportedMissing_;
};

}  // namespace hf
