/*
 * Appends analytics events as JSON lines to a file in the data directory, and answers the
 * dependency check with a preset result after a delay on the clock. The logging methods tag their
 * values with a type name and pass the list to Write, which opens the file, appends one line and
 * closes it again. No event is kept in memory, so ReadEvents works purely from the file and also
 * returns events that earlier runs left there.
 */
#include "engine/services/SandboxAnalyticsClient.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/SandboxClock.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"

namespace hf {

namespace {
Json Parameter(std::string_view name, const char* type, Json value) {
  return Json{{"name", name}, {"type", type}, {"value", std::move(value)}};
}
}  // namespace

void SandboxAnalyticsClient::CheckDependencies(CheckDone done) {
  if (!done) return;
  // Copied now, so changing checkResult during the delay affects only later checks.
  AnalyticsStatus result = checkResult;
  clock_.After(checkDelaySeconds, [done = std::move(done), result] { done(result); });
}

void SandboxAnalyticsClient::LogEvent(std::string_view name) {
  Write(name, Json::array());
}

void SandboxAnalyticsClient::LogEventInt(std::string_view name, std::string_view parameter,
                                         int32_t value) {
  Write(name, Json::array({Parameter(parameter, "int", value)}));
}

void SandboxAnalyticsClient::LogEventLong(std::string_view name, std::string_view parameter,
                                          int64_t value) {
  Write(name, Json::array({Parameter(parameter, "long", value)}));
}

void SandboxAnalyticsClient::LogEventDouble(std::string_view name, std::string_view parameter,
                                            double value) {
  Write(name, Json::array({Parameter(parameter, "double", value)}));
}

void SandboxAnalyticsClient::LogEventString(std::string_view name, std::string_view parameter,
                                            std::string_view value) {
  Write(name, Json::array({Parameter(parameter, "string", value)}));
}

void SandboxAnalyticsClient::LogEventParameters(std::string_view name,
                                                const std::vector<AnalyticsParameter>& parameters) {
  Json list = Json::array();
  for (const auto& p : parameters) list.push_back(Parameter(p.name, "long", p.value));
  Write(name, std::move(list));
}

void SandboxAnalyticsClient::Write(std::string_view name, Json parameters) {
  // dump() without an indent writes no raw line breaks and escapes those inside strings, so one
  // event stays one line for ReadEvents.
  Json line{{"event", name}, {"parameters", std::move(parameters)}};
  auto path = DataDirectory::PathOf(kEventFile);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line.dump() << '\n';
  // Pushes the buffered bytes out now, so a failed write shows in the stream state tested next.
  out.flush();
  if (!out) HF_LOG_ERROR("analytics sandbox: cannot append to {}", path.string());
}

std::vector<Json> SandboxAnalyticsClient::ReadEvents() {
  std::vector<Json> events;
  auto text = ReadFile(DataDirectory::PathOf(kEventFile));
  if (!text) return events;
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    // The false turns parse exceptions off: a bad line, such as one cut short, comes back as
    // discarded and is skipped, and the lines after it are still read.
    Json event = Json::parse(line, nullptr, false);
    if (event.is_discarded()) {
      HF_LOG_ERROR("analytics sandbox: {} holds a line that is not JSON", kEventFile);
      continue;
    }
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace hf
