/*
 * Seeds and reads the program's database directly through the store, with sync off, outside the
 * program's own run. Each helper opens its own Database and closes it before returning, so nothing
 * stays open between the harness's steps. The key helpers only queue presses on the harness;
 * nothing happens until the test calls run.
 */
#include "catalogue_fixture.h"

#include "platform/base/text.h"

namespace reelbase::catalogue::testing {

using platform::Event;
using platform::Key;

MovieRow movie(std::string_view title, std::string_view type, std::string_view actor1,
               std::int16_t time) {
  MovieRow row;
  row.title = title;
  row.category = type;
  row.actor1 = actor1;
  row.time = time;
  return row;
}

void addRows(ProgramHarness& h, const std::vector<MovieRow>& movies,
             const std::vector<std::string>& types) {
  // Rows are inserted through the store's tables, which pad text columns as the program's own
  // writes would.
  store::Database database(h.dir / "REELBASE.DB", store::Sync::Off);
  auto& movieTable = openMovies(database);
  auto& typeTable = openTypes(database);
  for (const auto& row : movies) movieTable.insert(row.toRow());
  for (const auto& type : types) typeTable.insert(TypeRow{type}.toRow());
  // Closing here ensures the program opens a database with the seeded rows already in it.
  database.closeAll();
}

std::vector<MovieRow> moviesInOrder(ProgramHarness& h, std::string_view index) {
  store::Database database(h.dir / "REELBASE.DB", store::Sync::Off);
  auto& table = openMovies(database);
  table.setIndex(index);
  std::vector<MovieRow> rows;
  // Reads every row in the order of the index that was set, from first to end.
  for (table.moveFirst(); !table.atEnd(); table.moveNext()) {
    rows.push_back(MovieRow::fromRow(table.retrieve()));
  }
  database.closeAll();
  return rows;
}

std::vector<std::string> titlesInOrder(ProgramHarness& h, std::string_view index) {
  std::vector<std::string> titles;
  for (const auto& row : moviesInOrder(h, index)) titles.push_back(trimmed(row.title));
  return titles;
}

std::vector<std::string> typesInOrder(ProgramHarness& h) {
  store::Database database(h.dir / "REELBASE.DB", store::Sync::Off);
  auto& table = openTypes(database);
  table.setIndex(TypeIndex);
  std::vector<std::string> types;
  for (table.moveFirst(); !table.atEnd(); table.moveNext()) {
    types.push_back(trimmed(TypeRow::fromRow(table.retrieve()).movieType));
  }
  database.closeAll();
  return types;
}

void fillFields(ProgramHarness& h, const std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Tab goes only between texts, so the last field typed keeps the focus for whatever the test
    // presses next.
    if (i > 0) h.press(Key::Tab);
    h.type(texts[i]);
  }
}

void replaceField(ProgramHarness& h, std::string_view text) {
  h.press(Key::Home);
  h.press(Key::CtrlEnd);
  h.type(text);
}

void click(ProgramHarness& h, int row, int column) {
  h.press(Event::press(row, column));
  h.press(Event::release(row, column));
}

std::string trimmed(std::string_view text) {
  return platform::trimRight(text);
}

std::string cellsOf(const platform::Screen& screen, int row, int column, int count) {
  return screen.cellText(row, column, count);
}

// Counts the times `text` appears across the recorded waits. A text that stays on several waits in
// a row counts once, and one that leaves and comes back counts again. For example, present,
// present, absent, present gives 2.
int timesShown(const ProgramHarness& h, std::string_view text) {
  int times = 0;
  bool before = false;
  for (const auto& screen : h.terminal.waits()) {
    bool now = screen.text().find(text) != std::string::npos;
    if (now && !before) ++times;
    before = now;
  }
  return times;
}

}  // namespace reelbase::catalogue::testing
