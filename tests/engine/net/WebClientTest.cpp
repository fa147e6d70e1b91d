#include "engine/core/MainThreadDispatcher.h"
#include "engine/net/WebClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hf {
namespace {

using namespace std::chrono_literals;

// Bound for waits on the network thread: only reached when something hangs.
constexpr auto kPatience = 10s;

// An HTTP server on a free loopback port, for the length of one test.
//   /hello  200 with a body, a Date header and X-Hoop: 42
//   /moved  302 to /hello
//   /stall and /hold  answer only once Release() is called; /hold counts
//           how many requests it holds at once
//   /zeros  1 MB of zeros as text, which the server compresses for a client
//           that accepts it (a few kilobytes on the wire)
//   /endless  a chunked body that never ends
//   /headers  headers without end
//   anything else: 404
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", "Tue, 22 Dec 2026 21:07:53 GMT");
      res.set_header("X-Hoop", "42");
      res.set_content("hi", "text/plain");
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/hello");
    });
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      Hold();
      res.set_content("late", "text/plain");
    });
    server_.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        maxHeld_ = std::max(maxHeld_, ++held_);
        changed_.notify_all();
      }
      Hold();
      std::lock_guard lock(mutex_);
      --held_;
      res.set_content("done", "text/plain");
    });
    server_.Get("/zeros", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(1 << 20, '0'), "text/plain");
    });
    server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream",
                                       [](size_t, httplib::DataSink& sink) {
                                         static const std::string chunk(16 * 1024, 'x');
                                         return sink.write(chunk.data(), chunk.size());
                                       });
    });
    server_.Get("/headers", [](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 2000; ++i)
        res.set_header("X-Filler-" + std::to_string(i), std::string(100, 'h'));
      res.set_content("ok", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    auto limit = std::chrono::steady_clock::now() + kPatience;
    while (!server_.is_running() && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(1ms);
  }
  ~LoopbackServer() {
    Release();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  /// Waits until /hold holds `n` requests at once.
  bool WaitUntilHeld(int n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] { return held_ == n; });
  }
  int MaxHeld() {
    std::lock_guard lock(mutex_);
    return maxHeld_;
  }

 private:
  void Hold() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kPatience, [&] { return released_; });
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  int held_ = 0, maxHeld_ = 0;
};

// A loopback port with nothing listening: bound (so no one else takes it)
// but never listening, so a connection to it is refused at once.
class ClosedPort {
 public:
  ClosedPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~ClosedPort() { ::close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class WebClientTest : public testing::Test {
 protected:
  WebClientTest() { dispatcher_.Pump(); }  // this thread is the main thread

  // Runs one request the way a game frame would see it: the answer waits in
  // the dispatcher until a pump, and the callback runs on this thread.
  std::optional<WebResponse> Fetch(WebClient& client, WebRequest request) {
    std::optional<WebResponse> got;
    std::thread::id callbackThread;
    client.Get(std::move(request), [&](const WebResponse& r) {
      got = r;
      callbackThread = std::this_thread::get_id();
    });
    auto limit = std::chrono::steady_clock::now() + kPatience;
    while (dispatcher_.PendingCount() == 0 && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(got) << "the callback ran before the dispatcher was pumped";
    dispatcher_.Pump();
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    return got;
  }

  // Pumps until `done` holds or patience runs out.
  template <class Pred>
  bool PumpUntil(Pred done) {
    auto limit = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      dispatcher_.Pump();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  MainThreadDispatcher dispatcher_;
};

TEST_F(WebClientTest, AnswersAndFailuresArriveOnTheMainThread) {
  LoopbackServer server;
  ClosedPort closed;
  const struct {
    const char* what;
    std::string url;
    std::chrono::milliseconds total;
    long code;
    const char* error;  // part of the error text; null: no error
    const char* body;
    const char* hoop;  // X-Hoop header; null: absent
  } cases[] = {
      {"success", server.Url("/hello"), 10s, 200, nullptr, "hi", "42"},
      {"redirect gives the final answer's headers", server.Url("/moved"), 10s, 200, nullptr, "hi",
       "42"},
      {"not found is an answer, not an error", server.Url("/nothing"), 10s, 404, nullptr, "",
       nullptr},
      {"stalled server", server.Url("/stall"), 200ms, 0, "timed out", "", nullptr},
      {"refused connection", closed.Url(), 10s, 0, "", "", nullptr},
      {"not a web address", "ftp://127.0.0.1/file", 10s, 0, "", "", nullptr},
  };
  WebClient client(dispatcher_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WebRequest request{c.url};
    request.totalTimeout = c.total;
    std::optional<WebResponse> r = Fetch(client, request);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, c.code);
    if (c.error) {
      EXPECT_NE(r->error, "");
      EXPECT_NE(r->error.find(c.error), std::string::npos) << r->error;
    } else {
      EXPECT_EQ(r->error, "");
    }
    EXPECT_EQ(r->Succeeded(), c.code == 200);
    EXPECT_EQ(r->body, c.body);
    EXPECT_EQ(r->Header("x-hoop"), c.hoop ? std::optional<std::string>(c.hoop) : std::nullopt);
    EXPECT_EQ(r->Header("Location"), std::nullopt);
    if (c.code == 200) {
      EXPECT_EQ(r->url, server.Url("/hello"));
      EXPECT_EQ(r->Header("DATE"), "Tue, 22 Dec 2026 21:07:53 GMT");
      EXPECT_EQ(r->Header("date"), r->Header("Date"));
    }
  }
  EXPECT_EQ(client.InFlight(), 0);
}

TEST_F(WebClientTest, RequestsBeyondTheCapWaitForAFreeSlot) {
  LoopbackServer server;
  WebClient client(dispatcher_, /*maxInFlight=*/2);
  int answered = 0;
  for (int i = 0; i < 5; ++i) {
    client.Get(server.Url("/hold"), [&](const WebResponse& r) {
      EXPECT_EQ(r.code, 200) << r.error;
      ++answered;
    });
  }
  // Two requests reach the server and are held there; the other three wait.
  ASSERT_TRUE(server.WaitUntilHeld(2));
  ASSERT_TRUE(PumpUntil([&] { return client.Queued() == 3 && client.InFlight() == 2; }));
  EXPECT_EQ(answered, 0);
  server.Release();
  ASSERT_TRUE(PumpUntil([&] { return answered == 5; }));
  EXPECT_EQ(server.MaxHeld(), 2);
  EXPECT_EQ(client.Queued(), 0);
  EXPECT_EQ(client.InFlight(), 0);
}

// A hostile server costs neither memory nor main-thread time: a body past
// the request's cap, counted after decompression (a compression bomb) or
// without a declared length, and headers without end fail the request.
TEST_F(WebClientTest, BodiesAndHeadersPastTheirCapsFailTheRequest) {
  LoopbackServer server;
  WebClient client(dispatcher_);
  const struct {
    const char* what;
    const char* path;
    size_t maxBody;
    bool fails;
  } cases[] = {
      {"a compressed megabyte, allowed", "/zeros", 2 << 20, false},
      {"a compressed megabyte over the default cap", "/zeros", WebRequest::kDefaultMaxBodyBytes,
       true},
      {"a declared length over the cap", "/hello", 1, true},
      {"a body without end", "/endless", WebRequest::kDefaultMaxBodyBytes, true},
      {"headers without end", "/headers", 2 << 20, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WebRequest request{server.Url(c.path)};
    request.maxBodyBytes = c.maxBody;
    std::optional<WebResponse> r = Fetch(client, request);
    ASSERT_TRUE(r);
    if (c.fails) {
      EXPECT_NE(r->error.find("larger than the request allows"), std::string::npos) << r->error;
      EXPECT_EQ(r->code, 0);
      EXPECT_EQ(r->body, "");
    } else {
      EXPECT_EQ(r->error, "");
      EXPECT_EQ(r->body.size(), size_t(1) << 20);
      EXPECT_TRUE(r->Header("Content-Encoding")) << "the server compressed it";
    }
  }
}

// The waiting line is bounded, and time spent in it counts against the
// request's time-out: a request that waits past it fails without ever
// reaching the server, while the one on the wire is still held.
TEST_F(WebClientTest, TheWaitingLineIsBoundedAndWaitingCountsAgainstTheTimeOut) {
  LoopbackServer server;
  WebClient client(dispatcher_, /*maxInFlight=*/1, /*maxQueued=*/2);
  std::vector<WebResponse> answers;
  auto keep = [&](const WebResponse& r) { answers.push_back(r); };
  client.Get(server.Url("/hold"), keep);
  ASSERT_TRUE(server.WaitUntilHeld(1));
  WebRequest quick{server.Url("/hello")};
  quick.totalTimeout = 300ms;
  const auto sent = std::chrono::steady_clock::now();
  client.Get(quick, keep);
  client.Get(server.Url("/hello"), keep);
  client.Get(server.Url("/hello"), keep);  // the line is full
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 2; }));
  EXPECT_NE(answers[0].error.find("too many web requests are waiting"), std::string::npos)
      << answers[0].error;
  EXPECT_NE(answers[1].error.find("waiting for a free connection"), std::string::npos)
      << answers[1].error;
  EXPECT_LT(std::chrono::steady_clock::now() - sent, 3s) << "it failed when its time was up";
  EXPECT_EQ(client.Queued(), 1);
  server.Release();
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 4; }));
  EXPECT_EQ(answers[2].code, 200);
  EXPECT_EQ(answers[3].code, 200);
  EXPECT_EQ(server.MaxHeld(), 1);
}

TEST_F(WebClientTest, DestroyingTheClientDropsOutstandingRequestsWithoutCallbacks) {
  LoopbackServer server;
  int called = 0;
  {
    WebClient client(dispatcher_, /*maxInFlight=*/1);
    for (int i = 0; i < 3; ++i)
      client.Get(server.Url("/hold"), [&](const WebResponse&) { ++called; });
    ASSERT_TRUE(server.WaitUntilHeld(1));
  }
  dispatcher_.Pump();
  EXPECT_EQ(called, 0);
}

}  // namespace
}  // namespace hf
