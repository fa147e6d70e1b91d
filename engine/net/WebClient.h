// Asynchronous HTTP GET on libcurl. Get() returns at once; the request runs
// on the client's own network thread and its callback runs on the main
// thread, from the dispatcher's Pump() (so at the start of a later frame).
// At most `maxInFlight` requests are on the wire at a time; the rest wait in
// submission order, at most `maxQueued` of them (one more fails at once).
// A request's total time-out runs from Get(): one still waiting when it
// expires fails without reaching the wire, and one that starts late gets only
// what is left. Bodies are capped (WebRequest::maxBodyBytes, after
// decompression) and so are the headers of an answer, so a hostile server
// costs neither memory nor main-thread time. Every request ends in exactly
// one callback, success or not, unless the client is destroyed first:
// destruction aborts what is on the wire and drops what waits, and the
// answers already handed to the dispatcher, without callbacks.
//
// Why a thread of its own running a curl multi loop rather than blocking
// transfers on the ThreadPool: a stalled server would hold a pool worker for
// up to the total time-out, and the pool also carries the save-file writes,
// which must not queue behind the network. One thread drives any number of
// transfers and wakes at once for new requests.
//
// A request's state is kept for the next one once its callback has run, so
// a steady stream of small requests (the connectivity probe) allocates
// nothing of the client's own once the client has room for them; an
// answer's header lines are still strings of their own.
//
// Loopback addresses never go through a proxy, whatever the environment
// says, so tests stay on this machine. Only http and https are allowed, also
// for redirects (at most 5 are followed). curl never raises signals here.
#pragma once

#include "engine/core/MainThreadDispatcher.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebResponse.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace hf {

class WebClient {
 public:
  using Callback = std::function<void(const WebResponse&)>;

  static constexpr int kDefaultMaxInFlight = 4;
  static constexpr int kDefaultMaxQueued = 16;
  /// The headers of one answer, all together.
  static constexpr size_t kMaxHeaderBytes = 64 * 1024;

  explicit WebClient(MainThreadDispatcher& dispatcher = MainThreadDispatcher::Main(),
                     int maxInFlight = kDefaultMaxInFlight, int maxQueued = kDefaultMaxQueued);
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  /// The process's client, delivering to MainThreadDispatcher::Main().
  static WebClient& Shared();

  /// Starts (or queues) a GET; `onDone` gets the response on the main thread. Thread-safe.
  void Get(const WebRequest& request, Callback onDone);
  void Get(std::string url, Callback onDone) { Get(WebRequest{std::move(url)}, std::move(onDone)); }

  /// Requests on the wire now, and requests waiting for a free slot.
  int InFlight() const { return inFlight_.load(); }
  int Queued() const;

  /// One request's state, shared with curl's callbacks; internal to the client.
  struct Transfer;

 private:
  void Loop();
  void Start(std::unique_ptr<Transfer> transfer);
  void Finish(void* easy, int result);
  /// Hands `transfer` its callback with `error` and no answer.
  void Fail(std::unique_ptr<Transfer> transfer, std::string_view error);
  /// Posts `transfer`'s callback to the dispatcher; the transfer waits in
  /// delivering_ until it runs.
  void Complete(std::unique_ptr<Transfer> transfer);
  /// Main thread: runs the callback of `transfer` and keeps the transfer
  /// for reuse, when `client` is still alive.
  static void DeliverTo(uint64_t client, Transfer* transfer);

  MainThreadDispatcher& dispatcher_;
  const int maxInFlight_;
  const int maxQueued_;
  void* multi_ = nullptr;  // CURLM*, used only by the network thread after construction
  const uint64_t id_;      // finds the client again from a posted callback, or learns it is gone
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> queued_;      // in submission order
  std::vector<std::unique_ptr<Transfer>> delivering_;  // posted, callback not yet run
  std::vector<std::unique_ptr<Transfer>> spare_;       // done, kept for the next request
  bool stopping_ = false;
  std::atomic<int> inFlight_{0};
  std::vector<std::unique_ptr<Transfer>> active_;  // network thread only
  std::thread thread_;
};

}  // namespace hf
