// LoopbackEndpoint: a web server on a loopback port of this machine that
// stands in for the internet during the tour: "/probe" answers the
// connectivity check and "/time" answers with this machine's clock in its
// Date header. Start() points the game's settings at it (the environment
// variables of ServiceSettings); Stop() takes it down, so the game sees the
// internet go away.
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace hf {

class LoopbackEndpoint {
 public:
  LoopbackEndpoint();
  ~LoopbackEndpoint();
  LoopbackEndpoint(const LoopbackEndpoint&) = delete;
  LoopbackEndpoint& operator=(const LoopbackEndpoint&) = delete;

  /// Starts serving and points the probe and time settings here; false when no port was free.
  bool Start();
  void Stop();
  bool running() const { return server_ != nullptr; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace hf
