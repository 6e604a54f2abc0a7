/*
 * Runs an httplib server on a free loopback port on a thread of its own, and routes every GET,
 * whatever its path, through `State::answer`. That method records the request under the mutex and
 * copies the handler. It then calls the handler outside the lock, waits out the reply's delay, and
 * writes the status, headers and body. `seen`, `requestCount` and `setHandler` take the same
 * mutex, so a test can read or swap the handler while requests arrive. The destructor sets
 * `stopping` first, so a pending delay ends early, then stops the server and joins its thread.
 */
#include "support/loopback_server.h"

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace reelbase::testing {

std::string SeenRequest::param(const std::string& name) const {
  auto found = params.find(name);
  // A `multimap` can hold a repeated name, and `find` may then return any one of its values.
  return found == params.end() ? std::string() : found->second;
}

std::string SeenRequest::header(const std::string& name) const {
  auto found = headers.find(name);
  return found == headers.end() ? std::string() : found->second;
}

// The state sits behind a `unique_ptr`, so its address stays fixed; the route and thread lambdas
// capture that raw pointer.
struct LoopbackServer::State {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::atomic<bool> stopping{false};
  mutable std::mutex mutex;
  Handler handler;
  std::vector<SeenRequest> seen;

  void answer(const httplib::Request& request, httplib::Response& response);
  // The wait checks `stopping` every 10 ms, so a destructor running during a 5 s delay returns
  // after about 10 ms, not after the full delay.
  void pause(std::chrono::milliseconds delay) const {
    auto end = std::chrono::steady_clock::now() + delay;
    while (!stopping && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
};

void LoopbackServer::State::answer(const httplib::Request& request, httplib::Response& response) {
  SeenRequest seenRequest;
  seenRequest.path = request.path;
  for (const auto& [name, value] : request.params) seenRequest.params.emplace(name, value);
  // A repeated header name keeps only its last value, because `operator[]` overwrites, while
  // repeated query parameters are all kept.
  for (const auto& [name, value] : request.headers) seenRequest.headers[name] = value;
  seenRequest.remotePort = request.remote_port;
  // The handler is copied under the lock and called after the lock is released. A slow handler
  // therefore doesn't block `seen()`, and a `setHandler` call during a request affects only later
  // requests.
  Handler current;
  {
    std::lock_guard lock(mutex);
    seen.push_back(seenRequest);
    current = handler;
  }
  Reply reply = current(seenRequest);
  pause(reply.delay);
  response.status = reply.status;
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  if (reply.drop) {
    // The body is shared with the provider because the provider runs after `answer` returns.
    auto body = std::make_shared<std::string>(reply.body);
    // The announced length is twice the real one; a 10-byte body is announced as 20 bytes and only
    // those 10 bytes are sent.
    response.set_content_provider(
        body->size() * 2, "application/json",
        [body](std::size_t, std::size_t, httplib::DataSink& sink) {
          sink.write(body->data(), body->size());
          return false;  // the server closes the connection short of the announced length
        });
    return;
  }
  response.set_content(reply.body, "application/json");
}

LoopbackServer::LoopbackServer(Handler handler) : state_(std::make_unique<State>()) {
  state_->handler = std::move(handler);
  state_->server.Get(
      ".*", [state = state_.get()](const httplib::Request& request, httplib::Response& response) {
        state->answer(request, response);
      });
  state_->server.set_tcp_nodelay(true);  // no Nagle delay between headers and body
  // Binding to any port lets the system choose a free one; a non-positive result means no port was
  // bound.
  state_->port = state_->server.bind_to_any_port("127.0.0.1");
  if (state_->port <= 0) throw std::runtime_error("the loopback server found no port");
  // The constructor spins until the server runs, so `url()` is usable as soon as construction
  // ends.
  state_->thread = std::thread([state = state_.get()] { state->server.listen_after_bind(); });
  while (!state_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  state_->stopping = true;
  state_->server.stop();
  state_->thread.join();
}

std::string LoopbackServer::url() const {
  return "http://127.0.0.1:" + std::to_string(state_->port);
}

std::vector<SeenRequest> LoopbackServer::seen() const {
  std::lock_guard lock(state_->mutex);
  return state_->seen;
}

std::size_t LoopbackServer::requestCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->seen.size();
}

void LoopbackServer::setHandler(Handler handler) {
  std::lock_guard lock(state_->mutex);
  state_->handler = std::move(handler);
}

}  // namespace reelbase::testing
