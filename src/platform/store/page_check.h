#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/store/sqlite_connection.h"

namespace reelbase::store {

// The check of every page of the file, which reads the whole file: it runs on a thread of its
// own with a read-only connection, so that the program's first screen does not wait for it;
// the program's first write waits for its verdict instead.
class PageCheck {
 public:
  explicit PageCheck(const std::filesystem::path& file);  // starts the check
  ~PageCheck();                                           // stops it and waits
  PageCheck(const PageCheck&) = delete;
  PageCheck& operator=(const PageCheck&) = delete;

  // Waits for the check to end: empty when every page is sound, else what is wrong.
  const std::string& verdict();

 private:
  std::unique_ptr<sqlite::Connection> connection_;
  std::string problem_;
  std::thread thread_;
};

}  // namespace reelbase::store
