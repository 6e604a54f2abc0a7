/*
 * Builds test catalogues for the loan tests. movieRow pads each text to a fixed width.
 * LoanCatalogue creates the Movies and Types tables with their indexes, one DRAMA type and the
 * given movies in a single write, and keeps the movies' rowids in the given order. lend reads a
 * movie back and lends it through the real checkLoan and loans::lend, using the fixed Today.
 */
#include "loan_fixture.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"

namespace reelbase::loans::testing {

catalogue::MovieRow movieRow(std::string_view title, std::string_view type) {
  catalogue::MovieRow row;
  // Each text is padded to its fixed width; titles read back are therefore trimmed before they are
  // compared.
  row.title = platform::fixedWidth(title, 40);
  row.category = platform::fixedWidth(type, 10);
  row.mpaaRating = platform::fixedWidth("", 5);
  row.year = "1979";
  for (auto* text : {&row.actor1, &row.actor2}) *text = platform::fixedWidth("", 20);
  for (auto* text : {&row.comments1, &row.comments2, &row.comments3}) {
    *text = platform::fixedWidth("", 73);
  }
  return row;
}

LoanCatalogue::LoanCatalogue(const std::vector<std::string>& titles) {
  store::Database database(file, store::Sync::Off);
  // Tables, indexes and rows all go in through one writeTogether call.
  database.writeTogether([&] {
    auto& movies = catalogue::openMovies(database);
    auto& types = catalogue::openTypes(database);
    catalogue::createIndexes(database);
    types.insert(catalogue::TypeRow{"DRAMA"}.toRow());
    for (const auto& title : titles)
      rowids.push_back(movies.insert(movieRow(title, "DRAMA").toRow()));
  });
  // Everything is closed, so each later Database opens the file afresh.
  database.closeAll();
}

LendResult LoanCatalogue::lend(std::size_t index, std::string borrower, std::string lentOn,
                               std::string due) {
  store::Database database(file, store::Sync::Off);
  // This overload's database is closed when it returns, so every call runs on a connection of its
  // own.
  return lend(database, index, std::move(borrower), std::move(lentOn), std::move(due));
}

LendResult LoanCatalogue::lend(store::Database& database, std::size_t index, std::string borrower,
                               std::string lentOn, std::string due) {
  auto& movies = catalogue::openMovies(database);
  movies.seekRowid(rowids.at(index));
  // The row as read is handed to loans::lend as what the lender saw, which lend compares against
  // what is stored.
  auto seen = catalogue::MovieRow::fromRow(movies.retrieve());
  auto checked = checkLoan({std::move(borrower), std::move(lentOn), std::move(due), ""}, Today);
  EXPECT_TRUE(checked.value) << checked.problem;
  auto result = loans::lend(database, movies, rowids.at(index), seen, *checked.value);
  // Only the Movies handle is closed, so the caller can go on using the database.
  database.close(catalogue::MoviesHandle);
  return result;
}

std::vector<std::string> titlesOf(const std::vector<LoanLine>& lines) {
  std::vector<std::string> titles;
  // Titles are stored padded, so they are trimmed for comparison.
  for (const auto& line : lines) titles.push_back(platform::trimRight(line.title));
  return titles;
}

}  // namespace reelbase::loans::testing
