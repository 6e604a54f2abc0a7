#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/table_store.h"

// The loans of the catalogue's movies: the table Loans beside Movies, one row a loan. A loan
// names its movie by the movie's rowid, which an update keeps and a page copy (backup,
// restore) keeps. Dates are ISO 8601 text ("2026-12-13"); an empty text is no date. The
// texts are stored as given: checking them is the caller's work.
namespace reelbase::store {

inline constexpr std::string_view LoansTable = "Loans";

struct Loan {
  std::int64_t id = 0;     // the loan's rowid
  std::int64_t movie = 0;  // the movie's rowid
  std::string borrower;
  std::string lentOn;
  std::string due;       // empty: no date due
  std::string returned;  // empty: the movie is out
  std::string note;
  std::vector<std::string> movieValues;  // the columns the read asked for, from Movies
};

// What a read takes from the loan's movie, and from which table (the movie's rowid joins it).
struct MovieColumns {
  std::string table;
  std::vector<std::string> columns;
};

enum class LoanWrite { Done, Refused };

class LoanBook {
 public:
  explicit LoanBook(Database& database) : database_(database) {}

  // The table and its indexes (when missing), created in one transaction; nothing else changes.
  // Inside Database::writeTogether they join that transaction.
  void complete();
  bool exists();

  // Open loans (not returned) with their movie's values, sorted by date due (loans without a
  // due date last), then by date lent and the order they were made in. `history` lists every loan,
  // latest lent first. A loan whose movie is gone is not listed.
  std::vector<Loan> openLoans(const MovieColumns& movie);
  std::vector<Loan> history(const MovieColumns& movie);
  std::optional<Loan> openLoanOf(std::int64_t movie);
  // The rowids of the movies that are out, ascending.
  std::vector<std::int64_t> moviesOut();
  // Open loans due before `today` (ISO text).
  std::int64_t overdueCount(std::string_view today);
  // Every borrower named before, latest loan first, each once (names compared as stored).
  std::vector<std::string> borrowers();

  // Writes; each is one transaction of its own, or joins Database::writeTogether. The table is
  // made when missing.
  // Adds an open loan unless the movie is out already (then Refused).
  LoanWrite lend(Loan& loan);
  // Ends the loan unless it is ended already (another program returned it: Refused).
  LoanWrite markReturned(std::int64_t loan, std::string_view on);
  // Changes the due date and the note of an open loan (Refused when it has ended meanwhile).
  LoanWrite change(std::int64_t loan, std::string_view due, std::string_view note);
  // Deletes every loan of the movie (the movie is being deleted).
  void forgetMovie(std::int64_t movie);

 private:
  Database& database_;
};

}  // namespace reelbase::store
