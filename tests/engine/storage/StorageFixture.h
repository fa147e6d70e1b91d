// Test helpers for the storage module: a data folder of the test's own, an
// environment variable set for one scope, and a log capture that keeps
// expected error lines off the test output.
#pragma once

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hf::test {

class ScopedEnv {
 public:
  /// Sets `name` to `value`, or unsets it when `value` is null.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

/// A fresh temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hoopfling-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Captures the log and keeps it off stderr while it lives.
class QuietLog : public LogCapture {
 public:
  QuietLog() { Log::SetStderrEnabled(false); }
  ~QuietLog() { Log::SetStderrEnabled(true); }
  int Errors() const { return Count(LogLevel::Error); }
};

/// Points the data folder at a temporary folder for the test.
class DataFolderTest : public testing::Test {
 protected:
  const std::filesystem::path& Dir() const { return folder_.Path(); }
  /// Names of the entries in the data folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Dir()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  TempFolder folder_;
  ScopedEnv env_{"HOOPFLING_DATA_DIR", folder_.Path().c_str()};
};

}  // namespace hf::test
