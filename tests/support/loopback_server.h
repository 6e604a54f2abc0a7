#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An HTTP server on 127.0.0.1 (a port of its own), run by a test on threads of its own, that
// answers every GET through the test's handler and remembers what it was asked.
namespace reelbase::testing {

struct SeenRequest {
  std::string path;
  std::multimap<std::string, std::string> params;  // the query, decoded; repeats kept
  std::map<std::string, std::string> headers;      // names as sent
  int remotePort = 0;                              // tells one connection from another

  std::string param(const std::string& name) const;  // "" when absent
  std::string header(const std::string& name) const;
};

struct Reply {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::chrono::milliseconds delay{0};  // before the reply is sent
  bool drop = false;  // announce the body's length, send part of it, close the connection
};

inline Reply answer(int status, std::string body,
                    std::vector<std::pair<std::string, std::string>> headers = {},
                    std::chrono::milliseconds delay = std::chrono::milliseconds(0),
                    bool drop = false) {
  return Reply{status, std::move(body), std::move(headers), delay, drop};
}

class LoopbackServer {
 public:
  using Handler = std::function<Reply(const SeenRequest&)>;

  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string url() const;  // http://127.0.0.1:PORT
  std::vector<SeenRequest> seen() const;
  std::size_t requestCount() const;
  void setHandler(Handler handler);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace reelbase::testing
