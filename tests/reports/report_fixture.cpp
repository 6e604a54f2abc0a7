/*
 * Sets up a program directory for report tests and reads back what the reports produced. The free
 * functions build printer driver bytes and films filled with usual data. ReportFixture writes the
 * name and driver files and creates the catalogue. Each catalogue change opens the database, runs
 * its work and closes every table again. context() is built on first call, so printerSetting and
 * the other settings must be changed before then. Results are read from PRINTER.OUT and from the
 * screens the scripted terminal recorded.
 */
#include "report_fixture.h"

#include <cstdio>
#include <functional>

#include "platform/base/text.h"

namespace reelbase::reports::testing {

namespace {

std::string codeLine(std::string_view codes) {
  std::string line(codes);
  // resize pads short codes with NUL and cuts longer ones to three bytes. For example, ESC P (two
  // bytes) becomes ESC P NUL, then CR LF, five bytes in all.
  line.resize(3, '\0');
  return line + "\r\n";
}

}  // namespace

std::string driverFile(std::string_view pitch, std::string_view font,
                       std::string_view letterQuality, std::string_view reset) {
  // The four lines go in a fixed order (pitch, font, letter quality, reset), which makes a 20-byte
  // file.
  return codeLine(pitch) + codeLine(font) + codeLine(letterQuality) + codeLine(reset);
}

std::string usualDriver() {
  return driverFile("\x1bP", "\x1bx\x01",
                    "\x1b"
                    "E",
                    "\x1b@");
}

std::string cells(const platform::Screen& screen, int row, int column, int count) {
  return screen.cellText(row, column, count);
}

Film film(std::string_view type, std::string_view title) {
  Film made;
  made.type = type;
  made.title = title;
  return made;
}

std::vector<Film> numberedFilms(std::string_view type, std::string_view prefix, int count) {
  std::vector<Film> films;
  for (int i = 1; i <= count; ++i) {
    char number[16];
    // The numbers are zero-padded to three digits, so 3 gives "003".
    std::snprintf(number, sizeof number, "%03d", i);
    Film made = film(type, std::string(prefix) + " " + number);
    // Minutes cycle from 80 to 129, so film 3 gets 83. Stars cycle from 0 to 9, so film 10 gets 0.
    made.minutes = 80 + i % 50;
    made.stars = i % 10;
    films.push_back(made);
  }
  return films;
}

ReportFixture::ReportFixture(std::string_view libraryName) {
  // The printer is a file inside the directory, so printed() can read back the bytes sent to it.
  printerSetting = (dir / "PRINTER.OUT").string();
  setLibraryName(libraryName);
  setDriver(usualDriver());
  // The empty work only creates the catalogue and its indexes before any test adds films.
  withDatabase([](store::Table&, store::Table&) {});
}

ReportFixture::~ReportFixture() = default;

void ReportFixture::setLibraryName(std::string_view name) {
  dir.write("REELBASE.NAM", std::string(name) + "\r\n");
}

void ReportFixture::setDriver(std::string_view bytes) {
  dir.write("REELBASE.PRN", bytes);
}

void ReportFixture::removeDriver() {
  std::filesystem::remove(dir / "REELBASE.PRN");
}

void ReportFixture::withDatabase(
    const std::function<void(store::Table& movies, store::Table& types)>& work) {
  // This is tested before the Database is constructed, because opening it may create the file.
  // Indexes are made only for a new catalogue.
  bool fresh = !dir.exists("REELBASE.DB");
  store::Database database(dir / "REELBASE.DB", store::Sync::Off);
  store::Table& movies = catalogue::openMovies(database);
  store::Table& types = catalogue::openTypes(database);
  if (fresh) catalogue::createIndexes(database);
  work(movies, types);
  database.closeAll();
}

void ReportFixture::addFilms(const std::vector<Film>& films, bool withTypes) {
  withDatabase([&](store::Table& movies, store::Table& types) {
    // The type index lets seekEqual find a type by name.
    catalogue::useIndex(types, catalogue::TypeIndex);
    for (const Film& film : films) {
      catalogue::MovieRow row;
      row.category = film.type;
      row.title = film.title;
      row.mpaaRating = film.rating;
      row.year = film.year;
      row.time = static_cast<std::int16_t>(film.minutes);
      row.personalRating = static_cast<std::int16_t>(film.stars);
      row.actor1 = film.actor1;
      row.actor2 = film.actor2;
      row.comments1 = film.comments1;
      row.comments2 = film.comments2;
      row.comments3 = film.comments3;
      movies.insert(row.toRow());
      if (!withTypes) continue;
      types.seekEqual({film.type});
      // A type is inserted only when no row matches, so many films of one type add one type row.
      if (types.atEnd()) types.insert(catalogue::TypeRow{film.type}.toRow());
    }
  });
}

void ReportFixture::addTypes(const std::vector<std::string>& names) {
  withDatabase([&](store::Table&, store::Table& types) {
    for (const auto& name : names) types.insert(catalogue::TypeRow{name}.toRow());
  });
}

Context& ReportFixture::context() {
  // The context is made once. Settings changed after the first call do not reach it.
  if (!context_) {
    Environment environment;
    environment.directory = dir.path();
    environment.printer = printerSetting;
    environment.cupsServer = cupsServer;
    environment.printIdleLimit = printIdleLimit;
    environment.catalogueSync = store::Sync::Off;
    context_ = std::make_unique<Context>(terminal, environment, clock);
    // The callbacks only count calls, so tests can check how often the screen was redrawn or the
    // background drawn.
    context_->redrawScreen = [this] { ++redraws; };
    context_->drawBackground = [this] { ++backgrounds; };
  }
  return *context_;
}

std::string ReportFixture::printed() const {
  // A printer file that was never created reads as an empty string.
  return dir.exists("PRINTER.OUT") ? dir.read("PRINTER.OUT") : std::string();
}

bool ReportFixture::printerUsed() const {
  return dir.exists("PRINTER.OUT");
}

std::string ReportFixture::screenText() const {
  return terminal.screen().text();
}

bool ReportFixture::shown(std::string_view text) const {
  // Every screen captured at a wait for input is searched first, then the current screen.
  for (const auto& screen : terminal.waits()) {
    if (screen.text().find(text) != std::string::npos) return true;
  }
  return screenText().find(text) != std::string::npos;
}

}  // namespace reelbase::reports::testing
