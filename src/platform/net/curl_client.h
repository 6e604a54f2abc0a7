#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/net/http.h"

namespace reelbase::net {

// The HttpClient on libcurl: TLS verified, one connection kept and reused between requests,
// requests paced by Limits::interval, the cancel flag looked at every tenth of a second.
class CurlClient : public HttpClient {
 public:
  // `userAgent` names the program and a contact address; every request sends it.
  explicit CurlClient(std::string userAgent, Limits limits = {});
  ~CurlClient() override;
  CurlClient(const CurlClient&) = delete;
  CurlClient& operator=(const CurlClient&) = delete;

  Response get(const Request& request) override;
  std::atomic<bool>& cancelFlag() override { return cancel_; }
  std::size_t requestsMade() const override { return requests_; }

 private:
  struct Handles;

  Response once(const Request& request);
  void pace();
  void waitFor(std::chrono::milliseconds wait);  // throws Cancelled when the flag rises

  std::string userAgent_;
  Limits limits_;
  std::unique_ptr<Handles> handles_;
  std::atomic<bool> cancel_{false};
  std::size_t requests_ = 0;
  std::chrono::steady_clock::time_point lastStart_{};
};

// The User-Agent the program sends: its name, version and a contact address.
std::string programUserAgent();

}  // namespace reelbase::net
