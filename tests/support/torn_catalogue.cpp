#include "support/torn_catalogue.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/sqlite_dump.h"

namespace reelbase::testing {

namespace {

std::string insertMovies(int first, int count) {
  std::string sql;
  for (int n = first; n < first + count; ++n) {
    std::string number = std::to_string(n);
    sql += "INSERT INTO Movies VALUES ('DRAMA', 'MOVIE " + number + "', 'PG', '1999', " +
           std::to_string(n % 200) + ", 5, 'ACTOR " + number + "', 'SECOND', '" +
           std::string(60, 'c') + "', 'TWO', 'THREE');";
  }
  return sql;
}

// The child: a small page cache makes SQLite write changed pages into the file before the
// commit, as it does with any change larger than its cache.
[[noreturn]] void writeAndDie(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(2);
  std::string sql = "PRAGMA cache_size = 4; BEGIN; UPDATE Movies SET TIME = TIME + 1;" +
                    insertMovies(100000, 400);
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(3);
  kill(getpid(), SIGKILL);
  _exit(4);
}

}  // namespace

void addMoviesDirectly(const std::filesystem::path& file, int first, int count) {
  sqlExecute(file, "BEGIN;" + insertMovies(first, count) + "COMMIT;");
}

bool leaveTornCatalogue(const std::filesystem::path& file) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) writeAndDie(file);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace reelbase::testing
