#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace reelbase::testing {

// A CUPS daemon of the test's own: its configuration, spool, logs and socket in a temporary
// directory, started in the foreground and stopped by its process id when the object goes.
// When the machine cannot run cupsd, skipReason() says why and nothing runs.
class PrivateCups {
 public:
  PrivateCups();
  ~PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  const std::string& skipReason() const { return skipReason_; }
  std::string server() const { return (dir_ / "cups.sock").string(); }
  // Where file: queues write (world-writable: the filters run as lp).
  std::filesystem::path outDir() const { return dir_ / "out"; }
  pid_t pid() const { return pid_; }

  // Runs a CUPS command line (lpadmin, cupsdisable, ...) against this daemon; true on success.
  bool run(const std::string& commandLine) const;
  // A queue with the device and model given (`-m raw` for a raw queue).
  bool addQueue(const std::string& name, const std::string& device, const std::string& model);
  // Waits until the queue has no job that is not finished; false after `limit`.
  bool waitIdle(const std::string& queue,
                std::chrono::seconds limit = std::chrono::seconds(30)) const;
  std::string errorLog() const;

 private:
  bool start();

  TempDir dir_;
  pid_t pid_ = -1;
  std::string skipReason_;
};

// A local printer on a TCP port: takes every connection and keeps what it is sent.
class RawListener {
 public:
  RawListener();
  ~RawListener();
  RawListener(const RawListener&) = delete;
  RawListener& operator=(const RawListener&) = delete;

  int port() const { return port_; }
  // What has arrived once a connection has ended, waiting up to `limit` for it.
  std::string received(std::chrono::seconds limit = std::chrono::seconds(30));

 private:
  void serve();

  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> finished_{0};
  std::mutex mutex_;
  std::string bytes_;
  std::thread thread_;
};

}  // namespace reelbase::testing
