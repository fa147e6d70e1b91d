#include "engine/net/WebClient.h"

#include "engine/core/Fail.h"
#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>

namespace hf {

struct WebClient::Transfer {
  WebRequest request;
  Callback onDone;
  WebResponse response;
  CURL* easy = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::chrono::steady_clock::time_point deadline;  // Get() plus the total time-out
  size_t headerBytes = 0;
  bool tooLarge = false;  // the body or the headers passed their cap

  // Room for an ordinary address and curl's longest error message, so a
  // kept transfer does not grow them on its next uses.
  Transfer() {
    response.url.reserve(256);
    response.error.reserve(CURL_ERROR_SIZE);
  }
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }

  /// Ready for the next request; the buffers keep their room.
  void Clear() {
    onDone = nullptr;
    response.url.clear();
    response.code = 0;
    response.headers.clear();
    response.body.clear();
    response.error.clear();
    errorBuffer[0] = '\0';
    headerBytes = 0;
    tooLarge = false;
  }
};

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      HF_LOG_ERROR("libcurl failed to initialise; web requests will fail");
  });
}

// Loopback is never proxied. curl's own no_proxy handling is replaced by this
// option, so the environment's list is kept and extended rather than lost.
const std::string& NoProxyList() {
  static const std::string list = [] {
    std::string l = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
      if (const char* env = std::getenv(name); env && *env) {
        l += ',';
        l += env;
        break;
      }
    }
    return l;
  }();
  return list;
}

// Returning less than was handed aborts the transfer (CURLE_WRITE_ERROR).
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<WebClient::Transfer*>(user);
  const size_t n = size * count;
  if (n > t->request.maxBodyBytes - std::min(t->request.maxBodyBytes, t->response.body.size())) {
    t->tooLarge = true;
    return 0;
  }
  t->response.body.append(data, n);
  return n;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<WebClient::Transfer*>(user);
  auto& headers = t->response.headers;
  std::string_view line(data, size * count);
  t->headerBytes += line.size();
  if (t->headerBytes > WebClient::kMaxHeaderBytes) {
    t->tooLarge = true;
    return 0;
  }
  if (line.starts_with("HTTP/")) {
    headers.clear();  // a new answer (after a redirect or a 100 Continue) starts over
    t->headerBytes = line.size();
  } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    if (!headers.empty()) {  // an old-style folded continuation of the previous value
      headers.back().second += ' ';
      headers.back().second += Trim(line);
    }
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
    headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                         std::string(Trim(line.substr(colon + 1))));
  }
  return size * count;
}

// Clients alive now, by number: a posted callback finds its client here.
struct LiveClients {
  std::mutex mutex;
  std::vector<std::pair<uint64_t, WebClient*>> clients;
  uint64_t lastId = 0;
};
LiveClients& Live() {
  static LiveClients live;
  return live;
}

}  // namespace

WebClient::WebClient(MainThreadDispatcher& dispatcher, int maxInFlight, int maxQueued)
    : dispatcher_(dispatcher),
      maxInFlight_(std::max(1, maxInFlight)),
      maxQueued_(std::max(0, maxQueued)),
      id_([this] {
        LiveClients& live = Live();
        std::lock_guard lock(live.mutex);
        live.clients.emplace_back(++live.lastId, this);
        return live.lastId;
      }()) {
  // Every request the client holds at once has room in each list.
  const size_t most = static_cast<size_t>(maxInFlight_ + maxQueued_) + 1;
  queued_.reserve(most);
  delivering_.reserve(most);
  spare_.reserve(most);
  active_.reserve(most);
  InitCurlOnce();
  multi_ = curl_multi_init();
  HF_FAIL_IF(!multi_, "libcurl could not create a transfer loop; web requests will fail");
  thread_ = std::thread([this] { Loop(); });
}

WebClient::~WebClient() {
  {
    LiveClients& live = Live();
    std::lock_guard lock(live.mutex);
    std::erase_if(live.clients, [this](const auto& entry) { return entry.second == this; });
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (multi_) curl_multi_wakeup(multi_);
  if (thread_.joinable()) thread_.join();
  queued_.clear();
  if (multi_) curl_multi_cleanup(multi_);
}

WebClient& WebClient::Shared() {
  static WebClient client;
  return client;
}

int WebClient::Queued() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(queued_.size());
}

void WebClient::Get(const WebRequest& request, Callback onDone) {
  std::unique_ptr<Transfer> transfer;
  {
    std::lock_guard lock(mutex_);
    if (!spare_.empty()) {
      transfer = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  if (!transfer) transfer = std::make_unique<Transfer>();
  transfer->deadline = std::chrono::steady_clock::now() + request.totalTimeout;
  transfer->request = request;
  transfer->onDone = std::move(onDone);
  if (!multi_) {
    Fail(std::move(transfer), "libcurl is not available");
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (static_cast<int>(queued_.size()) < maxQueued_) {
      queued_.push_back(std::move(transfer));
      transfer = nullptr;
    }
  }
  if (transfer) {
    Fail(std::move(transfer),
         "too many web requests are waiting (" + std::to_string(maxQueued_) + ")");
    return;
  }
  curl_multi_wakeup(multi_);
}

void WebClient::Fail(std::unique_ptr<Transfer> t, std::string_view error) {
  t->response.url.assign(t->request.url);
  t->response.error.assign(error);
  Complete(std::move(t));
}

void WebClient::Complete(std::unique_ptr<Transfer> t) {
  Transfer* posted = t.get();
  {
    std::lock_guard lock(mutex_);
    delivering_.push_back(std::move(t));
  }
  // Two words, which the dispatcher's task keeps without allocating.
  dispatcher_.Post([id = id_, posted] { DeliverTo(id, posted); });
}

// Runs on the main thread. The live list's lock is held while the transfer
// moves between the client's lists, so the client cannot go meanwhile; the
// callback runs with no lock held, and may even destroy the client.
void WebClient::DeliverTo(uint64_t client, Transfer* posted) {
  LiveClients& live = Live();
  auto find = [&]() -> WebClient* {
    for (const auto& [id, c] : live.clients)
      if (id == client) return c;
    return nullptr;
  };
  std::unique_ptr<Transfer> t;
  {
    std::lock_guard liveLock(live.mutex);
    WebClient* c = find();
    if (!c) return;  // the client went, and the transfer with it
    std::lock_guard lock(c->mutex_);
    auto it = std::find_if(c->delivering_.begin(), c->delivering_.end(),
                           [posted](const auto& d) { return d.get() == posted; });
    if (it == c->delivering_.end()) return;
    t = std::move(*it);
    c->delivering_.erase(it);
  }
  if (t->onDone) t->onDone(t->response);
  t->Clear();
  std::lock_guard liveLock(live.mutex);
  if (WebClient* c = find()) {
    std::lock_guard lock(c->mutex_);
    c->spare_.push_back(std::move(t));
  }
}

void WebClient::Start(std::unique_ptr<Transfer> t) {
  const WebRequest& r = t->request;
  t->response.url.assign(r.url);
  CURL* easy = t->easy = curl_easy_init();
  if (!easy) {
    t->response.error.assign("libcurl could not create a transfer");
    Complete(std::move(t));
    return;
  }
  curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // What is left of the total time-out after the wait for a slot.
  const auto left = std::max<int64_t>(1, std::chrono::duration_cast<std::chrono::milliseconds>(
                                             t->deadline - std::chrono::steady_clock::now())
                                             .count());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(std::min<int64_t>(left, r.connectTimeout.count())));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
  // The declared size is refused before anything arrives; the body callback
  // counts what arrives after decompression.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, NoProxyList().c_str());
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever this libcurl can decode
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Hoopfling");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  CURLMcode rc = curl_multi_add_handle(multi_, easy);
  if (rc != CURLM_OK) {
    t->response.error.assign(curl_multi_strerror(rc));
    curl_easy_cleanup(easy);
    t->easy = nullptr;
    Complete(std::move(t));
    return;
  }
  ++inFlight_;
  active_.push_back(std::move(t));
}

void WebClient::Finish(void* handle, int result) {
  CURL* easy = static_cast<CURL*>(handle);
  auto it = std::find_if(active_.begin(), active_.end(),
                         [easy](const auto& t) { return t->easy == easy; });
  if (it == active_.end()) return;
  std::unique_ptr<Transfer> t = std::move(*it);
  active_.erase(it);
  curl_multi_remove_handle(multi_, easy);
  --inFlight_;

  WebResponse& response = t->response;
  if (result == CURLE_OK) {
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.code);
    const char* finalUrl = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl)
      response.url.assign(finalUrl);
  } else {
    // No usable answer: report why, and nothing half-received.
    response.code = 0;
    response.headers.clear();
    response.body.clear();
    if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED)
      response.error = "the answer is larger than the request allows (" +
                       std::to_string(t->request.maxBodyBytes) + " bytes of body, " +
                       std::to_string(kMaxHeaderBytes) + " of headers)";
    else
      response.error.assign(t->errorBuffer[0] ? t->errorBuffer
                                              : curl_easy_strerror(static_cast<CURLcode>(result)));
  }
  curl_easy_cleanup(easy);
  t->easy = nullptr;
  Complete(std::move(t));
}

void WebClient::Loop() {
  // Kept between turns (this thread's alone), so a turn that starts a
  // request does not allocate its list.
  std::vector<std::unique_ptr<Transfer>> starting, expired;
  for (;;) {
    starting.clear();
    expired.clear();
    auto wake = std::chrono::milliseconds(1000);
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      const auto now = std::chrono::steady_clock::now();
      for (auto it = queued_.begin(); it != queued_.end();) {
        if ((*it)->deadline <= now) {
          expired.push_back(std::move(*it));
          it = queued_.erase(it);
        } else {
          ++it;
        }
      }
      size_t taken = 0;
      while (inFlight_.load() + static_cast<int>(starting.size()) < maxInFlight_ &&
             taken < queued_.size())
        starting.push_back(std::move(queued_[taken++]));
      queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(taken));
      // Wake in time for the next waiting request's time-out.
      for (const auto& t : queued_)
        wake = std::min(wake,
                        std::chrono::duration_cast<std::chrono::milliseconds>(t->deadline - now) +
                            std::chrono::milliseconds(1));
    }
    for (auto& t : expired) {
      const auto ms = t->request.totalTimeout.count();
      Fail(std::move(t),
           "timed out after " + std::to_string(ms) + " ms waiting for a free connection");
    }
    for (auto& t : starting) Start(std::move(t));

    int running = 0;
    curl_multi_perform(multi_, &running);
    bool finished = false;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Finish(msg->easy_handle, msg->data.result);
      finished = true;
    }
    if (finished) continue;  // a slot may have opened for a queued request
    // Sleeps until a socket is ready, curl's own timer is due, or Get() wakes it.
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::max<int64_t>(1, wake.count())),
                    nullptr);
  }
  // Shutting down: abort what is on the wire, without callbacks.
  for (auto& t : active_) curl_multi_remove_handle(multi_, t->easy);
  active_.clear();
  inFlight_ = 0;
}

}  // namespace hf
