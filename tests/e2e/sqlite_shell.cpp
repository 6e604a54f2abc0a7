/*
 * Runs the sqlite3 command-line tool through a shell, both to query a database file and to check
 * that the tool is installed.
 */
#include "sqlite_shell.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace reelbase::testing {

std::string sqlite(const std::filesystem::path& file, const std::string& sql) {
  std::string command = "sqlite3 '" + file.string() + "' \"" + sql + "\" 2>&1";
  // With pclose as the deleter, the pipe is closed and the shell is reaped on every return path.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return "cannot run sqlite3";
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
  return output;
}

bool sqliteAvailable() {
  return std::system("sqlite3 -version > /dev/null 2>&1") == 0;
}

}  // namespace reelbase::testing
