#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// HTTP GET for the online lookup, behind one interface: only this layer talks to the network.
namespace reelbase::net {

// Why a request gave no reply. Each cause gets its own message from the caller.
enum class Cause {
  NotAllowed,    // a plain http:// address that is not this machine, or another scheme
  HostNotFound,  // the name does not resolve (often: no network at all)
  NoConnection,  // the host did not accept the connection
  Timeout,       // no connection within the connect limit, or no whole reply within the total
  Dropped,       // the connection closed before the reply was whole
  TooLarge,      // the reply passed the size cap
  Tls,           // the certificate could not be verified
  Cancelled,     // the caller's cancel flag was raised
  Other,
};

const char* causeName(Cause cause);

class NetFailure : public std::runtime_error {
 public:
  NetFailure(Cause cause, const std::string& what) : std::runtime_error(what), cause_(cause) {}
  Cause cause() const { return cause_; }

 private:
  Cause cause_;
};

using Header = std::pair<std::string, std::string>;

struct Request {
  std::string url;
  std::vector<Header> headers;  // besides the User-Agent, which every request carries
};

struct Response {
  long status = 0;
  std::string body;
  // The Retry-After of a 429 or 503 reply, in seconds; -1 when there was none.
  long retryAfter = -1;
};

struct Limits {
  std::chrono::milliseconds connect{5000};
  std::chrono::milliseconds total{15000};
  std::size_t maxBytes = 4 * 1024 * 1024;
  // Requests to one client start at least this far apart (a polite client).
  std::chrono::milliseconds interval{250};
  // A Retry-After longer than this is not waited for: the caller hears of the 429 at once.
  std::chrono::seconds longestRetryWait{60};
};

// GET with the limits above. A reply with any HTTP status is a Response; no reply at all is a
// NetFailure. A 429 or 503 with Retry-After is asked again once, after the wait, unless the
// cancel flag is raised meanwhile.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual Response get(const Request& request) = 0;
  // Raised from any thread (Escape, Ctrl-C): the request under way stops within a fraction of
  // a second with Cause::Cancelled. Lowered by the caller before the next lookup.
  virtual std::atomic<bool>& cancelFlag() = 0;
  // Requests sent over the network, retries included.
  virtual std::size_t requestsMade() const = 0;
};

}  // namespace reelbase::net
