/*
 * Looks up texts by term in the current language and fills in numbered placeholders and plural
 * forms. Load reads the language files into languages_, and current_ is an index into that list.
 * Lookups fall back from the current language to the first one loaded, and Translate finally
 * returns the term itself, so a missing text stays visible. Plural terms are also stored as plain
 * terms, which lets the plain lookups and the term checks cover them.
 */
#include "engine/locale/Localization.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/Resources.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"

namespace hf {

// The instance is built on the first call, which also reads the language files, so Resources must
// be able to find them by then.
Localization& Localization::Get() {
  static Localization instance;
  return instance;
}

Localization::Localization() {
  Load();
}

// Remembers the language by code, because its index can change when the list does or when a file
// fails to load. If the code is gone, the first language becomes current. Neither persist nor
// languageChanged is called, and references handed out by CurrentLanguage or CurrentLanguageCode
// are invalid afterwards.
void Localization::Reload() {
  std::string code = languages_.empty() ? "" : languages_[current_].code;
  languages_.clear();
  reportedMissing_.clear();
  current_ = 0;
  Load();
  for (size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i].code == code) current_ = i;
}

// Appends to languages_, which is why Reload clears it first. A language whose file is unusable is
// left out, so index 0, the fallback, is the first language that loaded, not necessarily the first
// one listed.
void Localization::Load() {
  auto list = Resources::ReadJson("locale/languages.json");
  HF_FAIL_IF(!list || !list->is_array(),
             "locale/languages.json: needs a list of language codes; texts show their terms");
  for (const auto& codeJson : *list) {
    if (!codeJson.is_string()) continue;
    std::string code = codeJson.get<std::string>();
    std::string file = "locale/" + code + ".json";
    auto j = Resources::ReadJson(file);
    if (!j || !j->is_object() || !j->contains("terms") || !(*j)["terms"].is_object()) {
      HF_LOG_ERROR("{}: needs a \"terms\" object; language skipped", file);
      continue;
    }
    Language lang;
    lang.code = code;
    lang.name = j->value("name", code);
    lang.enabled = j->value("enabled", true);
    for (auto it = (*j)["terms"].begin(); it != (*j)["terms"].end(); ++it) {
      if (it.value().is_string()) {
        lang.terms[it.key()] = it.value().get<std::string>();
        continue;
      }
      // A count-dependent term: its "other" form is the plain text.
      const auto& forms = it.value();
      if (forms.is_object() && forms.contains("other") && forms["other"].is_string()) {
        auto& plural = lang.plurals[it.key()];
        for (auto f = forms.begin(); f != forms.end(); ++f)
          if (f.value().is_string()) plural[f.key()] = f.value().get<std::string>();
        // With "one": "{0} coin" and "other": "{0} coins", Translate returns "{0} coins", and
        // HasTerm and MissingTerms see the term as present.
        lang.terms[it.key()] = plural["other"];
        continue;
      }
      HF_LOG_ERROR("{}: term \"{}\" must be a text or plural forms with an \"other\" text", file,
                   it.key());
    }
    languages_.push_back(std::move(lang));
  }
}

// Disabled languages are left out, so a position in this list is not an index into languages_.
std::vector<std::string> Localization::LanguageNames() const {
  std::vector<std::string> names;
  for (const Language& l : languages_)
    if (l.enabled) names.push_back(l.name);
  return names;
}

const std::string& Localization::CurrentLanguage() const {
  // Gives the returned reference something to point at when no language has loaded.
  static const std::string none;
  return languages_.empty() ? none : languages_[current_].name;
}

const std::string& Localization::CurrentLanguageCode() const {
  static const std::string none;
  return languages_.empty() ? none : languages_[current_].code;
}

bool Localization::SetCurrentLanguage(std::string_view nameOrCode) {
  for (size_t i = 0; i < languages_.size(); ++i) {
    const Language& l = languages_[i];
    if (l.enabled && (l.name == nameOrCode || l.code == nameOrCode)) {
      // Choosing the language that is already current succeeds without saving or notifying.
      // Otherwise current_ changes first, so listeners that translate during languageChanged get
      // the new texts.
      if (i != current_) {
        current_ = i;
        if (persist) persist(l.code);
        languageChanged.Invoke();
      }
      return true;
    }
  }
  return false;
}

// Looks in the current language only; Translate may still find a text in the first language when
// this is false.
bool Localization::HasTerm(std::string_view term) const {
  return !languages_.empty() && languages_[current_].terms.count(std::string(term)) > 0;
}

std::string Localization::Translate(std::string_view term) {
  std::string key(term);
  if (!languages_.empty()) {
    auto& cur = languages_[current_].terms;
    if (auto it = cur.find(key); it != cur.end()) return it->second;
  }
  // insert reports true only for a new entry, so a missing term is logged once per language until
  // Reload clears the set.
  if (reportedMissing_.insert(CurrentLanguageCode() + "|" + key).second)
    HF_LOG_WARNING("Localisation term \"{}\" is missing in language \"{}\"", key,
                   CurrentLanguageCode());
  if (!languages_.empty()) {
    auto& first = languages_[0].terms;
    if (auto it = first.find(key); it != first.end()) return it->second;
  }
  return key;
}

// Replaces {0}, {1} and so on with the arguments. A placeholder without an argument stays as text:
// "{0} of {1}" with just "2" gives "2 of {1}". Inserted arguments are not scanned again, so braces
// inside them are kept.
std::string Localization::FormatText(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      size_t close = text.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view num = text.substr(i + 1, close - i - 1);
        size_t index = 0;
        auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), index);
        // Only a whole number in range is a placeholder; "{99999999999999999999}" stays text.
        if (ec == std::errc{} && end == num.data() + num.size()) {
          if (index < args.size()) {
            out += args[index];
            i = close;
            continue;
          }
        }
      }
    }
    // Copies a single character even after a failed brace, so the scan resumes right behind it:
    // "{{0}" gives "{" followed by the first argument.
    out += text[i];
  }
  return out;
}

std::string Localization::Format(std::string_view term, const std::vector<std::string>& args) {
  return FormatText(Translate(term), args);
}

std::string_view Localization::PluralForm(std::string_view, int64_t count) {
  // English and German (and, until one is added, every other language).
  return count == 1 ? "one" : "other";
}

// The count is {0} and the extra arguments start at {1}. A count of 3 with "Gold" in more fills
// "{0} {1}" as "3 Gold".
std::string Localization::Plural(std::string_view term, int64_t count,
                                 const std::vector<std::string>& more) {
  std::vector<std::string> args{std::to_string(count)};
  args.insert(args.end(), more.begin(), more.end());
  std::string key(term);
  // The current language's forms, else the first language's (as Translate falls back).
  for (size_t i : {current_, size_t(0)}) {
    if (i >= languages_.size()) continue;
    const Language& lang = languages_[i];
    auto it = lang.plurals.find(key);
    if (it == lang.plurals.end()) {
      // The current language's single text wins over plural forms in the first language; the
      // Translate call below picks it up.
      if (lang.terms.count(key)) break;  // a single text for every count
      continue;
    }
    auto form = it->second.find(std::string(PluralForm(lang.code, count)));
    // This find cannot fail, because Load stores plural forms only for terms that have an "other"
    // text.
    if (form == it->second.end()) form = it->second.find("other");
    return FormatText(form->second, args);
  }
  return FormatText(Translate(term), args);
}

// The first loaded language serves as the reference list of terms, in sorted order.
std::vector<std::string> Localization::Terms() const {
  std::vector<std::string> terms;
  if (languages_.empty()) return terms;
  for (auto& [k, v] : languages_[0].terms) terms.push_back(k);
  std::sort(terms.begin(), terms.end());
  return terms;
}

// Disabled languages are checked as well. An unknown code gives an empty list, the same result as
// a complete translation.
std::vector<std::string> Localization::MissingTerms(std::string_view code) const {
  std::vector<std::string> missing;
  for (const Language& l : languages_)
    if (l.code == code)
      for (const std::string& t : Terms())
        if (!l.terms.count(t)) missing.push_back(t);
  return missing;
}

}  // namespace hf
