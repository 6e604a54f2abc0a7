#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/store/sqlite_connection.h"

// A read-only look at the database file as it stands at one moment, on a connection of its own,
// for figures counted beside the program (the statistics). Its queries run inside one read
// transaction, so their figures agree with each other; the program's own writes wait until the
// snapshot is dropped. One thread uses a snapshot; any thread may stop it.
namespace reelbase::store {

// Thrown by a query step once the snapshot was stopped.
struct Stopped {};

class Snapshot {
 public:
  explicit Snapshot(const std::filesystem::path& file);
  ~Snapshot();
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

  // The rows of one SELECT, read one at a time: two queries may be read side by side (a merge
  // of two index orders). Values are read as text or integers (NULL reads as "" or 0).
  class Rows {
   public:
    ~Rows();
    Rows(Rows&&) noexcept;
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    Rows& operator=(Rows&&) = delete;

    // Steps to the next row; false when there is none. Throws Stopped once the snapshot is
    // stopped, also in the middle of a long step.
    bool next();
    std::string_view text(int column) const;
    std::int64_t integer(int column) const;

   private:
    friend class Snapshot;
    Rows(Snapshot& snapshot, std::string_view sql);
    Snapshot* snapshot_;
    std::unique_ptr<sqlite::Statement> statement_;
  };

  Rows query(std::string_view sql);

  // Makes the steps in progress and every later one throw Stopped; safe from any thread.
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }

 private:
  static int checkStopped(void* snapshot);
  static int waitWhileBusy(void* snapshot, int attempts);

  std::atomic<bool> stopped_{false};
  std::unique_ptr<sqlite::Connection> connection_;
};

}  // namespace reelbase::store
