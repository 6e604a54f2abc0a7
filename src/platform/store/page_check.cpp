#include "platform/store/page_check.h"

#include <sqlite3.h>

namespace reelbase::store {

PageCheck::PageCheck(const std::filesystem::path& file)
    : connection_(
          std::make_unique<sqlite::Connection>(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX)) {
  thread_ = std::thread([this] {
    try {
      auto result = connection_->queryText("PRAGMA quick_check(1)");
      if (result != "ok") problem_ = "damaged: " + result;
    } catch (const std::exception& error) {
      // Stopped (the program ends), or the file could not be read: that is for the reads to say.
    }
  });
}

PageCheck::~PageCheck() {
  if (thread_.joinable()) {
    sqlite3_interrupt(connection_->handle());
    thread_.join();
  }
}

const std::string& PageCheck::verdict() {
  if (thread_.joinable()) thread_.join();
  return problem_;
}

}  // namespace reelbase::store
