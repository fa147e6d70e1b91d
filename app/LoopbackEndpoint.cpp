/*
 * Runs a small HTTP server on its own thread and publishes its address through environment
 * variables. A non-null server_ marks it as running, and the thread uses that object until Stop
 * has joined it.
 */
#include "app/LoopbackEndpoint.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>

#include "engine/services/TimeFetch.h"

namespace hf {

LoopbackEndpoint::LoopbackEndpoint() = default;

LoopbackEndpoint::~LoopbackEndpoint() {
  Stop();
}

bool LoopbackEndpoint::Start() {
  server_ = std::make_unique<httplib::Server>();
  server_->set_keep_alive_max_count(1);  // no idle connection holds up a stop
  server_->Get("/probe", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
  server_->Get("/time", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", TimeFetch::FormatHttpDate(std::chrono::system_clock::now()));
    res.set_content("ok", "text/plain");
  });
  // Binding is apart from listening so that the port is known, and a failure reported, before any
  // thread exists.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    server_.reset();
    return false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(port_);
  setenv("HOOPFLING_PROBE_URL", (base + "/probe").c_str(), 1);
  setenv("HOOPFLING_TIME_URL", (base + "/time").c_str(), 1);
  return true;
}

void LoopbackEndpoint::Stop() {
  // Makes a second call harmless, such as the destructor's after an explicit Stop.
  if (!server_) return;
  // stop ends the listening call, which lets join return; only then may the server be destroyed.
  server_->stop();
  thread_.join();
  server_.reset();
}

}  // namespace hf
