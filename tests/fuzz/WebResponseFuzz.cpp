// The web client's handling of what a server sends: a loopback server in
// this process answers each request with the input's bytes, raw, and closes
// the connection. Whatever arrives (broken status lines, folded or endless
// headers, bad encodings, a body past its cap), the request ends in exactly
// one callback, and the time fetch's reading of its Date header gives a time
// or none, without a sanitizer report.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/net/WebClient.h"
#include "engine/services/TimeFetch.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using namespace std::chrono_literals;

// Accepts one connection per answer handed to it, reads the request's
// headers, writes the answer and closes.
class RawServer {
 public:
  RawServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(listen_, 8);
    thread_ = std::thread([this] { Serve(); });
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  void Answer(std::string bytes) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(bytes);
  }

 private:
  void Serve() {
    for (;;) {
      int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, size_t(n));
      }
      std::string answer;
      {
        std::lock_guard lock(mutex_);
        answer = answer_;
      }
      for (size_t sent = 0; sent < answer.size();) {
        ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += size_t(n);
      }
      ::close(fd);
    }
  }
  int listen_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::string answer_;
  std::thread thread_;  // runs until the process ends
};

struct Rig {
  hf::MainThreadDispatcher dispatcher;
  RawServer server;
  hf::WebClient client{dispatcher};
};

Rig& TheRig() {
  static Rig* rig = new Rig;  // lives until exit: its threads never stop
  return *rig;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hf::fuzz::QuietLog();
  TheRig().dispatcher.Pump();  // this thread is the main thread
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Rig& rig = TheRig();
  rig.server.Answer(std::string(hf::fuzz::AsText(data, size)));
  hf::WebRequest request{rig.server.Url()};
  request.totalTimeout = 2s;
  int callbacks = 0;
  rig.client.Get(request, [&](const hf::WebResponse& response) {
    ++callbacks;
    if (auto date = response.Header("Date")) hf::TimeFetch::ParseHttpDate(*date);
  });
  auto limit = std::chrono::steady_clock::now() + 10s;
  while (callbacks == 0 && std::chrono::steady_clock::now() < limit) {
    rig.dispatcher.Pump();
    std::this_thread::sleep_for(50us);
  }
  if (callbacks != 1) {
    std::fprintf(stderr, "the request ended in %d callbacks\n", callbacks);
    std::abort();
  }
  return 0;
}
