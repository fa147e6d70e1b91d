// The failure checks: a failure logs one error at the check's own file and
// line and returns the safe value; a passing check changes nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Fail.h"
#include "engine/core/Log.h"

namespace hf {
namespace {

int g_checkLine = 0;

std::optional<int> Half(int n) {
  g_checkLine = __LINE__ + 1;
  HF_FAIL_IF_V(n % 2 != 0, std::nullopt, "cannot halve {}", n);
  return n / 2;
}

void Store(int n, int& out) {
  HF_FAIL_IF(n < 0, "refusing {}", n);
  out = n;
}

TEST(Fail, AFailureLogsOnceAtTheCheckAndReturnsTheSafeValue) {
  Log::SetStderrEnabled(false);
  LogCapture log;
  EXPECT_EQ(Half(8), 4);
  int stored = 1;
  Store(5, stored);
  EXPECT_EQ(stored, 5);
  EXPECT_TRUE(log.Entries().empty()) << "a passing check logs nothing";

  EXPECT_EQ(Half(7), std::nullopt);
  Store(-2, stored);
  EXPECT_EQ(stored, 5) << "the void form returns before the rest of the function";
  ASSERT_EQ(log.Entries().size(), 2u);
  const LogEntry& first = log.Entries()[0];
  EXPECT_EQ(first.level, LogLevel::Error);
  EXPECT_EQ(first.text, "cannot halve 7");
  EXPECT_NE(std::string(first.file).find("FailTest.cpp"), std::string::npos);
  EXPECT_EQ(first.line, g_checkLine);
  EXPECT_EQ(log.Count(LogLevel::Error, "refusing -2"), 1);
  Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace hf
