// The connectivity check against a loopback server that goes down and
// comes back.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/net/WebClient.h"
#include "tests/game/services/ServicesFixture.h"

namespace hf {
namespace {

using namespace std::chrono_literals;

// An HTTP server on a loopback port that can be stopped and started again on the same port.
class ProbeServer {
 public:
  ProbeServer() { Up(0); }
  ~ProbeServer() { Down(); }
  void Up(int port = -1) {
    server_ = std::make_unique<httplib::Server>();
    server_->set_keep_alive_max_count(1);  // no idle connection holds up a stop
    server_->Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.status = 204;
    });
    // Answers only once the server goes down (or after 10 s).
    server_->Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, 10s, [this] { return down_; });
      res.status = 204;
    });
    if (port == 0)
      port_ = server_->bind_to_any_port("127.0.0.1");
    else
      EXPECT_TRUE(server_->bind_to_port("127.0.0.1", port_));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(1ms);
  }
  void Down() {
    if (!server_) return;
    {
      std::lock_guard lock(mutex_);
      down_ = true;
    }
    released_.notify_all();
    server_->stop();
    thread_.join();
    server_.reset();
  }
  std::string Url(const char* path = "/probe") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::atomic<int> hits{0};

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool down_ = false;
};

class BackendCheckerTest : public test::ServicesTest {
 protected:
  BackendCheckerTest() : env_("HOOPFLING_PROBE_URL", server.Url().c_str()) {}

  /// Runs frames, letting the network thread answer, until `done` holds (bounded).
  bool RunUntil(const std::function<bool()>& done) {
    auto limit = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < limit) {
      runner().Step();
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }

  ProbeServer server;

 private:
  test::ScopedEnv env_;
};

TEST_F(BackendCheckerTest, FirstProbeComesTwoSecondsAfterStart) {
  auto* checker = GameObject::Create("Checker")->AddComponent<BackendChecker>();
  runner().RunSeconds(1.9);
  EXPECT_EQ(checker->ProbesStarted(), 0);
  EXPECT_FALSE(*BackendChecker::hasInternet);
  runner().RunSeconds(0.3);
  EXPECT_EQ(checker->ProbesStarted(), 1);
  runner().RunSeconds(2);
  EXPECT_EQ(checker->ProbesStarted(), 2) << "one probe every 2 s";
}

TEST_F(BackendCheckerTest, FlagAndOnlineObjectsFollowTheServerGoingDownAndComingBack) {
  GameObject* adButton = GameObject::Create("AdButton");
  GameObject* wheelButton = GameObject::Create("WheelButton");
  wheelButton->SetActive(false);
  auto* checker = GameObject::Create("Checker")->AddComponent<BackendChecker>();
  checker->backendObjects = {adButton, wheelButton};
  runner().Step();
  EXPECT_FALSE(adButton->activeSelf()) << "offline until a probe answers";

  ASSERT_TRUE(RunUntil([] { return *BackendChecker::hasInternet; }));
  EXPECT_GT(server.hits.load(), 0);
  EXPECT_TRUE(adButton->activeSelf());
  EXPECT_TRUE(wheelButton->activeSelf());

  server.Down();
  ASSERT_TRUE(RunUntil([] { return !*BackendChecker::hasInternet; }));
  EXPECT_FALSE(adButton->activeSelf());
  EXPECT_FALSE(wheelButton->activeSelf());

  server.Up();
  ASSERT_TRUE(RunUntil([] { return *BackendChecker::hasInternet; }));
  EXPECT_TRUE(adButton->activeSelf());
}

// A server that never answers: game time runs far ahead of real time here,
// so probes pile up faster than they can end. Every probe still starts on
// its tick, but the waiting line stays bounded, and each one ends (offline)
// within its time-out, waiting included.
TEST_F(BackendCheckerTest, ProbesOfAStalledServerStayBoundedAndEndWithinTheirTimeOut) {
  test::ScopedEnv env("HOOPFLING_PROBE_URL", server.Url("/stall").c_str());
  *BackendChecker::hasInternet = true;
  auto* checker = GameObject::Create("Checker")->AddComponent<BackendChecker>();
  runner().RunSeconds(600);
  EXPECT_NEAR(checker->ProbesStarted(), 300, 1) << "one every 2 s, none skipped";
  WebClient& client = WebClient::Shared();
  EXPECT_LE(client.Queued(), WebClient::kDefaultMaxQueued);
  EXPECT_LE(client.InFlight(), WebClient::kDefaultMaxInFlight);
  auto limit = std::chrono::steady_clock::now() + 15s;
  while ((client.Queued() > 0 || client.InFlight() > 0) &&
         std::chrono::steady_clock::now() < limit) {
    MainThreadDispatcher::Main().Pump();
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(client.Queued() + client.InFlight(), 0) << "every probe ended within its time-out";
  runner().Step();
  EXPECT_FALSE(*BackendChecker::hasInternet);
}

TEST_F(BackendCheckerTest, AnyAnswerCountsAsOnlineAndAnEmptyListOnlySetsTheFlag) {
  // A 404 is still an answer from the network.
  test::ScopedEnv env("HOOPFLING_PROBE_URL", (server.Url() + "-missing").c_str());
  GameObject::Create("Checker")->AddComponent<BackendChecker>();
  EXPECT_TRUE(RunUntil([] { return *BackendChecker::hasInternet; }));
}

}  // namespace
}  // namespace hf
