/*
 * Tests CurlClient against a LoopbackServer on this machine. They cover headers, connection reuse,
 * HTTP statuses returned as replies, failure causes carried by NetFailure, the URL allow-list and
 * encoding, Retry-After, cancelling and pacing. Each server's handler builds its reply with
 * answer(); the optional arguments add headers and, in the failure test, a delay or a flag for the
 * dropped case. The tests then read what the server saw, such as paths, decoded query parameters,
 * headers and remote ports.
 */
#include "platform/net/curl_client.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/net/url.h"
#include "support/loopback_server.h"

namespace reelbase::net {
namespace {

using namespace std::chrono_literals;
using testing::answer;
using testing::LoopbackServer;
using testing::Reply;
using testing::SeenRequest;

// These limits keep failing requests short. Interval 0 leaves requests unspaced here; the pacing
// test raises it.
Limits quickLimits() {
  Limits limits;
  limits.connect = 1000ms;
  limits.total = 3000ms;  // room for a 10 MB reply on a busy machine
  limits.interval = 0ms;
  return limits;
}

// Returns the cause of the NetFailure that get throws. If get returns normally, it records a test
// failure and returns Other.
Cause failureOf(CurlClient& client, const std::string& url) {
  try {
    client.get({url, {}});
  } catch (const NetFailure& failure) {
    return failure.cause();
  }
  ADD_FAILURE() << "no failure for " << url;
  return Cause::Other;
}

TEST(CurlClient, SendsHeadersAndUserAgentAndReadsTheReply) {
  LoopbackServer server([](const SeenRequest&) { return answer(200, R"({"ok":true})"); });
  CurlClient client("Reelbase/test (someone@example.org)", quickLimits());
  // The query carries a percent-encoded UTF-8 value, which the server decodes back to the original
  // text.
  Response response = client.get({server.url() + "/search/movie?query=Am%C3%A9lie&year=2001",
                                  {{"Authorization", "Bearer abc"}}});
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, R"({"ok":true})");
  auto seen = server.seen().at(0);
  EXPECT_EQ(seen.path, "/search/movie");
  EXPECT_EQ(seen.param("query"), "Amélie");
  EXPECT_EQ(seen.param("year"), "2001");
  EXPECT_EQ(seen.header("Authorization"), "Bearer abc");
  EXPECT_EQ(seen.header("User-Agent"), "Reelbase/test (someone@example.org)");
}

TEST(CurlClient, ReusesOneConnection) {
  LoopbackServer server([](const SeenRequest&) { return answer(200, "{}"); });
  CurlClient client("ua", quickLimits());
  for (int i = 0; i < 3; ++i) client.get({server.url() + "/x", {}});
  auto seen = server.seen();
  ASSERT_EQ(seen.size(), 3u);
  // The same remote port on all three requests shows one TCP connection was used for each of them.
  EXPECT_EQ(seen[1].remotePort, seen[0].remotePort);
  EXPECT_EQ(seen[2].remotePort, seen[0].remotePort);
  EXPECT_EQ(client.requestsMade(), 3u);
}

TEST(CurlClient, HttpStatusesAreRepliesNotFailures) {
  LoopbackServer server([](const SeenRequest& request) {
    // Error statuses come back as Response values with their bodies, not as NetFailure.
    return answer(request.path == "/401" ? 401 : 500, R"({"status_code":7})");
  });
  CurlClient client("ua", quickLimits());
  EXPECT_EQ(client.get({server.url() + "/401", {}}).status, 401);
  EXPECT_EQ(client.get({server.url() + "/500", {}}).status, 500);
}

TEST(CurlClient, FailuresHaveTheirCauses) {
  LoopbackServer server([](const SeenRequest& request) {
    // The 6000 ms delay is longer than the 3000 ms total limit, so this path ends in Timeout.
    if (request.path == "/slow") return answer(200, "{}", {}, 6000ms);
    if (request.path == "/drop") return answer(200, std::string(100, 'x'), {}, 0ms, true);
    // A 10 MB body is refused as TooLarge.
    return answer(200, std::string(10 * 1024 * 1024, ' '));  // 10 MB
  });
  CurlClient client("ua", quickLimits());
  EXPECT_EQ(failureOf(client, server.url() + "/slow"), Cause::Timeout);
  EXPECT_EQ(failureOf(client, server.url() + "/drop"), Cause::Dropped);
  EXPECT_EQ(failureOf(client, server.url() + "/big"), Cause::TooLarge);
  // The client still works after each failure.
  server.setHandler([](const SeenRequest&) { return answer(200, "{}"); });
  // The same client object carries on with a new handler after three failures in a row.
  EXPECT_EQ(client.get({server.url() + "/again", {}}).status, 200);
}

TEST(CurlClient, NobodyListeningIsNoConnection) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Binding to port 0 lets the system pick a free port, and getsockname reads which one. Closing
  // the socket leaves that port with nobody listening, so the connection is refused.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  int port = ntohs(address.sin_port);
  ::close(fd);  // the port is free and nobody listens on it
  CurlClient client("ua", quickLimits());
  EXPECT_EQ(failureOf(client, "http://127.0.0.1:" + std::to_string(port) + "/"),
            Cause::NoConnection);
}

TEST(CurlClient, PlainHttpOnlyToThisMachine) {
  CurlClient client("ua", quickLimits());
  // Plain http to a remote host and any ftp URL are refused before any request, so requestsMade
  // stays 0.
  EXPECT_EQ(failureOf(client, "http://api.themoviedb.org/3/search/movie"), Cause::NotAllowed);
  EXPECT_EQ(failureOf(client, "ftp://127.0.0.1/"), Cause::NotAllowed);
  EXPECT_EQ(client.requestsMade(), 0u);
}

TEST(Url, AllowedAddresses) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://api.themoviedb.org/3", true},
      {"HTTPS://www.omdbapi.com/", true},
      {"http://127.0.0.1:8080/w/api.php", true},
      {"http://127.9.0.1/", true},
      {"http://localhost/", true},
      {"http://[::1]:99/", true},
      {"http://example.org/", false},
      {"http://127.0.0.1.evil.org/", false},
      {"http://127.0.0.1@evil.org/", false},
      {"file:///etc/passwd", false},
      {"https://", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isAllowedUrl(c.url), c.allowed) << c.url;
  // Reserved characters and blanks become percent escapes, and é becomes its two UTF-8 bytes.
  EXPECT_EQ(urlEncode("Heat (1995) & Co/é"), "Heat%20%281995%29%20%26%20Co%2F%C3%A9");
}

TEST(CurlClient, RetryAfterIsObeyedOnce) {
  std::atomic<int> calls{0};
  LoopbackServer server([&](const SeenRequest&) {
    // The first call gets 429 with Retry-After 1. The client waits at least one second and retries
    // once.
    return ++calls == 1 ? answer(429, R"({"status_code":25})", {{"Retry-After", "1"}})
                        : answer(200, "{}");
  });
  CurlClient client("ua", quickLimits());
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client.get({server.url() + "/", {}}).status, 200);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
  EXPECT_EQ(server.requestCount(), 2u);

  // Still busy after the wait: the second 429 is the answer; no third request.
  server.setHandler([](const SeenRequest&) { return answer(429, "{}", {{"Retry-After", "1"}}); });
  Response response = client.get({server.url() + "/", {}});
  EXPECT_EQ(response.status, 429);
  // Both tries get 429, so the second 429 is returned. That makes two more requests, four in all.
  EXPECT_EQ(server.requestCount(), 4u);
}

TEST(CurlClient, CancelStopsAWaitingRequest) {
  LoopbackServer server([](const SeenRequest&) { return answer(200, "{}", {}, 5000ms); });
  Limits limits = quickLimits();
  // The total limit is raised above the server's 5-second delay, so only the cancel flag can end
  // the request early.
  limits.total = 15000ms;
  CurlClient client("ua", limits);
  std::thread canceller([&] {
    std::this_thread::sleep_for(200ms);
    // Set from another thread 200 ms into the wait.
    client.cancelFlag() = true;
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(failureOf(client, server.url() + "/"), Cause::Cancelled);
  canceller.join();
  // Well before the server's reply or any time-out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST(CurlClient, RequestsArePaced) {
  LoopbackServer server([](const SeenRequest&) { return answer(200, "{}"); });
  Limits limits = quickLimits();
  limits.interval = 150ms;
  CurlClient client("ua", limits);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) client.get({server.url() + "/", {}});
  // Three requests 150 ms apart have two gaps between them, so they take at least 300 ms.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
}

}  // namespace
}  // namespace reelbase::net
