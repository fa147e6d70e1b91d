// The libcurl functions that WebClient calls, defined here and forwarded to
// libcurl opened on first use (SharedLibrary): commands that never make a
// web request do not load libcurl and its TLS, Kerberos and LDAP libraries
// at start-up. Without libcurl every call fails the way libcurl reports a
// failure, and WebClient answers its requests with an error.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>

#include "engine/core/SharedLibrary.h"

namespace {

hf::SharedLibrary& Curl() {
  static hf::SharedLibrary lib({"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"}, "libcurl");
  return lib;
}

template <class F>
F* Find(const char* name) {
  return reinterpret_cast<F*>(Curl().Symbol(name));
}

constexpr const char* kMissing = "libcurl is not available";

}  // namespace

// Each forwarder resolves its symbol once.
#define HF_REAL(name) static auto* const real = Find<decltype(::name)>(#name)

extern "C" {

CURLcode curl_global_init(long flags) {
  HF_REAL(curl_global_init);
  return real ? real(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init(void) {
  HF_REAL(curl_easy_init);
  return real ? real() : nullptr;
}

CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  HF_REAL(curl_easy_setopt);
  if (!real) return CURLE_FAILED_INIT;
  va_list ap;
  va_start(ap, option);
  CURLcode rc;
  // The one argument's type follows from the option's number range.
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    rc = real(curl, option, va_arg(ap, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    rc = real(curl, option, va_arg(ap, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    rc = real(curl, option, va_arg(ap, void (*)()));
  } else if (option < CURLOPTTYPE_BLOB) {
    rc = real(curl, option, va_arg(ap, curl_off_t));
  } else {
    rc = real(curl, option, va_arg(ap, void*));
  }
  va_end(ap);
  return rc;
}

CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  HF_REAL(curl_easy_getinfo);
  if (!real) return CURLE_FAILED_INIT;
  va_list ap;
  va_start(ap, info);
  CURLcode rc = real(curl, info, va_arg(ap, void*));  // always a pointer to the answer
  va_end(ap);
  return rc;
}

const char* curl_easy_strerror(CURLcode code) {
  HF_REAL(curl_easy_strerror);
  return real ? real(code) : kMissing;
}

void curl_easy_cleanup(CURL* curl) {
  HF_REAL(curl_easy_cleanup);
  if (real) real(curl);
}

CURLM* curl_multi_init(void) {
  HF_REAL(curl_multi_init);
  return real ? real() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
  HF_REAL(curl_multi_add_handle);
  return real ? real(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
  HF_REAL(curl_multi_remove_handle);
  return real ? real(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  HF_REAL(curl_multi_perform);
  return real ? real(multi, running) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
  HF_REAL(curl_multi_info_read);
  return real ? real(multi, left) : nullptr;
}

CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd extra[], unsigned int extraCount,
                          int timeoutMs, int* ready) {
  HF_REAL(curl_multi_poll);
  return real ? real(multi, extra, extraCount, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
  HF_REAL(curl_multi_wakeup);
  return real ? real(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
  HF_REAL(curl_multi_cleanup);
  return real ? real(multi) : CURLM_BAD_HANDLE;
}

const char* curl_multi_strerror(CURLMcode code) {
  HF_REAL(curl_multi_strerror);
  return real ? real(code) : kMissing;
}

}  // extern "C"
