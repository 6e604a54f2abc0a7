/*
 * Gathers what commands need to run without a screen: Environment::fromProcess reads the printer
 * and drive settings from the process environment, and Workspace keeps them with the directory,
 * clock and catalogue database.
 */
#include "platform/workspace.h"

#include <cstdlib>

#include "platform/files/program_files.h"

namespace reelbase {

namespace {

std::string variable(const char* name, bool* set = nullptr) {
  const char* value = std::getenv(name);
  // Lets callers tell unset from set but empty, since both return "".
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

// Uses this->environment because the parameter has been moved from; this relies on environment
// being declared first.
Workspace::Workspace(Environment environment, const platform::Clock& clock)
    : environment(std::move(environment)),
      directory(this->environment.directory),
      clock(clock),
      database(this->environment.directory / platform::CatalogueFile,
               this->environment.catalogueSync) {}

void Workspace::closeAll() {
  database.closeAll();
}

bool Workspace::isOwnFile(const std::filesystem::path& name,
                          const std::filesystem::path& base) const {
  return platform::isOwnFile(name, base);
}

}  // namespace reelbase
