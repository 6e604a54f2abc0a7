#include "platform/workspace.h"

#include <cstdlib>

namespace reelbase {

namespace {

constexpr std::string_view OwnFiles[] = {"REELBASE.DB", "REELBASE.DB-journal", "REELBASE.CFG",
                                         "REELBASE.NAM", "REELBASE.PRN"};

std::string variable(const char* name, bool* set = nullptr) {
  const char* value = std::getenv(name);
  if (set) *set = value != nullptr;
  return value ? value : "";
}
}  // namespace

Environment Environment::fromProcess(std::filesystem::path directory) {
  Environment environment;
  environment.directory = std::move(directory);
  environment.printer = variable("REELBASE_PRINTER");
  environment.driveA = variable("REELBASE_DRIVE_A", &environment.driveASet);
  environment.driveB = variable("REELBASE_DRIVE_B", &environment.driveBSet);
  return environment;
}

Workspace::Workspace(Environment environment, const platform::Clock& clock)
    : environment(std::move(environment)),
      directory(this->environment.directory),
      clock(clock),
      database(this->environment.directory / "REELBASE.DB", this->environment.catalogueSync) {}

void Workspace::closeAll() {
  database.closeAll();
}

bool Workspace::isOwnFile(const std::filesystem::path& name,
                          const std::filesystem::path& base) const {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path target = fs::weakly_canonical(base / name, error);
  if (error || target.parent_path() != fs::weakly_canonical(directory.root(), error)) return false;
  fs::path file = target.filename();
  if (file.extension() == ".PRD") return true;
  for (std::string_view own : OwnFiles) {
    if (file == own) return true;
  }
  return false;
}

}  // namespace reelbase
