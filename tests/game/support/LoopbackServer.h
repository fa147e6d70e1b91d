// A web server on a loopback port for tests of the online paths: "/probe"
// answers the connectivity check, "/time" answers with the Date header set in
// `date` (none when empty). It can go down and come back on the same port.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace hf::test {

class LoopbackServer {
 public:
  LoopbackServer() { Up(); }
  ~LoopbackServer() { Down(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Up() {
    server_ = std::make_unique<httplib::Server>();
    server_->set_keep_alive_max_count(1);  // no idle connection holds up a stop
    server_->Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
      ++probes;
      res.status = 204;
    });
    server_->Get("/time", [this](const httplib::Request&, httplib::Response& res) {
      ++timeRequests;
      std::lock_guard lock(mutex_);
      if (!date_.empty()) res.set_header("Date", date_);
      res.set_content("ok", "text/plain");
    });
    if (port_ == 0)
      port_ = server_->bind_to_any_port("127.0.0.1");
    else
      EXPECT_TRUE(server_->bind_to_port("127.0.0.1", port_));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Down() {
    if (!server_) return;
    server_->stop();
    thread_.join();
    server_.reset();
  }
  /// The Date header "/time" sends from now on.
  void SetDate(std::string date) {
    std::lock_guard lock(mutex_);
    date_ = std::move(date);
  }
  std::string Url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  std::atomic<int> probes{0};
  std::atomic<int> timeRequests{0};

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::mutex mutex_;
  std::string date_;
  int port_ = 0;
};

}  // namespace hf::test
