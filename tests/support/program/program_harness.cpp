#include "support/program/program_harness.h"

#include "model/capitals_update.h"
#include "model/schema.h"
#include "platform/base/text.h"
#include "platform/store/file_version.h"
#include "platform/store/loan_book.h"

namespace reelbase::testing {

// The harness's tests do not test durability: commits need not wait for the disk. The program
// never reaches the machine's own CUPS: a test that wants CUPS names its server.
ProgramHarness::ProgramHarness() {
  environment.directory = dir.path();
  environment.catalogueSync = store::Sync::Off;
  environment.cupsServer = (dir / "no-cups.sock").string();
}
ProgramHarness::~ProgramHarness() = default;

void ProgramHarness::installFiles(int colour, std::string_view name) {
  dir.write("REELBASE.CFG", " " + std::to_string(colour) + " \r\n");
  dir.write("REELBASE.NAM", std::string(name) + "\r\n");
  store::Database database(dir / "REELBASE.DB", store::Sync::Off);
  catalogue::openMovies(database);
  catalogue::openTypes(database);
  catalogue::createIndexes(database);
  store::LoanBook(database).complete();
  database.closeAll();
  // A catalogue of this version, as the program creates it: nothing to bring up to date.
  store::setFileVersion(dir / "REELBASE.DB", catalogue::CapitalsForEveryLetter);
}

Context& ProgramHarness::context() {
  if (!context_) context_ = std::make_unique<Context>(terminal, environment, clock);
  return *context_;
}

shell::RunResult ProgramHarness::run(bool displayHasColours) {
  shell::Program program(context(), displayHasColours);
  return program.run();
}

std::string ProgramHarness::cells(int row, int column, int count) const {
  return screen().cellText(row, column, count);
}

std::string ProgramHarness::dump() const {
  return numberedScreen(screen());
}

bool ProgramHarness::shown(std::string_view text) const {
  for (const auto& screen : terminal.waits()) {
    if (screen.text().find(text) != std::string::npos) return true;
  }
  return screen().text().find(text) != std::string::npos;
}

std::string numberedScreen(const platform::Screen& screen) {
  std::string out;
  for (int row = 1; row <= platform::Screen::Rows; ++row) {
    std::string number = std::to_string(row);
    out += std::string(2 - number.size(), ' ') + number + "|" + screen.rowText(row) + "|\n";
  }
  return out;
}

}  // namespace reelbase::testing
