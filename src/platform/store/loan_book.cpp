/*
 * Keeps the Loans table of the open file. Reads run SQL on the file's connection, joining the
 * movie table a MovieColumns names on the movie's rowid. Writes go through OpenFile::write, so
 * each is its own transaction or joins a running writeTogether. Most calls first ask exists() and
 * answer empty, zero or Refused when the table is missing; only complete() and lend() create it. A
 * loan is open while its RETURNED is the empty text, and the writes that end or change a loan test
 * that in the same statement.
 */
#include "platform/store/loan_book.h"

#include <functional>

#include "platform/store/open_file.h"
#include "platform/store/schema_info.h"

namespace reelbase::store {

namespace {

using sqlite::quoteName;
using sqlite::Statement;
using sqlite::StatementUse;

// The columns as the file keeps them; the table passes the check every catalogue passes, so a
// program that does not know loans still opens the file.
const RowDefinition& loanDefinition() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const RowDefinition definition = {
      {"MOVIEID", ColumnType::Integer, 0}, {"BORROWER", ColumnType::Text, 30},
      {"LENTON", ColumnType::Text, 10},    {"DUE", ColumnType::Text, 10},
      {"RETURNED", ColumnType::Text, 10},  {"NOTE", ColumnType::Text, 73},
  };
  return definition;
}

// One index complete() makes: the name it is looked up by in the schema, and its key columns in
// order.
struct LoanIndex {
  const char* name;
  std::vector<std::string> columns;
};

// A movie's open loan is found by the first; the open loans in due order by the second.
const std::vector<LoanIndex>& loanIndexes() {
  static const std::vector<LoanIndex> indexes = {
      {"LoanMovieIndex", {"MOVIEID", "RETURNED"}},
      {"LoanDueIndex", {"RETURNED", "DUE"}},
  };
  return indexes;
}

// This order fixes the positions loanFrom reads: 0 for rowid through 6 for NOTE, with any movie
// columns from 7 on.
constexpr const char* LoanColumns =
    "l.rowid, l.MOVIEID, l.BORROWER, l.LENTON, l.DUE, l.RETURNED, l.NOTE";

// Runs `work` in the write transaction that is running, or in one of its own.
void together(OpenFile& file, const std::function<void()>& work) {
  // Already inside a transaction: ending any ordered read is enough, and the work commits with the
  // rest.
  if (file.writingTogether()) {
    file.settle();
    work();
  } else {
    file.writeTogether(work);
  }
}

Loan loanFrom(const Statement& row, const MovieColumns* movie) {
  // Columns 0 to 6 fill the fields in declaration order; movieValues stays empty unless a movie is
  // given.
  Loan loan{row.columnInteger(0),           row.columnInteger(1),
            std::string(row.columnText(2)), std::string(row.columnText(3)),
            std::string(row.columnText(4)), std::string(row.columnText(5)),
            std::string(row.columnText(6)), {}};
  if (movie) {
    for (std::size_t i = 0; i < movie->columns.size(); ++i) {
      // With columns {"TITLE", "YEAR"}, the title is column 7 and the year column 8, in the order
      // joinedSelect added them.
      loan.movieValues.emplace_back(row.columnText(7 + static_cast<int>(i)));
    }
  }
  return loan;
}

std::string joinedSelect(const MovieColumns& movie) {
  std::string sql = std::string("SELECT ") + LoanColumns;
  for (const auto& column : movie.columns) sql += ", m." + quoteName(column);
  // An inner join: a loan whose movie row is gone gives no row, so openLoans and history leave it
  // out.
  return sql + " FROM " + quoteName(LoansTable) + " AS l JOIN " + quoteName(movie.table) +
         " AS m ON m.rowid = l.MOVIEID";
}

std::vector<Loan> readAll(Statement& query, const MovieColumns* movie) {
  StatementUse use(query);
  std::vector<Loan> loans;
  while (query.step()) loans.push_back(loanFrom(query, movie));
  return loans;
}

}  // namespace

bool LoanBook::exists() {
  auto& file = database_.openFile();
  file.settle();
  return schema::tableName(file.connection(), LoansTable).has_value();
}

void LoanBook::complete() {
  auto& file = database_.openFile();
  file.settle();
  auto& connection = file.connection();
  // A file that already has the table and every index costs no write transaction.
  bool whole = exists();
  for (const auto& index : loanIndexes()) {
    whole = whole && schema::findIndex(connection, index.name).has_value();
  }
  if (whole) return;
  // The table and the missing indexes are made in one transaction, all or none.
  together(file, [&] {
    file.openTable(LoansTable, loanDefinition());
    for (const auto& index : loanIndexes()) {
      if (schema::findIndex(connection, index.name)) continue;
      file.write(file.rowCountOf(LoansTable), 0, [&] {
        connection.execute(schema::createIndexSql(index.name, LoansTable, false, index.columns));
      });
    }
  });
}

std::vector<Loan> LoanBook::openLoans(const MovieColumns& movie) {
  if (!exists()) return {};
  Statement query(
      database_.openFile().connection(),
      joinedSelect(movie) + " WHERE l.RETURNED = '' ORDER BY l.DUE = '', l.DUE, l.LENTON, l.rowid");
  return readAll(query, &movie);
}

std::vector<Loan> LoanBook::history(const MovieColumns& movie) {
  if (!exists()) return {};
  Statement query(database_.openFile().connection(),
                  joinedSelect(movie) + " ORDER BY l.LENTON DESC, l.rowid DESC");
  return readAll(query, &movie);
}

// Look asks this for every movie it shows: the statement is kept prepared, and it reads within
// the ordered read a table may have going without ending it. A file without the table (one
// opened read-only) fails its preparing: no loans.
std::optional<Loan> LoanBook::openLoanOf(std::int64_t movie) {
  auto& file = database_.openFile();
  Statement* prepared = nullptr;
  try {
    // kept() prepares each text once and hands back the same statement later, so the text stays
    // fixed and the movie goes in as parameter 1.
    prepared = &file.kept(std::string("SELECT ") + LoanColumns + " FROM " +
                          quoteName(LoansTable) +
                          " AS l WHERE l.MOVIEID = ?1 AND l.RETURNED = '' ORDER BY l.rowid LIMIT 1");
  } catch (...) {
    // Preparing failed because the table is missing, so there are no loans; any other failure is
    // passed on.
    if (!exists()) return std::nullopt;
    throw;
  }
  auto& query = *prepared;
  query.bindInteger(1, movie);
  StatementUse use(query);
  // ORDER BY rowid with LIMIT 1 gives the earliest open loan; no row means the movie is in.
  if (!query.step()) return std::nullopt;
  return loanFrom(query, nullptr);
}

std::vector<std::int64_t> LoanBook::moviesOut() {
  if (!exists()) return {};
  // DISTINCT lists a movie once even when several open rows name it.
  Statement query(database_.openFile().connection(), "SELECT DISTINCT MOVIEID FROM " +
                                                         quoteName(LoansTable) +
                                                         " WHERE RETURNED = '' ORDER BY MOVIEID");
  StatementUse use(query);
  std::vector<std::int64_t> movies;
  while (query.step()) movies.push_back(query.columnInteger(0));
  return movies;
}

std::int64_t LoanBook::overdueCount(std::string_view today) {
  if (!exists()) return 0;
  Statement query(database_.openFile().connection(),
                  "SELECT count(*) FROM " + quoteName(LoansTable) +
                      " WHERE RETURNED = '' AND DUE <> '' AND DUE < ?1");
  query.bindText(1, today);
  StatementUse use(query);
  // count(*) always gives one row, so the step's result is not tested.
  query.step();
  return query.columnInteger(0);
}

std::vector<std::string> LoanBook::borrowers() {
  if (!exists()) return {};
  Statement query(database_.openFile().connection(),
                  "SELECT BORROWER FROM " + quoteName(LoansTable) +
                      " GROUP BY BORROWER COLLATE BINARY ORDER BY max(LENTON) DESC, "
                      "max(rowid) DESC");
  StatementUse use(query);
  std::vector<std::string> names;
  while (query.step()) names.emplace_back(query.columnText(0));
  return names;
}

LoanWrite LoanBook::lend(Loan& loan) {
  auto& file = database_.openFile();
  LoanWrite result = LoanWrite::Done;
  // The open-loan check and the insert share one write transaction, so no other write can lend the
  // movie in between.
  together(file, [&] {
    // Runs inside this transaction, so a table or index it creates commits or rolls back with the
    // loan.
    complete();
    if (openLoanOf(loan.movie)) {
      // The transaction still commits, keeping the table if complete() has just made it.
      result = LoanWrite::Refused;
      return;
    }
    // One row is added, so a known kept count grows by 1.
    file.write(file.rowCountOf(LoansTable), 1, [&] {
      Statement insert(file.connection(), "INSERT INTO " + quoteName(LoansTable) +
                                              " (MOVIEID, BORROWER, LENTON, DUE, RETURNED, NOTE) "
                                              "VALUES (?1, ?2, ?3, ?4, '', ?5)");
      insert.bindInteger(1, loan.movie);
      insert.bindText(2, loan.borrower);
      insert.bindText(3, loan.lentOn);
      insert.bindText(4, loan.due);
      insert.bindText(5, loan.note);
      StatementUse use(insert);
      insert.step();
      // The stored loan is open, so the caller's copy takes the new rowid and an empty returned.
      loan.id = file.connection().lastInsertRowid();
      loan.returned.clear();
    });
  });
  return result;
}

LoanWrite LoanBook::markReturned(std::int64_t loan, std::string_view on) {
  if (!exists()) return LoanWrite::Refused;
  auto& file = database_.openFile();
  bool written = false;
  file.write(file.rowCountOf(LoansTable), 0, [&] {
    Statement update(file.connection(), "UPDATE " + quoteName(LoansTable) +
                                            " SET RETURNED = ?2 WHERE rowid = ?1 AND "
                                            "RETURNED = ''");
    update.bindInteger(1, loan);
    update.bindText(2, on);
    StatementUse use(update);
    update.step();
    written = file.connection().changes() == 1;
  });
  return written ? LoanWrite::Done : LoanWrite::Refused;
}

LoanWrite LoanBook::change(std::int64_t loan, std::string_view due, std::string_view note) {
  if (!exists()) return LoanWrite::Refused;
  auto& file = database_.openFile();
  bool written = false;
  file.write(file.rowCountOf(LoansTable), 0, [&] {
    Statement update(file.connection(), "UPDATE " + quoteName(LoansTable) +
                                            " SET DUE = ?2, NOTE = ?3 WHERE rowid = ?1 AND "
                                            "RETURNED = ''");
    update.bindInteger(1, loan);
    update.bindText(2, due);
    update.bindText(3, note);
    StatementUse use(update);
    update.step();
    written = file.connection().changes() == 1;
  });
  return written ? LoanWrite::Done : LoanWrite::Refused;
}

void LoanBook::forgetMovie(std::int64_t movie) {
  if (!exists()) return;
  auto& file = database_.openFile();
  file.write(file.rowCountOf(LoansTable), 0, [&] {
    Statement remove(file.connection(),
                     "DELETE FROM " + quoteName(LoansTable) + " WHERE MOVIEID = ?1");
    remove.bindInteger(1, movie);
    StatementUse use(remove);
    remove.step();
  });
}

}  // namespace reelbase::store
