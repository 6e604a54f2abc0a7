#include "platform/store/snapshot.h"

#include <sqlite3.h>

namespace reelbase::store {

namespace {

// SQLite looks at the stop flag every this many steps of its virtual machine: often enough that
// a stop takes effect within a millisecond or so, seldom enough to cost nothing.
constexpr int StepsBetweenChecks = 1000;
// While another program holds the file, the snapshot waits in short naps, up to the store's
// usual two seconds, and gives up at once when stopped.
constexpr int BusyNapMs = 10, BusyNaps = 200;

}  // namespace

Snapshot::Snapshot(const std::filesystem::path& file)
    : connection_(
          std::make_unique<sqlite::Connection>(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX)) {
  sqlite3_progress_handler(connection_->handle(), StepsBetweenChecks, checkStopped, this);
  sqlite3_busy_handler(connection_->handle(), waitWhileBusy, this);
  connection_->execute("BEGIN");
}

Snapshot::~Snapshot() {
  if (connection_->inTransaction())
    sqlite3_exec(connection_->handle(), "COMMIT", nullptr, nullptr, nullptr);
}

int Snapshot::checkStopped(void* snapshot) {
  return static_cast<Snapshot*>(snapshot)->stopped_ ? 1 : 0;
}

int Snapshot::waitWhileBusy(void* snapshot, int attempts) {
  if (static_cast<Snapshot*>(snapshot)->stopped_ || attempts >= BusyNaps) return 0;
  sqlite3_sleep(BusyNapMs);
  return 1;
}

Snapshot::Rows Snapshot::query(std::string_view sql) {
  return Rows(*this, sql);
}

Snapshot::Rows::Rows(Snapshot& snapshot, std::string_view sql)
    : snapshot_(&snapshot),
      statement_(std::make_unique<sqlite::Statement>(*snapshot.connection_, sql)) {}

Snapshot::Rows::~Rows() = default;
Snapshot::Rows::Rows(Rows&&) noexcept = default;

bool Snapshot::Rows::next() {
  if (snapshot_->stopped()) throw Stopped{};
  std::optional<bool> row;
  try {
    row = statement_->stepUnlessInterrupted();
  } catch (...) {
    if (snapshot_->stopped()) throw Stopped{};  // a wait for a busy file given up
    throw;
  }
  if (!row) throw Stopped{};
  return *row;
}

std::string_view Snapshot::Rows::text(int column) const {
  return statement_->columnText(column);
}

std::int64_t Snapshot::Rows::integer(int column) const {
  return statement_->columnInteger(column);
}

}  // namespace reelbase::store
