// The log's outlets: the terminal shows the lines from its level up, the log
// file keeps every line, whatever the terminal shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace hf {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Log, TheTerminalShowsWarningsAndUpWhileTheFileKeepsEveryLine) {
  const std::filesystem::path file =
      std::filesystem::path(testing::TempDir()) / "hf_log_test" / "hoopfling.log";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "a line of an earlier run\n";
  ASSERT_TRUE(Log::OpenFile(file.string()));
  Log::SetTerminalLevel(LogLevel::Warning);
  testing::internal::CaptureStderr();
  HF_LOG_MESSAGE("a quiet message {}", 1);
  HF_LOG_WARNING("a warning {}", 2);
  HF_LOG_ERROR("an error {}", 3);
  std::string terminal = testing::internal::GetCapturedStderr();
  Log::SetTerminalLevel(LogLevel::Message);

  EXPECT_EQ(terminal.find("a quiet message"), std::string::npos) << terminal;
  EXPECT_NE(terminal.find("a warning 2"), std::string::npos) << terminal;
  EXPECT_NE(terminal.find("an error 3"), std::string::npos) << terminal;
  std::string kept = ReadAll(file);
  EXPECT_EQ(kept.find("earlier run"), std::string::npos) << "each run starts its file afresh";
  for (const char* line :
       {"[info] a quiet message 1", "[warning] a warning 2", "[error] an error 3"})
    EXPECT_NE(kept.find(line), std::string::npos) << line << " in\n" << kept;

  // A folder that cannot be made (a file is in the way): the terminal only, and a warning.
  LogCapture capture;
  Log::SetStderrEnabled(false);
  EXPECT_FALSE(Log::OpenFile((file / "x.log").string()));
  Log::SetStderrEnabled(true);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "cannot be written"), 1);
}

}  // namespace
}  // namespace hf
