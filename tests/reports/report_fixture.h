#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/schema.h"
#include "platform/context.h"
#include "platform/device/clock.h"
#include "platform/terminal/scripted_terminal.h"
#include "support/temp_dir.h"

// A program directory for report tests: a catalogue built through the store, the name and
// printer files, a printer that is a file in the directory (PRINTER.OUT), a fixed date
// (04-09-2024) and a scripted terminal.
namespace reelbase::reports::testing {

// A movie as typed (the store pads the text columns).
struct Film {
  std::string type;
  std::string title;
  std::string rating = "PG";
  std::string year = "1990";
  int minutes = 95;
  int stars = 3;
  std::string actor1 = "Ann Lee";
  std::string actor2 = "Tom Wolfe";
  std::string comments1 = "Seen twice.";
  std::string comments2;
  std::string comments3;
};

// The text of `count` cells of a screen row from `column` on.
std::string cells(const platform::Screen& screen, int row, int column, int count);

// A film of the usual data with the given type and title.
Film film(std::string_view type, std::string_view title);

// Printer codes in driver-file form: four lines of three bytes and CR LF (bytes 0 read as none).
std::string driverFile(std::string_view pitch, std::string_view font,
                       std::string_view letterQuality, std::string_view reset);
// ESC P / ESC x 1 / ESC E / ESC @ as the fixtures' usual printer.
std::string usualDriver();

// `count` films of one type, titles "<prefix> 001", "<prefix> 002", ...
std::vector<Film> numberedFilms(std::string_view type, std::string_view prefix, int count);

class ReportFixture {
 public:
  explicit ReportFixture(std::string_view libraryName = "SMITH FAMILY");
  ~ReportFixture();

  reelbase::testing::TempDir dir;
  platform::ScriptedTerminal terminal;
  platform::FixedClock clock{platform::Date{2024, 4, 9}};
  std::string printerSetting;  // REELBASE_PRINTER; PRINTER.OUT in the directory by default
  std::string cupsServer;      // the CUPS server of an empty printer setting
  std::chrono::milliseconds printIdleLimit{30000};
  int redraws = 0;
  int backgrounds = 0;

  void setLibraryName(std::string_view name);
  void setDriver(std::string_view bytes);  // REELBASE.PRN
  void removeDriver();
  // Inserts the movies and, as the catalogue keeps them, their types (unless told not to, as
  // a database changed from outside might be).
  void addFilms(const std::vector<Film>& films, bool withTypes = true);
  // Types without movies.
  void addTypes(const std::vector<std::string>& types);

  // The context, made on first use with the settings as they stand then.
  Context& context();

  void press(platform::Key key) { terminal.push(platform::Event::of(key)); }
  void press(std::initializer_list<platform::Key> keys) {
    for (auto key : keys) press(key);
  }
  void type(std::string_view text) { terminal.type(text); }

  // What reached the printer (empty when nothing did), and a file of the directory.
  std::string printed() const;
  bool printerUsed() const;
  std::string file(std::string_view name) const { return dir.read(name); }
  // The screen as the program last showed it, and whether some wait for input showed `text`.
  std::string screenText() const;
  std::string kitScreenText() { return context().kit.screen().text(); }
  bool shown(std::string_view text) const;

 private:
  void withDatabase(const std::function<void(store::Table& movies, store::Table& types)>& work);

  std::unique_ptr<Context> context_;
};

}  // namespace reelbase::reports::testing
