// Save files: one JSON file per key in the data folder, holding one value.
//
// A value type T takes part through ADL functions on nlohmann::ordered_json
// (member order is part of the file format, so plain json is not used):
//   void to_json(nlohmann::ordered_json&, const T&);
//   void from_json(const nlohmann::ordered_json&, T&);
// HF_JSON_FIELDS in engine/storage/JsonFields.h writes both from a field list.
//
// - Save writes compact JSON (no spaces, no newline) as UTF-8 without a
//   byte-order mark, replacing the whole file atomically (WriteFileAtomically).
// - Load<T> makes a new T: fields the text holds are read, fields it lacks
//   keep T's defaults. LoadInto overwrites only the fields the text holds in
//   an existing object; the rest keep their values. Both work for strict
//   from_json functions, because the text is laid over the object's own JSON
//   (objects merge member by member, anything else is replaced) before
//   from_json reads it.
// - A missing file is not an error: Load gives none, LoadInto leaves the
//   target alone. An unreadable file, text that is not JSON or JSON that does
//   not fit T is an error: logged once with the file name, returned through
//   `error`, nothing thrown; LoadInto then leaves a copyable target untouched.
//
// Stateless and thread-safe: the player record saves from a worker thread.
#pragma once

#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace hf {

class SaveUtility {
 public:
  /// The data folder joined with `key` (a plain file name, such as "PlayerSave").
  static std::filesystem::path GetPath(std::string_view key);

  /// Writes `value` to the file for `key`. False (with `error` filled) on failure.
  template <class T>
  static bool Save(std::string_view key, const T& value, std::string* error = nullptr) {
    nlohmann::ordered_json json;
    try {
      json = value;
    } catch (const std::exception& e) {
      return Fail(key, "cannot turn the value into JSON", e.what(), error);
    }
    return SaveJson(key, json, error);
  }

  /// A new T from the file for `key`; none when the file is missing or on error.
  template <class T>
  static std::optional<T> Load(std::string_view key, std::string* error = nullptr) {
    static_assert(std::is_default_constructible_v<T>, "Load<T> needs a default-constructible T");
    std::optional<T> value(std::in_place);
    if (Read(key, *value, error) != Outcome::Loaded) value.reset();
    return value;
  }

  /// Overwrites the fields of `target` that the file for `key` holds. True
  /// when the file was read or is missing; false (with `error`) on failure.
  template <class T>
  static bool LoadInto(std::string_view key, T& target, std::string* error = nullptr) {
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
      T copy = target;  // a failure half-way through from_json must not leave a half-filled target
      Outcome outcome = Read(key, copy, error);
      if (outcome == Outcome::Loaded) target = std::move(copy);
      return outcome != Outcome::Failed;
    } else {
      return Read(key, target, error) != Outcome::Failed;
    }
  }

 private:
  enum class Outcome { Loaded, Missing, Failed };

  template <class T>
  static Outcome Read(std::string_view key, T& target, std::string* error) {
    nlohmann::ordered_json text;
    Outcome outcome = ReadJson(key, text, error);
    if (outcome != Outcome::Loaded) return outcome;
    try {
      nlohmann::ordered_json merged = target;
      Overlay(merged, std::move(text));
      merged.get_to(target);
    } catch (const std::exception& e) {
      Fail(key, "holds JSON that does not fit the value", e.what(), error);
      return Outcome::Failed;
    }
    return Outcome::Loaded;
  }

  static bool SaveJson(std::string_view key, const nlohmann::ordered_json& json,
                       std::string* error);
  static Outcome ReadJson(std::string_view key, nlohmann::ordered_json& json, std::string* error);
  /// Lays `patch` over `base`: objects merge member by member, anything else replaces.
  static void Overlay(nlohmann::ordered_json& base, nlohmann::ordered_json patch);
  /// Logs one error line for `key` and hands it to the caller; always false.
  static bool Fail(std::string_view key, std::string_view what, std::string_view detail,
                   std::string* error);
};

}  // namespace hf
