/*
 * Drives lend, return, loans, export and import in process on a catalogue built directly in a
 * temporary directory, with a clock fixed at 2026-12-13. CliLoans creates the tables and indexes
 * and can add four movies, two of them titled ALIEN so that a title alone is ambiguous. Standard
 * output is captured through STDOUT.OUT and standard error through a string. Runs on the same
 * CliLoans share one catalogue, so loans made by earlier calls are what later calls list, return
 * or refuse.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/schema.h"
#include "cli/command_line.h"
#include "platform/base/text.h"
#include "support/temp_dir.h"

namespace reelbase::cli {
namespace {

using reelbase::testing::TempDir;

// Each text field is padded with fixedWidth to the widths the tests use: title 40, type 10, rating
// 5, year 4, actors 20 and comments 73. An empty field becomes blanks of its width. Length and
// personal rating keep the row's defaults, which export shows as 0.
catalogue::MovieRow movie(std::string_view title, std::string_view type, std::string_view year) {
  catalogue::MovieRow row;
  row.title = platform::fixedWidth(title, 40);
  row.category = platform::fixedWidth(type, 10);
  row.mpaaRating = platform::fixedWidth("", 5);
  row.year = platform::fixedWidth(year, 4);
  for (auto* text : {&row.actor1, &row.actor2}) *text = platform::fixedWidth("", 20);
  for (auto* text : {&row.comments1, &row.comments2, &row.comments3})
    *text = platform::fixedWidth("", 73);
  return row;
}

struct Run {
  int status = -1;
  std::string output;
  std::string errors;
};

// A catalogue with two movies titled ALIEN, and BRAZIL and CASABLANCA; today is 2026-12-13.
struct CliLoans {
  TempDir program;
  platform::FixedClock clock{platform::Date{2026, 12, 13}};

  // With withMovies false the catalogue has its tables and indexes but no movies, which the import
  // tests start from. The database is a local, so it is gone before any command runs.
  explicit CliLoans(bool withMovies = true) {
    store::Database database(program / "REELBASE.DB", store::Sync::Off);
    auto& movies = catalogue::openMovies(database);
    catalogue::openTypes(database);
    catalogue::createIndexes(database);
    if (!withMovies) return;
    // The second ALIEN differs only in type and year, which is what --year and --type choose
    // between. CASABLANCA's empty year is exported as an empty field.
    for (const auto& row : {movie("ALIEN", "HORROR", "1979"), movie("ALIEN", "REMAKE", "2030"),
                            movie("BRAZIL", "COMEDY", "1985"), movie("CASABLANCA", "DRAMA", "")}) {
      movies.insert(row.toRow());
    }
  }

  Run run(std::vector<std::string> arguments) {
    // O_TRUNC clears the previous run's output. The file is left in the program directory between
    // runs.
    int out =
        ::open((program / "STDOUT.OUT").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::ostringstream errors;
    Streams streams{out, errors, -1, false, -1};
    Environment environment;
    environment.directory = program.path();
    environment.catalogueSync = store::Sync::Off;
    Run result;
    result.status = runCommandLine(arguments, environment, clock, streams);
    ::close(out);
    result.output = program.read("STDOUT.OUT");
    result.errors = errors.str();
    return result;
  }
};

TEST(CliLoans, LendListReturnAndHistory) {
  CliLoans cli;
  // "brazil" finds BRAZIL regardless of case, and the reply shows the stored capitals. Seven days
  // from 2026-12-13 gives a due date of 2026-12-20.
  auto lent = cli.run({"lend", "brazil", "--to", "Anna Łuk", "--days", "7", "--note", "with case"});
  EXPECT_EQ(lent.status, 0) << lent.errors;
  EXPECT_EQ(lent.output, "BRAZIL lent to Anna Łuk on 2026-12-13, due 2026-12-20\n");
  // --year 1979 picks the HORROR ALIEN out of the two. The --due=DATE form is accepted alongside
  // "--due DATE".
  auto old = cli.run(
      {"lend", "Alien", "--year", "1979", "--to", "Bob", "--on", "2026-11-02", "--due=2026-11-16"});
  EXPECT_EQ(old.status, 0) << old.errors;
  EXPECT_EQ(cli.run({"lend", "casablanca", "--to", "Carl"}).status, 0);  // due in 14 days

  // Open loans are listed in padded columns. Only ALIEN, due 2026-11-16 and therefore before
  // today's 2026-12-13, is marked overdue.
  EXPECT_EQ(
      cli.run({"loans"}).output,
      "Title                                    Borrower                       Lent On    Due\n"
      "ALIEN                                    Bob                            2026-11-02 "
      "2026-11-16 overdue\n"
      "BRAZIL                                   Anna Łuk                       2026-12-13 "
      "2026-12-20\n"
      "CASABLANCA                               Carl                           2026-12-13 "
      "2026-12-27\n");
  // --overdue leaves the other two loans out, and --csv marks the overdue one with "yes".
  EXPECT_EQ(cli.run({"loans", "--overdue", "--csv"}).output,
            "Title,Type,Year,Borrower,Lent On,Due,Returned,Note,Overdue\r\n"
            "ALIEN,HORROR,1979,Bob,2026-11-02,2026-11-16,,,yes\r\n");

  auto back = cli.run({"return", "ALIEN"});  // only one of the two ALIENs is out
  EXPECT_EQ(back.status, 0) << back.errors;
  EXPECT_EQ(back.output, "ALIEN returned by Bob on 2026-12-13\n");
  // History also includes returned loans, with their return date. The earliest lent, ALIEN of
  // 2026-11-02, comes last.
  EXPECT_EQ(cli.run({"loans", "--history", "--csv"}).output,
            "Title,Type,Year,Borrower,Lent On,Due,Returned,Note,Overdue\r\n"
            "CASABLANCA,DRAMA,,Carl,2026-12-13,2026-12-27,,,\r\n"  // lent after BRAZIL
            "BRAZIL,COMEDY,1985,Anna Łuk,2026-12-13,2026-12-20,,with case,\r\n"
            "ALIEN,HORROR,1979,Bob,2026-11-02,2026-11-16,2026-12-13,,\r\n");
}

TEST(CliLoans, DatesInAnotherShapeAreReadAndTheReadingShown) {
  CliLoans cli;
  // The dotted date is read day first. The slashed one can only be month first, since there is no
  // month 27. The reply ends by showing how each date was read.
  auto lent =
      cli.run({"lend", "BRAZIL", "--to", "Anna", "--on", "1.12.2026", "--due", "12/27/2026"});
  EXPECT_EQ(lent.status, 0) << lent.errors;
  EXPECT_EQ(lent.output,
            "BRAZIL lent to Anna on 2026-12-01, due 2026-12-27 (date lent 1.12.2026 read as "
            "2026-12-01; date due 12/27/2026 read as 2026-12-27)\n");
  auto back = cli.run({"return", "BRAZIL", "--on", "13.12.2026"});
  EXPECT_EQ(
      back.output,
      "BRAZIL returned by Anna on 2026-12-13 (date returned 13.12.2026 read as 2026-12-13)\n");
}

// Every refusal is one line on standard error, with status 1 (refused) or 2 (bad usage), and
// leaves the loans as they were.
TEST(CliLoans, RefusalsAreOneLineAndChangeNothing) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"lend", "ALIEN", "--to", "Bob"},
       1,
       "reelbase: \"ALIEN\" names 2 movies; name one with --year or --type: ALIEN (HORROR, "
       "1979); ALIEN (REMAKE, 2030)"},
      {{"lend", "BRAZIL", "--to", "Carl"},
       1,
       "reelbase: lend: BRAZIL lent to Anna on 2026-12-01, due 2026-12-15 and is not back yet"},
      {{"lend", "NOPE", "--to", "Bob"}, 1, "reelbase: no movie titled \"NOPE\""},
      {{"lend", "CASABLANCA", "--to", "Bob", "--due", "2026-02-30"},
       1,
       "reelbase: lend: date due: 2026-02-30 is not a date"},
      {{"lend", "CASABLANCA", "--to", "Bob", "--due", "2026-12-01"},
       1,
       "reelbase: lend: date due 2026-12-01 is before the date lent 2026-12-13"},
      {{"lend", "CASABLANCA", "--to", "Bob", "--due", "03/04/2027"},
       1,
       "reelbase: lend: date due: 03/04/2027 could be 2027-03-04 or 2027-04-03: write it as "
       "YYYY-MM-DD"},
      {{"lend", "CASABLANCA", "--to", ""}, 1, "reelbase: lend: the borrower's name is empty"},
      {{"lend", "CASABLANCA", "--to", "Bob\x1b]0;x\x07"},
       1,
       "reelbase: lend: the borrower's name holds a control or invisible character"},
      {{"return", "BRAZIL", "--on", "2026-11-30"},
       1,
       "reelbase: return: date returned 2026-11-30 is before the date lent 2026-12-01"},
      {{"return", "CASABLANCA"}, 1, "reelbase: return: CASABLANCA is not lent"},
      {{"lend", "CASABLANCA"}, 2, "reelbase: lend needs the borrower: --to NAME"},
      {{"lend", "--to", "Bob"}, 2, "reelbase: lend takes one title"},
      {{"lend", "CASABLANCA", "--to", "Bob", "--days", "3", "--due", "2026-12-20"},
       2,
       "reelbase: lend: give --due or --days, not both"},
      {{"lend", "CASABLANCA", "--to", "Bob", "--days", "-1"}, 2, "reelbase: lend: --days takes"},
      {{"lend", "CASABLANCA", "--to", "Bob", "--frob"}, 2, "reelbase: lend: unknown option --frob"},
      {{"loans", "ALIEN"}, 2, "reelbase: loans takes no title"},
  };
  CliLoans cli;
  // BRAZIL is lent first so that the refusals about a movie already out, or a return date before
  // lending, have a loan to meet. With no --due or --days the due date is 14 days on: 2026-12-01
  // gives 2026-12-15, which the second case's message shows.
  ASSERT_EQ(cli.run({"lend", "BRAZIL", "--to", "Anna", "--on", "2026-12-01"}).status, 0);
  // The history is taken before the refusals and compared after them, so a refusal that changed
  // any loan would show.
  auto before = cli.run({"loans", "--history", "--csv"}).output;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + (c.arguments.size() > 1 ? c.arguments[1] : ""));
    auto result = cli.run(c.arguments);
    EXPECT_EQ(result.status, c.status);
    // The check is that the errors start with the message, so some messages, like "--days takes",
    // give only the start of the line.
    EXPECT_EQ(result.errors.rfind(c.message, 0), 0u) << result.errors;
    // Exactly one newline, so each refusal is a single line.
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_EQ(result.output, "");
  }
  EXPECT_EQ(cli.run({"loans", "--history", "--csv"}).output, before);
}

// The text is cut at the first carriage return, which gives the CSV header line since export ends
// lines with CRLF. With no '\r', find returns npos and the whole text is kept.
std::string firstLine(const std::string& text) {
  return text.substr(0, text.find('\r'));
}

// Export carries each movie's open loan; an import of the file into an empty catalogue lends
// the same movies to the same people.
TEST(CliLoans, ExportAndImportKeepWhoHasWhat) {
  CliLoans cli;
  ASSERT_EQ(cli.run({"export", (cli.program / "BEFORE.CSV").string()}).status, 0);
  EXPECT_EQ(firstLine(cli.program.read("BEFORE.CSV")),
            "Title,Type,MPAA Rating,Year,Length,Personal Rating,Starring,Co-Starring,Comments "
            "1,Comments 2,Comments 3");  // no movie out: the columns it always had
  // A borrower holding a comma and quotes tests CSV quoting both when exporting and when importing
  // again.
  cli.run({"lend", "BRAZIL", "--to", "Anna, \"the\" neighbour", "--on", "2026-12-01"});
  // --type matches "horror" regardless of case. An empty --due leaves the loan with no due date,
  // which is exported and listed as empty.
  cli.run({"lend", "ALIEN", "--type", "horror", "--to", "Bob", "--on", "2026-11-02", "--due", ""});
  // CASABLANCA is lent and then returned, so its exported row carries empty loan columns: only
  // open loans travel.
  cli.run({"lend", "CASABLANCA", "--to", "Carl", "--on", "2026-11-01"});
  cli.run({"return", "CASABLANCA"});
  ASSERT_EQ(cli.run({"export", (cli.program / "MOVIES.CSV").string()}).status, 0);
  auto exported = cli.program.read("MOVIES.CSV");
  EXPECT_EQ(firstLine(exported),
            "Title,Type,MPAA Rating,Year,Length,Personal Rating,Starring,Co-Starring,Comments "
            "1,Comments 2,Comments 3,Lent To,Lent On,Due");
  // BRAZIL's row has an empty rating, 0 for the unset length and personal rating, and five empty
  // actor and comment fields before the three loan columns.
  EXPECT_NE(exported.find("BRAZIL,COMEDY,,1985,0,0,,,,,,\"Anna, \"\"the\"\" neighbour\",2026-12-01,"
                          "2026-12-15\r\n"),
            std::string::npos);
  EXPECT_NE(exported.find("CASABLANCA,DRAMA,,,0,0,,,,,,,,\r\n"), std::string::npos);

  CliLoans other(false);
  auto imported = other.run({"import", (cli.program / "MOVIES.CSV").string()});
  EXPECT_EQ(imported.status, 0) << imported.errors;
  // Comparing with the source catalogue's list shows that the loans survive the round trip into an
  // empty catalogue.
  EXPECT_EQ(other.run({"loans", "--csv"}).output, cli.run({"loans", "--csv"}).output);
  EXPECT_EQ(other.run({"loans", "--csv"}).output,
            "Title,Type,Year,Borrower,Lent On,Due,Returned,Note,Overdue\r\n"
            "BRAZIL,COMEDY,1985,\"Anna, \"\"the\"\" neighbour\",2026-12-01,2026-12-15,,,\r\n"
            "ALIEN,HORROR,1979,Bob,2026-11-02,,,,\r\n");
}

TEST(CliLoans, ImportWithoutLoanColumnsChangesNoLoan) {
  CliLoans cli;
  cli.run({"lend", "BRAZIL", "--to", "Anna"});
  auto before = cli.run({"loans", "--history", "--csv"}).output;
  // BRAZIL is already in the catalogue and DUNE is new. With no Lent To, Lent On or Due columns,
  // BRAZIL's open loan must stay as it was.
  cli.program.write("NEW.CSV", "Title,Type\r\nBRAZIL,COMEDY\r\nDUNE,SCI-FI\r\n");
  auto imported = cli.run({"import", (cli.program / "NEW.CSV").string()});
  EXPECT_EQ(imported.status, 0) << imported.errors;
  EXPECT_EQ(cli.run({"loans", "--history", "--csv"}).output, before);
}

// A row whose loan is wrong is refused with its line, and a file with refused rows adds nothing.
TEST(CliLoans, ImportRefusesRowsWithABadLoan) {
  struct Case {
    const char* row;
    const char* refusal;
  };
  const Case cases[] = {
      {"DUNE,SCI-FI,Anna,2026-02-30,",
       "/NEW.CSV: line 2: loan: date lent: 2026-02-30 is not a date"},
      {"DUNE,SCI-FI,Anna,2026-12-10,2026-12-01",
       "/NEW.CSV: line 2: loan: date due 2026-12-01 is before the date lent 2026-12-10"},
      {"DUNE,SCI-FI,,2026-12-10,", "/NEW.CSV: line 2: a loan without the borrower (Lent To)"},
      {"DUNE,SCI-FI,Anna,,", "/NEW.CSV: line 2: a loan without its date (Lent On)"},
      {"DUNE,SCI-FI,\"A\x1b[2JB\",2026-12-10,",
       "/NEW.CSV: line 2: loan: the borrower's name holds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // Each case starts from an empty catalogue so that a DUNE left behind by one case cannot
    // affect the next.
    CliLoans cli(false);
    cli.program.write("NEW.CSV",
                      std::string("Title,Type,Lent To,Lent On,Due\r\n") + c.row + "\r\n");
    auto imported = cli.run({"import", (cli.program / "NEW.CSV").string()});
    EXPECT_EQ(imported.status, 1);
    EXPECT_NE(imported.errors.find(c.refusal), std::string::npos) << imported.errors;
    // An export with no DUNE shows that the row's movie was not added either, not just its loan.
    EXPECT_EQ(cli.run({"export"}).output.find("DUNE"), std::string::npos);
    EXPECT_EQ(cli.run({"loans", "--history", "--csv"}).output,
              "Title,Type,Year,Borrower,Lent On,Due,Returned,Note,Overdue\r\n");
  }
}

}  // namespace
}  // namespace reelbase::cli
