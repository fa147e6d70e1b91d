// HF_JSON_FIELDS(Type, field...) defines to_json and from_json on
// nlohmann::ordered_json for a plain struct, writing the fields in the order
// listed (that order is the file's member order). Place it in the struct's
// namespace so ADL finds the functions. from_json is strict (every field must
// be present); SaveUtility lays a file's text over the object's own JSON
// first, so fields a save file lacks still keep their values there.
#pragma once

#include <nlohmann/json.hpp>

#define HF_JSON_FIELDS(Type, ...)                                                               \
  inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                    \
  }                                                                                             \
  inline void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM, __VA_ARGS__))                  \
  }
