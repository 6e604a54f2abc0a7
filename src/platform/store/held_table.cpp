/*
 * Ties a table handle to the open that made it by recording the database's open number for that
 * handle; once that number differs, the destructor leaves the handle alone and table() throws
 * instead of returning a stale table.
 */
#include "platform/store/held_table.h"

#include <string>

#include "platform/base/runtime_error.h"

namespace reelbase::store {

HeldTable::HeldTable(Database& database, int handle, std::string_view name,
                     const RowDefinition& definition)
    : database_(database),
      handle_(handle),
      opened_(database.open(handle, name, definition)),
      openNumber_(database.openNumber(handle)) {}

HeldTable::~HeldTable() {
  if (isOpen()) database_.close(handle_);
}

bool HeldTable::isOpen() const {
  return database_.openNumber(handle_) == openNumber_;
}

Table& HeldTable::table() const {
  if (!isOpen()) {
    throw platform::RuntimeError(platform::error::IllegalFunctionCall,
                                 database_.file().filename().string(),
                                 "table " + std::to_string(handle_) + " used after it was closed");
  }
  return opened_;
}

}  // namespace reelbase::store
