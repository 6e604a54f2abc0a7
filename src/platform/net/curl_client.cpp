/*
 * Carries out the HTTP client's GETs through libcurl. get() checks the address, then once() paces
 * the request, builds headers and options on the kept easy handle, and drives it through the multi
 * handle in PollSlice steps so the cancel flag is looked at between them. Reply bytes arrive
 * through takeBytes into a per-request Transfer capped at Limits::maxBytes, and curl result codes
 * are folded into Cause values that causeName turns into messages. requests_ and lastStart_ carry
 * over from one request to the next, for pacing and counting.
 */
#include "platform/net/curl_client.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>

#include "platform/base/version.h"
#include "platform/net/url.h"

namespace reelbase::net {

namespace {

// The longest single sleep or poll, so a raised cancel flag is noticed within about a tenth of a
// second.
constexpr std::chrono::milliseconds PollSlice{100};

// Per-request receive state, handed to curl as the write callback's user pointer; tooLarge tells a
// cap overrun apart from other write errors.
struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
};

// Returning fewer bytes than curl delivered makes curl fail the transfer. Example: with maxBytes 4
// MiB and 4 MiB minus 10 bytes already held, a 16-byte chunk sets tooLarge and returns 0.
std::size_t takeBytes(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;  // curl stops the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// Any code not listed here becomes Other, including the write error that takeBytes causes; once()
// looks at tooLarge first for that case.
Cause causeOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return Cause::HostNotFound;
    case CURLE_COULDNT_CONNECT:
      return Cause::NoConnection;
    case CURLE_OPERATION_TIMEDOUT:
      return Cause::Timeout;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
      return Cause::Dropped;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
      return Cause::Tls;
    case CURLE_FILESIZE_EXCEEDED:
      return Cause::TooLarge;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return Cause::NotAllowed;
    default:
      return Cause::Other;
  }
}

// curl_global_init must run once per process before the first handle is made; call_once keeps it
// single even when clients are built on several threads.
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns one request's header list so it is freed on every way out of once(), throws included; a
// failed append leaves the old list in place, so only a non-null result replaces it.
struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { curl_slist_free_all(list); }
  void add(const std::string& line) {
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (!grown) throw NetFailure(Cause::Other, "out of memory");
    list = grown;
  }
};

}  // namespace

// Other falls out of the switch to the shared fallback text, as would any value that is not a
// listed enumerator.
const char* causeName(Cause cause) {
  switch (cause) {
    case Cause::NotAllowed:
      return "address not allowed";
    case Cause::HostNotFound:
      return "host not found";
    case Cause::NoConnection:
      return "no connection";
    case Cause::Timeout:
      return "timed out";
    case Cause::Dropped:
      return "connection dropped";
    case Cause::TooLarge:
      return "reply too large";
    case Cause::Tls:
      return "certificate not verified";
    case Cause::Cancelled:
      return "cancelled";
    case Cause::Other:
      break;
  }
  return "network error";
}

// The easy handle keeps the connection between requests; the multi handle lets the wait for
// the reply be cut into slices, so the cancel flag is seen quickly.
struct CurlClient::Handles {
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  Handles() {
    globalInit();
    easy = curl_easy_init();
    multi = curl_multi_init();
    if (!easy || !multi) throw NetFailure(Cause::Other, "the network library could not start");
  }
  ~Handles() {
    curl_multi_cleanup(multi);
    curl_easy_cleanup(easy);
  }
};

// Handles is built in the initializer list, so when libcurl cannot start, the constructor throws
// and no client exists.
CurlClient::CurlClient(std::string userAgent, Limits limits)
    : userAgent_(std::move(userAgent)), limits_(limits), handles_(std::make_unique<Handles>()) {}

// Defaulted here, where Handles is a complete type, so the unique_ptr can destroy it.
CurlClient::~CurlClient() = default;

std::string programUserAgent() {
  return "Reelbase/" + std::string(platform::ProgramVersion) +
         " (movie catalogue; https://reelbase.invalid/contact; reelbase@reelbase.invalid)";
}

// Disallowed addresses are rejected before any pacing or network use. A 429 or 503 is asked again
// at most once: with Retry-After 30 and longestRetryWait 60 it waits 30 s; with 90, or none (-1),
// the first reply is returned. The second reply is returned whatever its status.
Response CurlClient::get(const Request& request) {
  if (!isAllowedUrl(request.url))
    throw NetFailure(Cause::NotAllowed, "only https:// addresses (or http:// to this machine)");
  Response response = once(request);
  bool busy = response.status == 429 || response.status == 503;
  if (busy && response.retryAfter >= 0 && response.retryAfter <= limits_.longestRetryWait.count()) {
    waitFor(std::chrono::seconds(response.retryAfter));
    response = once(request);
  }
  return response;
}

// Sleeps in steps of at most PollSlice until the deadline, checking the flag before each step and
// once more after the last. A zero or negative wait skips the loop but still checks the flag.
void CurlClient::waitFor(std::chrono::milliseconds wait) {
  auto end = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < end) {
    if (cancel_) throw NetFailure(Cause::Cancelled, "cancelled");
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    std::this_thread::sleep_for(std::min(left, PollSlice));
  }
  if (cancel_) throw NetFailure(Cause::Cancelled, "cancelled");
}

// Keeps request starts at least limits_.interval apart: with 250 ms and the last start 100 ms ago
// it waits 150 ms. The first request (requests_ still 0) never waits, and lastStart_ is set after
// the wait, so it marks the real start.
void CurlClient::pace() {
  if (requests_ > 0) {
    auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - lastStart_);
    if (since < limits_.interval) waitFor(limits_.interval - since);
  }
  lastStart_ = std::chrono::steady_clock::now();
}

Response CurlClient::once(const Request& request) {
  pace();
  if (cancel_) throw NetFailure(Cause::Cancelled, "cancelled");
  CURL* easy = handles_->easy;
  Transfer transfer;
  transfer.maxBytes = limits_.maxBytes;
  HeaderList headers;
  for (const auto& [name, value] : request.headers) headers.add(name + ": " + value);
  headers.add("Accept: application/json");

  // Every option below must be set anew after this, since the previous request's header list and
  // Transfer no longer exist.
  curl_easy_reset(easy);  // keeps the connection; clears the last request's options
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  // Limits curl itself to http and https, besides the isAllowedUrl check; any other scheme ends
  // with CURLE_UNSUPPORTED_PROTOCOL, which maps to NotAllowed.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent_.c_str());
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which matters when requests run off the
  // main thread.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Redirects are not followed, so a 3xx comes back as a Response and no second address bypasses
  // isAllowedUrl.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // An empty string offers every encoding curl supports and has it decode the reply, so the cap in
  // takeBytes applies to the decoded body.
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.total.count()));
  // Stops at once when the server announces a larger size (FILESIZE_EXCEEDED, mapped to TooLarge);
  // takeBytes covers replies whose size is not announced.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, takeBytes);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);

  // Counted before the transfer, so failed or cancelled requests also show in requestsMade and
  // make the next pace() wait.
  ++requests_;
  curl_multi_add_handle(handles_->multi, easy);
  CURLcode result = CURLE_OK;
  bool done = false;
  // Each pass lets curl advance, drains its message queue for the finished transfer, then either
  // stops on cancel or waits up to PollSlice for socket activity.
  while (!done) {
    int running = 0;
    curl_multi_perform(handles_->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(handles_->multi, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        result = message->data.result;
        done = true;
      }
    }
    if (done) break;
    if (cancel_) {
      // The easy handle leaves the multi handle before the throw, so the next once() can add it
      // again.
      curl_multi_remove_handle(handles_->multi, easy);
      throw NetFailure(Cause::Cancelled, "cancelled");
    }
    curl_multi_poll(handles_->multi, nullptr, 0, static_cast<int>(PollSlice.count()), nullptr);
  }
  curl_multi_remove_handle(handles_->multi, easy);

  // Checked before the result code, because an overrun ends as a write error that causeOf would
  // only call Other.
  if (transfer.tooLarge) throw NetFailure(Cause::TooLarge, causeName(Cause::TooLarge));
  if (result != CURLE_OK) {
    Cause cause = causeOf(result);
    throw NetFailure(cause, causeName(cause));
  }
  Response response;
  // Any HTTP status, 404 or 500 included, comes back as a Response rather than a NetFailure.
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
  curl_off_t retryAfter = -1;
  // Only a positive Retry-After is kept; 0 leaves -1, so get() does not ask again at once on a
  // zero value.
  if (curl_easy_getinfo(easy, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0)
    response.retryAfter = static_cast<long>(retryAfter);
  response.body = std::move(transfer.body);
  return response;
}

}  // namespace reelbase::net
